# The page: index.html (copied as it is), index.js, index.wasm and index.data, the game's data
# (gfx, Level, sfx and the glyph atlas) packed as a preloaded file system so
# the file streams read it unchanged. CV_GLYPH_ATLAS is made by the native
# build's make_glyph_atlas.
set(CV_GLYPH_ATLAS "" CACHE FILEPATH "The glyph atlas made by make_glyph_atlas")
if(NOT EXISTS "${CV_GLYPH_ATLAS}")
  message(FATAL_ERROR "CV_GLYPH_ATLAS (${CV_GLYPH_ATLAS}) does not exist; `make web` makes it")
endif()
set(web_dir ${PROJECT_SOURCE_DIR}/platform/web)
set(stage ${CMAKE_BINARY_DIR}/data)
# Staged again whenever a data file changes or a level set is added.
file(GLOB_RECURSE page_data CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/gfx/* ${PROJECT_SOURCE_DIR}/Level/*
     ${PROJECT_SOURCE_DIR}/sfx/*)

add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/data.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/gfx ${stage}/gfx
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/Level ${stage}/Level
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/sfx ${stage}/sfx
  COMMAND ${CMAKE_COMMAND} -E copy ${CV_GLYPH_ATLAS} ${stage}/fonts/DejaVuSansMono-13.atlas
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/data.stamp
  DEPENDS ${CV_GLYPH_ATLAS} ${page_data}
  COMMENT "Staging the game's data for the page")
add_custom_target(web_data DEPENDS ${CMAKE_BINARY_DIR}/data.stamp)

# One page in dir: the program linked from the game, the back-end and extra sources, with
# pre_js loaded before it, and around it the files a page needs to be installed and played
# offline (index.html, the manifest and its icons drawn by make_art, and a service worker
# that caches every file).
function(cv_page target dir pre_js)
  add_executable(${target} ${PROJECT_SOURCE_DIR}/game/web_main.cpp ${ARGN})
  target_link_libraries(${target} PRIVATE game platform_web)
  add_dependencies(${target} web_data)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME index SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${dir}
    LINK_DEPENDS "${pre_js};${CMAKE_BINARY_DIR}/data.stamp")
  foreach(js IN LISTS pre_js)
    target_link_options(${target} PRIVATE "SHELL:--pre-js ${js}")
  endforeach()
  target_link_options(${target} PRIVATE
    "SHELL:--preload-file ${stage}@/"
    -sALLOW_MEMORY_GROWTH=1
    -sEXPORTED_RUNTIME_METHODS=FS
    -lidbfs.js
    -sENVIRONMENT=web)
  # Its own page rather than emcc's shell: Debian's emcc cannot minify HTML.
  configure_file(${web_dir}/index.html ${dir}/index.html COPYONLY)
  configure_file(${PROJECT_SOURCE_DIR}/gfx/Icon.png ${dir}/favicon.png COPYONLY)
  configure_file(${web_dir}/manifest.webmanifest ${dir}/manifest.webmanifest COPYONLY)
  foreach(size 192 512)
    configure_file(${web_dir}/icons/icon-${size}.png ${dir}/icons/icon-${size}.png COPYONLY)
  endforeach()
  set(page_files index.html index.js index.wasm index.data favicon.png manifest.webmanifest
                 icons/icon-192.png icons/icon-512.png)
  add_custom_command(OUTPUT ${dir}/sw.js
    COMMAND ${CMAKE_COMMAND} -DDIR=${dir} "-DFILES=${page_files}"
            -DTEMPLATE=${web_dir}/sw.js.in -P ${web_dir}/service_worker.cmake
    DEPENDS ${target} ${web_dir}/index.html ${web_dir}/manifest.webmanifest
            ${web_dir}/icons/icon-192.png ${web_dir}/icons/icon-512.png
            ${PROJECT_SOURCE_DIR}/gfx/Icon.png ${web_dir}/sw.js.in ${web_dir}/service_worker.cmake
    COMMENT "Writing the service worker of ${target}" VERBATIM)
  add_custom_target(${target}_offline ALL DEPENDS ${dir}/sw.js)
endfunction()

cv_page(chromavolley ${CMAKE_BINARY_DIR} ${web_dir}/page.js)
# The browser tests' page, in tests/: the same program with hooks to drive it frame by frame
# and to read the page's queue and figures. The page above has neither.
option(CV_WEB_TEST_HOOKS "Build the browser tests' page beside the page" OFF)
if(CV_WEB_TEST_HOOKS)
  cv_page(chromavolley_tests ${CMAKE_BINARY_DIR}/tests
          "${PROJECT_SOURCE_DIR}/tests/web/inspect.js;${web_dir}/page.js"
          ${PROJECT_SOURCE_DIR}/tests/web/web_test_hooks.cpp)
endif()
