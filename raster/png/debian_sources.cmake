# libpng and zlib for the browser build, from Debian's sources (emscripten's
# own ports would need the network). CV_THIRD_PARTY_DIR holds the unpacked
# `apt-get source libpng1.6 zlib`.
set(CV_THIRD_PARTY_DIR "" CACHE PATH "Folder with the unpacked libpng1.6 and zlib sources")
file(GLOB zlib_dir LIST_DIRECTORIES true "${CV_THIRD_PARTY_DIR}/zlib-*")
file(GLOB png_dir LIST_DIRECTORIES true "${CV_THIRD_PARTY_DIR}/libpng1.6-*")
if(NOT zlib_dir OR NOT png_dir)
  message(FATAL_ERROR "no zlib or libpng sources in CV_THIRD_PARTY_DIR (${CV_THIRD_PARTY_DIR}); "
                      "tools/install-deps.sh fetches them")
endif()
list(GET zlib_dir 0 zlib_dir)
list(GET png_dir 0 png_dir)

set(zlib_sources)
foreach(f adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate
          inftrees trees uncompr zutil)
  list(APPEND zlib_sources ${zlib_dir}/${f}.c)
endforeach()
add_library(web_zlib STATIC ${zlib_sources})
target_include_directories(web_zlib SYSTEM PUBLIC ${zlib_dir})
target_compile_options(web_zlib PRIVATE -w)

configure_file(${png_dir}/scripts/pnglibconf.h.prebuilt ${CMAKE_CURRENT_BINARY_DIR}/png/pnglibconf.h
               COPYONLY)
set(png_sources)
foreach(f png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans
          pngwio pngwrite pngwtran pngwutil)
  list(APPEND png_sources ${png_dir}/${f}.c)
endforeach()
add_library(web_png STATIC ${png_sources})
target_include_directories(web_png SYSTEM PUBLIC ${png_dir} ${CMAKE_CURRENT_BINARY_DIR}/png)
target_compile_options(web_png PRIVATE -w)
target_link_libraries(web_png PUBLIC web_zlib)
