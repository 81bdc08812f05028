# The page: index.html, index.js, index.wasm and index.data, the game's data
# (gfx, Level, sfx, the glyph atlas and the compiled catalogues) packed as a preloaded file system so
# the file streams read it unchanged; beside it the level editor's editor.html,
# editor.js and editor.wasm, on the same data. CV_GLYPH_ATLAS is made by the native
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

# The compiled catalogues go into the packed data as on the desktop, beside the game.
include(${PROJECT_SOURCE_DIR}/po/catalogues.cmake)
cv_compile_catalogues(${CMAKE_BINARY_DIR}/locale catalogues)

add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/data.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/gfx ${stage}/gfx
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/Level ${stage}/Level
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/sfx ${stage}/sfx
  COMMAND ${CMAKE_COMMAND} -E copy ${CV_GLYPH_ATLAS} ${stage}/fonts/DejaVuSansMono-13.atlas
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/locale ${stage}/locale
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/data.stamp
  DEPENDS ${CV_GLYPH_ATLAS} ${page_data} ${catalogues}
  COMMENT "Staging the game's data for the page")
add_custom_target(web_data DEPENDS ${CMAKE_BINARY_DIR}/data.stamp)

# The page's modules bundled into one script for each program (tools/web/bundle_page.mjs):
# index.js, editor.js and the tests' page's tests.js, each linked before its program.
find_program(CV_NODE node REQUIRED)
set(page_js_dir ${CMAKE_BINARY_DIR}/page_js)
file(GLOB page_modules CONFIGURE_DEPENDS ${web_dir}/page/*.mjs)
add_custom_command(OUTPUT ${page_js_dir}/index.js ${page_js_dir}/editor.js ${page_js_dir}/tests.js
  COMMAND ${CV_NODE} ${PROJECT_SOURCE_DIR}/tools/web/bundle_page.mjs ${PROJECT_SOURCE_DIR} ${page_js_dir}
  DEPENDS ${page_modules} ${web_dir}/page_events.h ${PROJECT_SOURCE_DIR}/tests/web/inspect.mjs
          ${PROJECT_SOURCE_DIR}/tools/web/bundle_page.mjs
  COMMENT "Bundling the page's modules" VERBATIM)
add_custom_target(page_js DEPENDS ${page_js_dir}/index.js ${page_js_dir}/editor.js
                                  ${page_js_dir}/tests.js)

# One program of a page, linked into link_dir as name.js, name.wasm and name.data (the same
# data for every program), with the page's script pre_js loaded before it and js_libraries
# (page_calls.js, and the tests' calls on their page) as the JavaScript it calls.
function(cv_page_program target name link_dir pre_js js_libraries)
  add_executable(${target} ${ARGN})
  target_link_libraries(${target} PRIVATE platform_web)
  add_dependencies(${target} web_data page_js)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${name} SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${link_dir}
    LINK_DEPENDS "${pre_js};${js_libraries};${CMAKE_BINARY_DIR}/data.stamp")
  target_link_options(${target} PRIVATE "SHELL:--pre-js ${pre_js}")
  foreach(js IN LISTS js_libraries)
    target_link_options(${target} PRIVATE "SHELL:--js-library ${js}")
  endforeach()
  target_link_options(${target} PRIVATE
    "SHELL:--preload-file ${stage}@/"
    -sALLOW_MEMORY_GROWTH=1
    -lidbfs.js
    -sENVIRONMENT=web)
endfunction()

# One page in dir, a folder of its own: the game (index.js) linked with the back-end and extra
# sources, with pre_js and js_libraries, the level editor (editor.js) of editor_dir, and around them the
# files a page needs to be installed and played offline. emcc links into a folder of its own;
# tools/web/finish_page.mjs then names every file by a hash of its bytes, writes index.html
# and editor.html, the service worker (sw.js bundled with Workbox) and brotli and gzip copies
# into dir.
set(page_icons icons/icon-192.png icons/icon-512.png icons/icon-maskable-512.png)
function(cv_page target dir pre_js js_libraries editor_target)
  set(link_dir ${CMAKE_BINARY_DIR}/link/${target})
  cv_page_program(${target} index ${link_dir} ${pre_js} "${js_libraries}"
                  ${PROJECT_SOURCE_DIR}/game/web_main.cpp ${PROJECT_SOURCE_DIR}/game/web_font.cpp
                  ${PROJECT_SOURCE_DIR}/game/web_language.cpp ${ARGN})
  target_link_libraries(${target} PRIVATE game level_proof)
  get_target_property(editor_dir ${editor_target} RUNTIME_OUTPUT_DIRECTORY)
  list(TRANSFORM page_icons PREPEND ${web_dir}/ OUTPUT_VARIABLE icon_sources)
  add_custom_command(OUTPUT ${dir}/sw.js
    COMMAND ${CV_NODE} ${PROJECT_SOURCE_DIR}/tools/web/finish_page.mjs ${link_dir} ${editor_dir}
            ${dir} ${web_dir} ${PROJECT_SOURCE_DIR}/gfx/Icon.png
    DEPENDS ${target} ${editor_target} ${web_dir}/index.html ${web_dir}/editor.html ${web_dir}/sw.js
            ${web_dir}/manifest.webmanifest ${icon_sources}
            ${PROJECT_SOURCE_DIR}/gfx/Icon.png ${PROJECT_SOURCE_DIR}/tools/web/finish_page.mjs
            ${PROJECT_SOURCE_DIR}/tools/web/hashed.mjs
    COMMENT "Finishing the page of ${target}: hashed names, worker, compression" VERBATIM)
  add_custom_target(${target}_offline ALL DEPENDS ${dir}/sw.js)
endfunction()

# The level editor, linked once: both pages below take the same program.
set(page_calls ${web_dir}/page_calls.js)
cv_page_program(chromavolley_editor editor ${CMAKE_BINARY_DIR}/link/editor ${page_js_dir}/editor.js
                ${page_calls} ${PROJECT_SOURCE_DIR}/editor/web_main.cpp
                ${PROJECT_SOURCE_DIR}/game/web_font.cpp ${PROJECT_SOURCE_DIR}/game/web_language.cpp)
target_link_libraries(chromavolley_editor PRIVATE editor)
# The site: exactly the files to deploy.
cv_page(chromavolley ${CMAKE_BINARY_DIR}/site ${page_js_dir}/index.js ${page_calls} chromavolley_editor)
# The browser tests' page, in tests/: the same game with hooks to drive it frame by frame
# and to read the page's queue and figures, which the page above has not; the same editor
# (the tests drive it by its keys and mouse and read what it saves and shows).
option(CV_WEB_TEST_HOOKS "Build the browser tests' page beside the page" OFF)
if(CV_WEB_TEST_HOOKS)
  cv_page(chromavolley_tests ${CMAKE_BINARY_DIR}/test-site ${page_js_dir}/tests.js
          "${page_calls};${PROJECT_SOURCE_DIR}/tests/web/test_calls.js" chromavolley_editor
          ${PROJECT_SOURCE_DIR}/tests/web/web_test_hooks.cpp)
  # The tests read the game's values by name.
  target_link_options(chromavolley_tests PRIVATE -sEXPORTED_RUNTIME_METHODS=FS,ccall)
endif()
