# korvane_library(NAME [USES target...] [WRAPS target...])
#
# Makes the static library korvane::NAME from the sources of the current folder. USES lists what its
# headers include; WRAPS lists what only its sources do. A folder that reaches for a floor above its own
# fails to link.
function(korvane_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;WRAPS")
  file(GLOB sources CONFIGURE_DEPENDS *.cpp)
  add_library(korvane_${name} STATIC ${sources})
  add_library(korvane::${name} ALIAS korvane_${name})
  target_include_directories(korvane_${name} PUBLIC "${Korvane_SOURCE_DIR}")
  target_compile_features(korvane_${name} PUBLIC cxx_std_20)
  target_link_libraries(korvane_${name} PUBLIC ${arg_USES} PRIVATE ${arg_WRAPS})
endfunction()
