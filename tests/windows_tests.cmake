# The Windows build's tests, cross-built as .exe and run under wine64: the
# library's tests (each vector kernel among them), the tool's that need no
# POSIX system, the built tool driven from a test, and the tool against the
# Linux build's byte for byte. GoogleTest comes from Debian's source of it
# (googletest), built by the cross compiler.
find_program(TAVRELCOD_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(NOT TAVRELCOD_WINE64)
  message(STATUS "wine64 not found: the Windows tests are left out")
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

# The library's tests but those whose oracle is Linux's own: iconv
# (windows_1251_test), libxml2 (screen_picture_test, code_chart_test), and
# Unicode's conformance file read through gzip (composition_normalization_test).
set(windows_library_tests display_code_table_test string_conversion_test utf8_test
    display_decode_test formats_test line_conversion_test fast_path_test character_name_test
    rendition_test screen_plan_test glyph_test character_generator_test custom_glyphs_test
    display_text_test simulated_display_test terminal_picture_test messages_test)
foreach(test IN LISTS windows_library_tests)
  tavrelcod_add_wine_gtest(${test} ${test}.cc LIBS tavrelcod::conversion tavrelcod::pictures)
endforeach()
target_compile_definitions(terminal_picture_test PRIVATE TAVRELCOD_TESTS_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
tavrelcod_include_folders(simulated_display_test PRIVATE tests)

foreach(test IN ITEMS code_parser_test screens_test)
  tavrelcod_add_wine_gtest(${test} ${test}.cc LIBS tavrelcod_run)
endforeach()
foreach(test IN ITEMS cli_options_test cli_platform_test)
  tavrelcod_add_wine_gtest(${test} ${test}.cc LIBS tavrelcod_cli)
endforeach()
# The built tool started by a test (through CreateProcessW).
tavrelcod_add_wine_gtest(cli_process_test cli_process_test.cc LIBS tavrelcod::conversion)
add_dependencies(cli_process_test tavrelcod-cli)
target_compile_definitions(cli_process_test PRIVATE TAVRELCOD_CLI_PATH="$<TARGET_FILE:tavrelcod-cli>")

set(TAVRELCOD_LINUX_CLI "" CACHE FILEPATH
    "The Linux build's tavrelcod-cli, which this build's is compared with")
# The tool and the Linux build's, on the same inputs, under wine; skipped
# until the ci preset has built the Linux one.
add_test(NAME windows_tool_matches_linux
         COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/windows_tool_test.sh"
                 "${TAVRELCOD_LINUX_CLI}" "$<TARGET_FILE:tavrelcod-cli>"
                 "${CMAKE_CURRENT_SOURCE_DIR}/wine_run.sh" "${wine_prefix}" "${TAVRELCOD_WINE64}")
set_tests_properties(windows_tool_matches_linux PROPERTIES SKIP_RETURN_CODE 77)

# No aligned move of a 32- or 64-byte vector in the .exe: GCC keeps the
# stack of Windows aligned to 16 bytes only, so such a move of a spilled
# AVX2 or AVX-512 vector would fault. The tool chain file has the assembler
# write each aligned move as its unaligned twin; this sees that it still does.
find_program(TAVRELCOD_MINGW_OBJDUMP NAMES x86_64-w64-mingw32-objdump)
if(TAVRELCOD_MINGW_OBJDUMP)
  add_test(NAME windows_no_aligned_wide_moves
           COMMAND sh -c "\"$1\" -d \"$2\" | grep -E 'vmov(dqa|dqa32|dqa64|aps|apd)[[:space:]].*%[yz]mm' && exit 1; exit 0"
                   sh "${TAVRELCOD_MINGW_OBJDUMP}" "$<TARGET_FILE:tavrelcod-cli>")
endif()
