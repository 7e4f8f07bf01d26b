# korvane_content(NAME SOURCE folder OUT folder [FILES to=from...] [DEPENDS target...]
#                 [SIGNING_KEY file IDENTIFIER id APP_VERSION version [CHANNEL release|preview]] [REVISION n]
#                 [PACKER target])
#
# Makes the target NAME, which stages SOURCE at content/NAME in the current build folder, adds FILES that come
# from elsewhere (such as remote/Korvane.HotUpdate.dll=<the compiled script> and
# remote/Korvane.HotUpdate.mdb.bytes=<its symbols>), and packs it all into OUT. With SIGNING_KEY, the private
# key of `korvane-pack --new-key`, the remote catalog is signed for the application IDENTIFIER, its version
# APP_VERSION and the CHANNEL, release unless given. REVISION is the catalog's; unless it is given,
# korvane-pack picks a higher one for each change of the content. Errors name the files in SOURCE and FILES,
# not their copies in the build folder, which are made afresh for each pack. PACKER is korvane-pack unless
# given: a game whose scenes name C++ components of its own gives its own, made with korvane::pack_tool, so
# that the pack reads them as the game does.
function(korvane_content name)
  cmake_parse_arguments(PARSE_ARGV 1 arg ""
    "SOURCE;OUT;SIGNING_KEY;IDENTIFIER;APP_VERSION;CHANNEL;REVISION;PACKER" "FILES;DEPENDS")
  if(NOT DEFINED arg_PACKER)
    set(arg_PACKER korvane-pack)
  endif()
  cmake_path(ABSOLUTE_PATH arg_SOURCE)
  # A linked folder is packed too, so a change below it packs again.
  file(GLOB_RECURSE inputs FOLLOW_SYMLINKS CONFIGURE_DEPENDS "${arg_SOURCE}/*")
  # A folder of its own, as a game may pack one SOURCE twice, for each channel, and the two build at once.
  set(staged "${CMAKE_CURRENT_BINARY_DIR}/content/${name}")

  # A file that is removed or renamed changes this list, and so packs again.
  set(listing "${CMAKE_CURRENT_BINARY_DIR}/${name}.files")
  file(CONFIGURE OUTPUT "${listing}" CONTENT "${inputs}")

  set(copies "")
  set(options --origin ".=${arg_SOURCE}")
  foreach(file IN LISTS arg_FILES)
    string(REGEX MATCH "^([^=]+)=(.+)$" _ "${file}")
    list(APPEND copies COMMAND "${CMAKE_COMMAND}" -E copy "${CMAKE_MATCH_2}" "${staged}/${CMAKE_MATCH_1}")
    list(APPEND inputs "${CMAKE_MATCH_2}")
    list(APPEND options --origin "${CMAKE_MATCH_1}=${CMAKE_MATCH_2}")
  endforeach()

  if(DEFINED arg_SIGNING_KEY)
    foreach(needed IN ITEMS IDENTIFIER APP_VERSION)
      if(NOT DEFINED arg_${needed})
        message(FATAL_ERROR "korvane_content(${name}): SIGNING_KEY needs the ${needed} to sign for.")
      endif()
    endforeach()
    cmake_path(ABSOLUTE_PATH arg_SIGNING_KEY)
    list(APPEND options --signing-key "${arg_SIGNING_KEY}" --identifier "${arg_IDENTIFIER}"
      --app-version "${arg_APP_VERSION}")
    if(DEFINED arg_CHANNEL)
      list(APPEND options --channel "${arg_CHANNEL}")
    endif()
    list(APPEND inputs "${arg_SIGNING_KEY}")
  endif()
  if(DEFINED arg_REVISION)
    list(APPEND options --revision "${arg_REVISION}")
  endif()

  add_custom_command(OUTPUT "${arg_OUT}/packaged/catalog.json"
    COMMAND "${CMAKE_COMMAND}" -E rm -rf "${staged}"
    COMMAND "${CMAKE_COMMAND}" -E copy_directory "${arg_SOURCE}" "${staged}"
    ${copies}
    COMMAND ${arg_PACKER} "${staged}" "${arg_OUT}" ${options}
    DEPENDS ${arg_PACKER} "${listing}" ${inputs} ${arg_DEPENDS}
    COMMENT "Packing ${name}" VERBATIM)
  add_custom_target(${name} ALL DEPENDS "${arg_OUT}/packaged/catalog.json")
endfunction()
