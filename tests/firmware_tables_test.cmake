# Whether tavrelcod/lcd_tables.h in the tree is what the library gives: runs
# the program that writes it into the build folder and compares. A
# difference fails with the diff and the command that writes the header
# anew, as after an edit of a generator file.
# cmake -DPROGRAM=tavrelcod_firmware_tables -DKEPT=lcd_tables.h -DFRESH=out.h
#       -DBUILD=build-dir -P firmware_tables_test.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/kept_file.cmake")
get_filename_component(folder "${FRESH}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
execute_process(COMMAND "${PROGRAM}" "${FRESH}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} failed (${status})")
endif()
tavrelcod_check_kept("${KEPT}" "${FRESH}" stale)
if(stale)
  message(FATAL_ERROR "${KEPT} is not what the library gives (${FRESH} is); write it anew with\n"
                      "  cmake --build ${BUILD} --target firmware-tables")
endif()
