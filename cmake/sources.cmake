# Source lists are taken from the folders, so adding a file needs no edit here.
function(vx9_glob out dir)
  file(GLOB _files CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
  list(SORT _files)
  set(${out} ${_files} PARENT_SCOPE)
endfunction()

function(vx9_glob_recurse out dir)
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
  list(SORT _files)
  set(${out} ${_files} PARENT_SCOPE)
endfunction()
