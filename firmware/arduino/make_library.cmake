# Lays out the Arduino library in STAGE/NAME from FILES (lines of
# "destination|source"), and packs it as ZIP: one folder, regular files
# only (a symlink's target is copied), fixed times, so that the same tree
# gives the same zip.
# cmake -DFILES=list -DNAME=TAVRELcod -DSTAGE=dir -DZIP=file.zip -P make_library.cmake
file(REMOVE_RECURSE "${STAGE}")
file(STRINGS "${FILES}" entries)
foreach(entry IN LISTS entries)
  string(FIND "${entry}" "|" bar)
  string(SUBSTRING "${entry}" 0 ${bar} destination)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${entry}" ${bar} -1 source)
  get_filename_component(folder "${STAGE}/${NAME}/${destination}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${source}" "${STAGE}/${NAME}/${destination}")
endforeach()
file(REMOVE "${ZIP}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E tar cf "${ZIP}" --format=zip "--mtime=2026-01-01 00:00:00" "${NAME}"
  WORKING_DIRECTORY "${STAGE}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot make ${ZIP}")
endif()
