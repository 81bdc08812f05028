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

add_executable(chromavolley web_main.cpp)
target_link_libraries(chromavolley PRIVATE game platform_web)
add_dependencies(chromavolley web_data)
# The browser tests build their own page with hooks to drive it frame by frame.
option(CV_WEB_TEST_HOOKS "Link the browser tests' hooks into the page" OFF)
if(CV_WEB_TEST_HOOKS)
  target_sources(chromavolley PRIVATE ${PROJECT_SOURCE_DIR}/tests/web/web_test_hooks.cpp)
endif()
set_target_properties(chromavolley PROPERTIES
  OUTPUT_NAME index SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
  LINK_DEPENDS "${web_dir}/page.js;${CMAKE_BINARY_DIR}/data.stamp")
target_link_options(chromavolley PRIVATE
  "SHELL:--pre-js ${web_dir}/page.js"
  "SHELL:--preload-file ${stage}@/"
  -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_RUNTIME_METHODS=FS
  -lidbfs.js
  -sENVIRONMENT=web)
# Its own page rather than emcc's shell: Debian's emcc cannot minify HTML.
configure_file(${web_dir}/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/gfx/Icon.png ${CMAKE_BINARY_DIR}/favicon.png COPYONLY)

# Installable and offline: the manifest, its icons (drawn by make_art) and a service worker
# that caches every file above.
configure_file(${web_dir}/manifest.webmanifest ${CMAKE_BINARY_DIR}/manifest.webmanifest COPYONLY)
foreach(size 192 512)
  configure_file(${web_dir}/icons/icon-${size}.png ${CMAKE_BINARY_DIR}/icons/icon-${size}.png COPYONLY)
endforeach()
set(page_files index.html index.js index.wasm index.data favicon.png manifest.webmanifest
               icons/icon-192.png icons/icon-512.png)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DDIR=${CMAKE_BINARY_DIR} "-DFILES=${page_files}"
          -DTEMPLATE=${web_dir}/sw.js.in -P ${web_dir}/service_worker.cmake
  DEPENDS chromavolley ${web_dir}/index.html ${web_dir}/manifest.webmanifest ${web_dir}/icons/icon-192.png
          ${web_dir}/icons/icon-512.png ${PROJECT_SOURCE_DIR}/gfx/Icon.png ${web_dir}/sw.js.in
          ${web_dir}/service_worker.cmake
  COMMENT "Writing the service worker" VERBATIM)
add_custom_target(web_offline ALL DEPENDS ${CMAKE_BINARY_DIR}/sw.js)
