# Makes the Arduino library, TAVRELcod-<version>.zip, from the source tree
# alone: this script needs CMake and nothing else (the zip is CMake's own),
# no configured build, no compiler. Every file of the library is in the
# tree, the tables of the firmware headers and the examples' headers of
# codes among them (tests check that each is what the library and the tool
# give). The zip holds one folder laid out as the Arduino IDE expects of a
# library (its 1.5 format): library.properties, library.json for
# PlatformIO, keywords.txt, LICENSE, src/ (TAVRELcod.h, TAVRELcod_I2C.h,
# tavrelcod/), examples/ (each folder of the tree's examples/ that holds a
# sketch of its name), and docs/ with the firmware page and the code charts
# that the examples' READMEs link to. Regular files only, with one fixed
# modification time.
#
#   cmake -P firmware/arduino/make_library.cmake              # into the current folder
#   cmake -DOUTPUT=dir [-DSTAGE=dir] -P firmware/arduino/make_library.cmake
cmake_minimum_required(VERSION 3.25)

get_filename_component(source "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
if(NOT DEFINED OUTPUT)
  set(OUTPUT "${CMAKE_CURRENT_BINARY_DIR}")  # the folder cmake -P runs in
endif()
get_filename_component(OUTPUT "${OUTPUT}" ABSOLUTE)
if(NOT DEFINED STAGE)
  set(STAGE "${OUTPUT}/arduino_library")
endif()

# The project's name, version and homepage, as its CMakeLists.txt declares
# them.
file(READ "${source}/CMakeLists.txt" project_text)
if(NOT project_text MATCHES "project\\([ \t\r\n]*([A-Za-z0-9_]+)[^)]*VERSION[ \t\r\n]+([0-9.]+)")
  message(FATAL_ERROR "no project(... VERSION ...) in ${source}/CMakeLists.txt")
endif()
set(TAVRELCOD_LIBRARY_NAME "${CMAKE_MATCH_1}")
set(PROJECT_VERSION "${CMAKE_MATCH_2}")
if(NOT project_text MATCHES "HOMEPAGE_URL[ \t\r\n]+\"([^\"]+)\"")
  message(FATAL_ERROR "no HOMEPAGE_URL in ${source}/CMakeLists.txt")
endif()
set(PROJECT_HOMEPAGE_URL "${CMAKE_MATCH_1}")
set(TAVRELCOD_MAINTAINER "The TAVRELcod authors <maintainers@tavrelcod.org>")

set(root "${STAGE}/${TAVRELCOD_LIBRARY_NAME}")
file(REMOVE_RECURSE "${STAGE}")
file(MAKE_DIRECTORY "${root}")

# library file <- tree file
function(put destination from)
  get_filename_component(folder "${root}/${destination}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${source}/${from}" "${root}/${destination}")
endfunction()

configure_file("${source}/firmware/arduino/library.properties.in" "${root}/library.properties"
               @ONLY)
configure_file("${source}/firmware/arduino/library.json.in" "${root}/library.json" @ONLY)
put(keywords.txt firmware/arduino/keywords.txt)
put(LICENSE LICENSE)
foreach(header IN ITEMS TAVRELcod.h TAVRELcod_I2C.h tavrelcod/hd44780.h tavrelcod/pcf8574_lcd.h)
  put("src/${header}" "firmware/arduino/src/${header}")
endforeach()
foreach(header IN ITEMS lcd.h lcd_printer.h lcd_tables.h)
  put("src/tavrelcod/${header}" "firmware/include/tavrelcod/${header}")
endforeach()
file(GLOB examples RELATIVE "${source}/examples" "${source}/examples/*")
list(SORT examples)
foreach(example IN LISTS examples)
  if(NOT EXISTS "${source}/examples/${example}/${example}.ino")
    continue()
  endif()
  file(GLOB files RELATIVE "${source}/examples/${example}" "${source}/examples/${example}/*.ino"
       "${source}/examples/${example}/*.h" "${source}/examples/${example}/*.txt"
       "${source}/examples/${example}/*.md")
  foreach(file IN LISTS files)
    put("examples/${example}/${file}" "examples/${example}/${file}")
  endforeach()
endforeach()
foreach(page IN ITEMS firmware.md chart_cyrillic.svg chart_a02.svg chart_a00.svg)
  put("docs/${page}" "docs/${page}")
endforeach()

set(zip "${OUTPUT}/${TAVRELCOD_LIBRARY_NAME}-${PROJECT_VERSION}.zip")
file(REMOVE "${zip}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E tar cf "${zip}" --format=zip "--mtime=2026-01-01 00:00:00"
          "${TAVRELCOD_LIBRARY_NAME}"
  WORKING_DIRECTORY "${STAGE}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot make ${zip}")
endif()
message(STATUS "${zip}")
