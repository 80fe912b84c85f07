# The Arduino library as the README's command makes it, with nothing but
# CMake: `cmake -P firmware/arduino/make_library.cmake` run in an empty
# folder, outside any build, must make the zip that the build's
# arduino-library target made: the same files with the same bytes (the
# archives' own headers keep the files' access times).
# cmake -DSOURCE=dir -DWORK=dir -DZIP=file.zip -P check_library_without_build.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${CMAKE_COMMAND}" -P "${SOURCE}/firmware/arduino/make_library.cmake"
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make_library.cmake failed (${status})")
endif()
get_filename_component(name "${ZIP}" NAME)
foreach(side IN ITEMS made build)
  file(MAKE_DIRECTORY "${WORK}/${side}")
endforeach()
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${WORK}/${name}"
                WORKING_DIRECTORY "${WORK}/made")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${ZIP}" WORKING_DIRECTORY "${WORK}/build")
file(GLOB_RECURSE made RELATIVE "${WORK}/made" "${WORK}/made/*")
file(GLOB_RECURSE built RELATIVE "${WORK}/build" "${WORK}/build/*")
if(NOT made STREQUAL built OR made STREQUAL "")
  message(FATAL_ERROR "the files differ:\n  ${made}\n  ${built}")
endif()
foreach(file IN LISTS made)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/made/${file}"
                          "${WORK}/build/${file}"
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${file} differs from the build's")
  endif()
endforeach()
