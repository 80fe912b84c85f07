# tavrelcod_add_lcd_header with values that a list or a path could turn
# into other arguments of the tool: a value holding ';', a path holding a
# backslash, or an unknown DISPLAY or WIDTH fails the configure step with a
# message that names it, and a path holding spaces, '$', quotes or a '#' is
# one path from the function to the tool and back.
#
#   cmake -DWORK=... -DPREFIX=... -DGENERATOR=... -DCXX=... -P check_lcd_header_arguments.cmake

file(REMOVE_RECURSE "${WORK}")

# A project in WORK/NAME whose CMakeLists.txt calls the function with CALL.
function(configure name languages call expect_success expect_output)
  set(source "${WORK}/${name}")
  file(MAKE_DIRECTORY "${source}")
  file(WRITE "${source}/shown.cc" "#include \"shown.h\"\nint main() { return GREETING[0] == 0; }\n")
  file(WRITE "${source}/strings.txt" "GREETING = Привет\n")
  file(WRITE "${source}/my \$1 'strings' #2.txt" "GREETING = Привет\n")
  if(languages STREQUAL "NONE")
    set(target "add_custom_target(shown)")
  else()
    set(target "add_executable(shown shown.cc)")
  endif()
  file(WRITE "${source}/CMakeLists.txt"
       "cmake_minimum_required(VERSION 3.25)\nproject(arguments LANGUAGES ${languages})\n"
       "find_package(TAVRELcod 1 REQUIRED)\n${target}\n${call}\n")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${source}" -B "${source}/build" -G "${GENERATOR}"
            "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_PREFIX_PATH=${PREFIX}"
            -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expect_success AND NOT status EQUAL 0)
    message(FATAL_ERROR "${name}: configuring failed (${status}):\n${out}")
  elseif(NOT expect_success AND status EQUAL 0)
    message(FATAL_ERROR "${name}: configuring succeeded, but it must fail:\n${out}")
  endif()
  string(REGEX REPLACE "[ \n]+" " " flat "${out}")
  if(NOT flat MATCHES "${expect_output}")
    message(FATAL_ERROR "${name}: no '${expect_output}' in the output:\n${out}")
  endif()
endfunction()

configure(display_list NONE [[tavrelcod_add_lcd_header(TARGET shown INPUT strings.txt DISPLAY "a00;-o;/tmp/elsewhere")]]
          FALSE "DISPLAY 'a00;-o;/tmp/elsewhere' holds a ';', which CMake takes for a list separator")
configure(display_unknown NONE [[tavrelcod_add_lcd_header(TARGET shown INPUT strings.txt DISPLAY a01)]]
          FALSE "unknown DISPLAY 'a01' \\(use cyrillic, a02 or a00\\)")
configure(width NONE [[tavrelcod_add_lcd_header(TARGET shown INPUT strings.txt WIDTH "16;--strict")]]
          FALSE "WIDTH '16;--strict' holds a ';'")
configure(width_zero NONE [[tavrelcod_add_lcd_header(TARGET shown INPUT strings.txt WIDTH 0)]]
          FALSE "invalid WIDTH '0'")
configure(input_backslash NONE [[tavrelcod_add_lcd_header(TARGET shown INPUT "a\\b.txt")]]
          FALSE "INPUT 'a.b.txt' holds a backslash, which CMake's build rules take for a directory separator")
configure(input_list NONE [[tavrelcod_add_lcd_header(TARGET shown INPUT "strings.txt;-o;/tmp/elsewhere")]]
          FALSE "INPUT 'strings.txt;-o;/tmp/elsewhere' holds a ';'")

# Paths of characters that a shell, CMake or Ninja would read otherwise.
configure(paths CXX [[tavrelcod_add_lcd_header(TARGET shown INPUT "my $1 'strings' #2.txt" OUTPUT "gen erated $2/shown.h" DISPLAY a00)]]
          TRUE "Generating done")
set(build "${WORK}/paths/build")
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "paths: the build failed (${status}):\n${out}")
endif()
file(READ "${build}/gen erated \$2/shown.h" header)
if(NOT header MATCHES "static const char GREETING\\[\\]")
  message(FATAL_ERROR "paths: the header does not hold the strings:\n${header}")
endif()
