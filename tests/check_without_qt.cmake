# Configures and builds the project with Qt hidden from CMake, as on a
# machine without it: the library and the tool must build, the window must
# be skipped with a message.
#
#   cmake -DSOURCE=... -DBUILD=... -DGENERATOR=... -DCXX=... -P check_without_qt.cmake

file(REMOVE_RECURSE "${BUILD}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${BUILD}" -G "${GENERATOR}"
          "-DCMAKE_CXX_COMPILER=${CXX}" -DCMAKE_BUILD_TYPE=Release
          -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DBUILD_TESTING=OFF
          -DTAVRELCOD_BUILD_BENCHMARKS=OFF -DTAVRELCOD_WARNINGS=ON
          -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "configuring without Qt failed:\n${out}")
endif()
if(NOT out MATCHES "Qt 6 Widgets not found: the window, its tests and its benchmark are skipped")
  message(FATAL_ERROR "no message about the skipped window:\n${out}")
endif()
execute_process(
  COMMAND "${CMAKE_COMMAND}" --build "${BUILD}" --target conversion tavrelcod-cli --parallel 4
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "building the library and the tool without Qt failed:\n${out}")
endif()
