# Compiling C#: the assembly of the bindings, and the scripts that use it.

find_program(KORVANE_MCS mcs REQUIRED)
find_program(KORVANE_MONO mono REQUIRED)

# korvane_script_api(NAME GENERATOR target OUTPUT file [SOURCES file.cs...])
#
# Makes the target NAME, which runs a generator of bindings and compiles what it writes, together with the
# platform's C# and SOURCES, into OUTPUT. The file must be called Korvane.Api.dll. A generator is a program whose
# main is ApiGenerator::Run over a set of bindings. The start-up's script host applies the framework's own,
# korvane_api, and no others: docs/scripting.md tells what another is for.
function(korvane_script_api name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "GENERATOR;OUTPUT" "SOURCES")
  file(GLOB support CONFIGURE_DEPENDS "${Korvane_SOURCE_DIR}/korvane/platform/script/managed/*.cs")
  set(generated "${CMAKE_CURRENT_BINARY_DIR}/${name}.cs")
  # The warnings left out are about members that hide a base's, and fields that only the host touches.
  add_custom_command(OUTPUT "${arg_OUTPUT}" BYPRODUCTS "${generated}"
    COMMAND ${arg_GENERATOR} "${generated}"
    COMMAND "${KORVANE_MCS}" -target:library -optimize -warnaserror -nowarn:108,649 "-out:${arg_OUTPUT}"
            "${generated}" ${support} ${arg_SOURCES}
    DEPENDS ${arg_GENERATOR} ${support} ${arg_SOURCES}
    COMMENT "Generating the script bindings ${name}" VERBATIM)
  add_custom_target(${name} ALL DEPENDS "${arg_OUTPUT}")
  set_target_properties(${name} PROPERTIES ASSEMBLY "${arg_OUTPUT}")
endfunction()

# korvane_script(NAME SOURCES file.cs... [OUTPUT file] [API target])
#
# Makes the target NAME, which compiles a script assembly against the Korvane.Api.dll of API, a target of
# korvane_script_api that is korvane_api unless given. OUTPUT defaults to Korvane.HotUpdate.dll in a folder NAME
# of the current build folder, and is the target's property ASSEMBLY.
# Its symbols, which let a trace name the file and line of each frame, are OUTPUT.mdb beside it, the property
# SYMBOLS. They name the sources by their paths below the top source folder, such as
# ./sample/script/AuthPanel.cs, and never by where this machine keeps them. ScriptFrames.cs beside this file
# keeps the runtime from inlining, which would leave frames out of traces.
function(korvane_script name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "OUTPUT;API" "SOURCES")
  if(NOT arg_OUTPUT)
    set(arg_OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/${name}/Korvane.HotUpdate.dll")
  endif()
  if(NOT arg_API)
    set(arg_API korvane_api)
  endif()
  get_target_property(api ${arg_API} ASSEMBLY)
  set(frames "${Korvane_SOURCE_DIR}/cmake/ScriptFrames.cs")
  cmake_path(GET arg_OUTPUT PARENT_PATH folder)
  add_custom_command(OUTPUT "${arg_OUTPUT}" BYPRODUCTS "${arg_OUTPUT}.mdb"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
    COMMAND "${KORVANE_MCS}" -target:library -optimize -debug "-pathmap:${CMAKE_SOURCE_DIR}/=./" -codepage:utf8
            "-r:${api}" -r:System.Numerics "-out:${arg_OUTPUT}" ${arg_SOURCES} "${frames}"
    DEPENDS ${arg_API} "${api}" ${arg_SOURCES} "${frames}"
    WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
    COMMENT "Compiling the script ${name}" VERBATIM)
  add_custom_target(${name} DEPENDS "${arg_OUTPUT}")
  set_target_properties(${name} PROPERTIES ASSEMBLY "${arg_OUTPUT}" SYMBOLS "${arg_OUTPUT}.mdb")
endfunction()
