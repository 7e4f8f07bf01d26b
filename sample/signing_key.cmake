# cmake -DPACK=korvane-pack -DKEY=file -DPUBLIC_KEY=file -P signing_key.cmake
#
# Makes the sample's key pair once: KEY, the private key that the build signs the content with, and PUBLIC_KEY,
# the public key that the sample trusts. An existing pair stays, so that installed copies can still update.
if(EXISTS "${KEY}")
  if(NOT EXISTS "${PUBLIC_KEY}")
    message(FATAL_ERROR "${PUBLIC_KEY} is missing. Remove ${KEY} too, and the build makes a new pair.")
  endif()
  return()
endif()
execute_process(COMMAND "${PACK}" --new-key "${KEY}" OUTPUT_VARIABLE output COMMAND_ERROR_IS_FATAL ANY)
string(STRIP "${output}" output)
string(REGEX MATCH "[^\n]+$" public "${output}")
file(WRITE "${PUBLIC_KEY}" "${public}\n")
