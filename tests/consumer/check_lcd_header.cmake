# Drives the consumer project's build through an edit of its strings file:
# the header is made, made again when the file changes, and a wrong line
# fails the build with the tool's diagnostic at the line's full path while
# the header of the last good run stays, with nothing half-written beside it.
#
#   cmake -DCONSUMER_SOURCE=... -DWORK=... -DPREFIX=... -DGENERATOR=...
#         -DCXX=... -DBUILD_TYPE=... [-DCXX_FLAGS=...] [-DLINKER_FLAGS=...]
#         -P check_lcd_header.cmake

set(strings "${WORK}/strings.txt")
set(build "${WORK}/build")
set(header "${build}/generated/show_strings.h")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(READ "${CONSUMER_SOURCE}/strings.txt" good)
file(WRITE "${strings}" "${good}")

function(run what expect_success)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(output "${out}" PARENT_SCOPE)
  if(expect_success AND NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}")
  elseif(NOT expect_success AND status EQUAL 0)
    message(FATAL_ERROR "${what} succeeded, but it must fail:\n${out}")
  endif()
endfunction()

run("configure" TRUE "${CMAKE_COMMAND}" -S "${CONSUMER_SOURCE}" -B "${build}" -G "${GENERATOR}"
    "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}"
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}"
    "-DCMAKE_PREFIX_PATH=${PREFIX}" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
    "-DCONSUMER_STRINGS=${strings}")
set(build_command "${CMAKE_COMMAND}" --build "${build}")

run("the first build" TRUE ${build_command})
file(READ "${header}" first)
if(NOT first MATCHES "GREETING" OR first MATCHES "EXTRA")
  message(FATAL_ERROR "the header does not hold the strings file's lines:\n${first}")
endif()

# Ninja tells a change by time stamps, which a fast machine can leave equal.
execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 1)
file(APPEND "${strings}" "EXTRA = Ёж\n")
run("the build after an edit" TRUE ${build_command})
file(READ "${header}" second)
if(NOT second MATCHES "EXTRA\\[\\]")
  message(FATAL_ERROR "the header was not made again after the edit:\n${second}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 1)
file(APPEND "${strings}" "TEMP 2 = 25°C\n")
run("the build with a wrong line" FALSE ${build_command})
string(REGEX MATCH "[^\n]*${strings}:4:[0-9]+: error: [^\n]*" diagnostic "${output}")
if(NOT diagnostic)
  message(FATAL_ERROR "no diagnostic at ${strings}:4 in the build's output:\n${output}")
endif()
message(STATUS "The tool's diagnostic: ${diagnostic}")
file(READ "${header}" after_error)
if(NOT after_error STREQUAL second)
  message(FATAL_ERROR "the failed run changed the header:\n${after_error}")
endif()
file(GLOB left "${build}/generated/*")
if(NOT left STREQUAL header)
  message(FATAL_ERROR "the failed run left files beside the header: ${left}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 1)
file(WRITE "${strings}" "${good}")
run("the build after the fix" TRUE ${build_command})
run("the consumer's tests" TRUE "${CMAKE_CTEST_COMMAND}" --test-dir "${build}" --output-on-failure)
