# Runs make_art into a scratch folder and fails unless it writes exactly the
# images committed in gfx/, byte for byte.
#   cmake -DMAKE_ART=<program> -DGFX=<repo>/gfx -DOUT=<scratch folder> -P check_art.cmake
foreach(var MAKE_ART GFX OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_art: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${MAKE_ART} ${OUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "check_art: make_art failed: ${result}")
endif()

file(GLOB made RELATIVE ${OUT} ${OUT}/*.png)
file(GLOB committed RELATIVE ${GFX} ${GFX}/*.png)
list(SORT made)
list(SORT committed)
if(NOT made STREQUAL committed)
  message(FATAL_ERROR "check_art: make_art writes [${made}] but gfx/ holds [${committed}]")
endif()
foreach(name IN LISTS made)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${name} ${GFX}/${name}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "check_art: gfx/${name} is not what make_art draws; run make_art gfx")
  endif()
endforeach()
