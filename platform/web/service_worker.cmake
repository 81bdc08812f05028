# Writes the page's service worker from sw.js.in: the files it caches, and a cache
# named after a hash of their bytes.
#   cmake -DDIR=<page folder> -DFILES="index.html;index.js;..." -DTEMPLATE=<sw.js.in> -P service_worker.cmake
foreach(var DIR FILES TEMPLATE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "service_worker: ${var} is not set")
  endif()
endforeach()
set(hashes "")
set(quoted "'./'")
foreach(f IN LISTS FILES)
  file(SHA256 ${DIR}/${f} h)
  string(APPEND hashes "${f} ${h}\n")
  string(APPEND quoted ", '${f}'")
endforeach()
string(SHA256 all "${hashes}")
string(SUBSTRING ${all} 0 16 CV_FILES_HASH)
set(CV_FILES "${quoted}")
configure_file(${TEMPLATE} ${DIR}/sw.js @ONLY)
