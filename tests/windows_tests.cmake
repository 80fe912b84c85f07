# The Windows build's tests, cross-built as .exe and run under wine64: the
# library's tests (but windows_1251_test, whose oracle is the C library's
# iconv), the tool's that need no POSIX system, each vector kernel,
# the built tool driven from a test, and the tool against the Linux build's
# byte for byte. GoogleTest comes from Debian's source of it (googletest),
# built by the cross compiler.
find_program(TAVRELCOD_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(NOT TAVRELCOD_WINE64)
  message(STATUS "wine64 not found: the Windows tests are built but not run")
  return()
endif()
set(wine_prefix "${CMAKE_CURRENT_BINARY_DIR}/wine-prefix")
set(CMAKE_CROSSCOMPILING_EMULATOR
    "${CMAKE_CURRENT_SOURCE_DIR}/wine_run.sh;${wine_prefix};${TAVRELCOD_WINE64}")

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest "${CMAKE_CURRENT_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
# Its code is not ours to hold to our warnings.
set_target_properties(gtest gtest_main PROPERTIES COMPILE_OPTIONS "" COMPILE_WARNING_AS_ERROR OFF)

# One ctest test per executable: each start of wine costs a good part of a
# second, too much for one per case.
function(tavrelcod_add_wine_gtest name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBS")
  add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE gtest_main ${arg_LIBS})
  add_test(NAME ${name} COMMAND ${name})
endfunction()

foreach(test IN ITEMS display_code_table_test string_conversion_test utf8_test
                      display_decode_test formats_test line_conversion_test fast_path_test
                      rendition_test screen_plan_test glyph_test character_generator_test
                      custom_glyphs_test display_text_test)
  tavrelcod_add_wine_gtest(${test} ${test}.cc LIBS tavrelcod::conversion)
endforeach()
tavrelcod_add_wine_gtest(terminal_picture_test terminal_picture_test.cc LIBS tavrelcod::pictures)
target_compile_definitions(terminal_picture_test PRIVATE TAVRELCOD_TESTS_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
tavrelcod_add_wine_gtest(simulated_display_test simulated_display_test.cc simulated_display.h
                         russian_lines.h LIBS tavrelcod::conversion)
tavrelcod_include_folders(simulated_display_test PRIVATE tests)

foreach(test IN ITEMS cli_options_test cli_code_parser_test cli_platform_test)
  tavrelcod_add_wine_gtest(${test} ${test}.cc LIBS tavrelcod_cli)
endforeach()
tavrelcod_add_wine_gtest(cli_display_test cli_display_test.cc LIBS tavrelcod::conversion)
add_dependencies(cli_display_test tavrelcod-cli)
target_compile_definitions(cli_display_test PRIVATE TAVRELCOD_CLI_PATH="$<TARGET_FILE:tavrelcod-cli>")

set(TAVRELCOD_LINUX_CLI "" CACHE FILEPATH
    "The Linux build's tavrelcod-cli, which this build's is compared with")
# The tool and the Linux build's, on the same inputs, under wine; skipped
# until the ci preset has built the Linux one.
add_test(NAME windows_tool_matches_linux
         COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/windows_tool_test.sh"
                 "${TAVRELCOD_LINUX_CLI}" "$<TARGET_FILE:tavrelcod-cli>"
                 "${CMAKE_CURRENT_SOURCE_DIR}/wine_run.sh" "${wine_prefix}" "${TAVRELCOD_WINE64}")
set_tests_properties(windows_tool_matches_linux PROPERTIES SKIP_RETURN_CODE 77)
