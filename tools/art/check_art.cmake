# Runs make_art into a scratch folder and fails unless it writes exactly the
# images committed in gfx/, packaging/icons/ and platform/web/icons/, byte for byte.
#   cmake -DMAKE_ART=<program> -DGFX=<repo>/gfx -DICONS=<repo>/packaging/icons
#         -DWEB_ICONS=<repo>/platform/web/icons
#         -DOUT=<scratch folder> -P check_art.cmake
foreach(var MAKE_ART GFX ICONS WEB_ICONS OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_art: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/gfx ${OUT}/icons)
execute_process(COMMAND ${MAKE_ART} ${OUT}/gfx ${OUT}/icons ${OUT}/web_icons RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "check_art: make_art failed: ${result}")
endif()

function(compare_pngs made_dir committed_dir)
  file(GLOB_RECURSE made RELATIVE ${made_dir} ${made_dir}/*.png)
  file(GLOB_RECURSE committed RELATIVE ${committed_dir} ${committed_dir}/*.png)
  list(SORT made)
  list(SORT committed)
  if(NOT made STREQUAL committed)
    message(FATAL_ERROR "check_art: make_art writes [${made}] but ${committed_dir} holds [${committed}]")
  endif()
  foreach(name IN LISTS made)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${made_dir}/${name} ${committed_dir}/${name}
                    RESULT_VARIABLE differs)
    if(differs)
      message(FATAL_ERROR "check_art: ${committed_dir}/${name} is not what make_art draws; run make_art")
    endif()
  endforeach()
endfunction()

compare_pngs(${OUT}/gfx ${GFX})
compare_pngs(${OUT}/icons ${ICONS})
compare_pngs(${OUT}/web_icons ${WEB_ICONS})
