# Every po/<language>.po compiled by msgfmt (checked as it compiles) into
# <folder>/<language>/LC_MESSAGES/chromavolley.mo, for the desktop build
# beside the program and for the page in its packed data.
find_program(CV_MSGFMT msgfmt REQUIRED)
file(GLOB cv_po_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/*.po)

# Sets out_var to the compiled files.
function(cv_compile_catalogues folder out_var)
  set(outputs)
  foreach(po IN LISTS cv_po_files)
    get_filename_component(language ${po} NAME_WE)
    set(mo ${folder}/${language}/LC_MESSAGES/chromavolley.mo)
    add_custom_command(OUTPUT ${mo}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/${language}/LC_MESSAGES
      COMMAND ${CV_MSGFMT} --check -o ${mo} ${po}
      DEPENDS ${po} COMMENT "Compiling the ${language} catalogue" VERBATIM)
    list(APPEND outputs ${mo})
  endforeach()
  set(${out_var} ${outputs} PARENT_SCOPE)
endfunction()
