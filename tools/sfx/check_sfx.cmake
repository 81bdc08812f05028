# Runs make_sfx into a scratch folder and fails unless it writes exactly the
# sound files committed in sfx/, byte for byte, and they stay small.
#   cmake -DMAKE_SFX=<program> -DSFX=<repo>/sfx -DOUT=<scratch folder> -P check_sfx.cmake
foreach(var MAKE_SFX SFX OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_sfx: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${MAKE_SFX} ${OUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "check_sfx: make_sfx failed: ${result}")
endif()

file(GLOB made RELATIVE ${OUT} ${OUT}/*.wav)
file(GLOB committed RELATIVE ${SFX} ${SFX}/*)
list(SORT made)
list(SORT committed)
if(NOT made STREQUAL committed)
  message(FATAL_ERROR "check_sfx: make_sfx writes [${made}] but sfx/ holds [${committed}]")
endif()
set(total 0)
foreach(name IN LISTS made)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${name} ${SFX}/${name}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "check_sfx: sfx/${name} is not what make_sfx writes; run make_sfx sfx")
  endif()
  file(SIZE ${SFX}/${name} size)
  math(EXPR total "${total} + ${size}")
endforeach()
# The effects ship with the game: keep them under 300 KB together.
if(total GREATER_EQUAL 307200)
  message(FATAL_ERROR "check_sfx: sfx/ holds ${total} bytes, over 300 KB")
endif()
