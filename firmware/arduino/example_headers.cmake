# The examples' headers of codes, kept in the tree beside their sketches so
# that the Arduino library is made from the tree alone. Each
# examples/NAME/*_strings.txt says, in a comment line, the command that
# makes its header:
#   #   tavrelcod-cli OPTION... -i NAME_strings.txt -o NAME_strings.h
# This script runs that command with TOOL and writes each header anew
# (MODE write) or fails, with the difference, where the one kept is not what
# the tool gives (MODE check).
# cmake -DTOOL=tavrelcod-cli -DMODE=write|check -DWORK=dir -P example_headers.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(source "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
include("${source}/cmake/kept_file.cmake")
file(GLOB strings_files "${source}/examples/*/*_strings.txt")
list(SORT strings_files)
set(stale "")
foreach(strings IN LISTS strings_files)
  get_filename_component(folder "${strings}" DIRECTORY)
  get_filename_component(name "${strings}" NAME)
  file(STRINGS "${strings}" command REGEX "^#   tavrelcod-cli .* -i ${name} -o [^ ]+\\.h$")
  if(NOT command)
    message(FATAL_ERROR "${strings}: no line \"#   tavrelcod-cli ... -i ${name} -o ....h\"")
  endif()
  string(REGEX REPLACE "^#   tavrelcod-cli (.*) -i ${name} -o ([^ ]+)$" "\\1" options "${command}")
  string(REGEX REPLACE "^#   tavrelcod-cli (.*) -i ${name} -o ([^ ]+)$" "\\2" header "${command}")
  separate_arguments(options UNIX_COMMAND "${options}")
  set(fresh "${WORK}/${header}")
  file(MAKE_DIRECTORY "${WORK}")
  execute_process(COMMAND "${TOOL}" ${options} -i "${strings}" -o "${fresh}"
                  RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TOOL} ${options} -i ${strings}: ${errors}")
  endif()
  if(MODE STREQUAL "write")
    file(COPY_FILE "${fresh}" "${folder}/${header}" ONLY_IF_DIFFERENT)
  else()
    tavrelcod_check_kept("${folder}/${header}" "${fresh}" differs)
    if(differs)
      list(APPEND stale "${folder}/${header}")
    endif()
  endif()
endforeach()
if(stale)
  message(FATAL_ERROR "not what tavrelcod-cli gives: ${stale}; write them anew with\n"
                      "  cmake --build BUILD-DIR --target example-headers")
endif()
