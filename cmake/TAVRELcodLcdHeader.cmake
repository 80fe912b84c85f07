# tavrelcod_add_lcd_header(TARGET <target> INPUT <strings.txt>
#                          [OUTPUT <strings.h>] [DISPLAY <name>] [WIDTH <n>]
#                          [STRICT] [PROGMEM])
#
# Makes a C header of display codes from INPUT (lines `NAME = text`) with
# tavrelcod-cli while <target> builds, again whenever INPUT changes, and
# puts the header's folder on <target>'s include path. OUTPUT, relative to
# the current build folder, defaults to INPUT's name with `.h`. DISPLAY,
# WIDTH, STRICT and PROGMEM are the tool's --display, --width, --strict and
# --progmem.
#
# A wrong line fails the build with the tool's diagnostics, which name INPUT
# by its full path (`/path/strings.txt:3:7: error: ...`), so that an IDE
# opens the line; the header of the last good run stays as it was.
function(tavrelcod_add_lcd_header)
  cmake_parse_arguments(PARSE_ARGV 0 arg "STRICT;PROGMEM" "TARGET;INPUT;OUTPUT;DISPLAY;WIDTH" "")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "tavrelcod_add_lcd_header: unknown arguments: ${arg_UNPARSED_ARGUMENTS}")
  endif()
  foreach(required TARGET INPUT)
    if(NOT arg_${required})
      message(FATAL_ERROR "tavrelcod_add_lcd_header: ${required} is required")
    endif()
  endforeach()
  if(NOT TARGET "${arg_TARGET}")
    message(FATAL_ERROR "tavrelcod_add_lcd_header: ${arg_TARGET} is not a target")
  endif()
  if(NOT TARGET tavrelcod::tavrelcod-cli)
    message(FATAL_ERROR "tavrelcod_add_lcd_header: tavrelcod-cli is not installed with this "
                        "TAVRELcod package (find_package(TAVRELcod COMPONENTS tool) says so)")
  endif()

  get_filename_component(input "${arg_INPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  if(arg_OUTPUT)
    set(output "${arg_OUTPUT}")
  else()
    get_filename_component(output "${input}" NAME_WE)
    set(output "${output}.h")
  endif()
  get_filename_component(output "${output}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  get_filename_component(output_dir "${output}" DIRECTORY)

  set(options -f c-header)
  if(arg_DISPLAY)
    list(APPEND options --display "${arg_DISPLAY}")
  endif()
  if(arg_WIDTH)
    list(APPEND options --width "${arg_WIDTH}")
  endif()
  if(arg_STRICT)
    list(APPEND options --strict)
  endif()
  if(arg_PROGMEM)
    list(APPEND options --progmem)
  endif()

  file(RELATIVE_PATH shown "${CMAKE_BINARY_DIR}" "${output}")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${output_dir}"
    COMMAND tavrelcod::tavrelcod-cli ${options} -i "${input}" -o "${output}"
    DEPENDS "${input}" tavrelcod::tavrelcod-cli
    COMMENT "Display codes for ${shown}"
    VERBATIM)
  target_sources("${arg_TARGET}" PRIVATE "${output}")
  target_include_directories("${arg_TARGET}" PRIVATE "${output_dir}")
endfunction()
