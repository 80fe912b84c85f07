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
# A value holding ';' (a list), a path holding a backslash, and a DISPLAY or
# WIDTH that the tool would refuse fail the configure step with a message.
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

  # Each value is one argument of the tool: a list (DISPLAY "a00;-o;x")
  # would add arguments of its own, so that a `;` is refused, and values
  # that the tool would refuse are refused here, where the mistake is. The
  # rules of custom commands take a backslash in a path for a directory
  # separator, so that a file named with one would never be found.
  foreach(one INPUT OUTPUT DISPLAY WIDTH)
    if(arg_${one} MATCHES ";")
      message(FATAL_ERROR "tavrelcod_add_lcd_header: ${one} '${arg_${one}}' holds a ';', which "
                          "CMake takes for a list separator: it must be one value")
    endif()
  endforeach()
  foreach(one INPUT OUTPUT)
    if(arg_${one} MATCHES "[\\]")
      message(FATAL_ERROR "tavrelcod_add_lcd_header: ${one} '${arg_${one}}' holds a backslash, "
                          "which CMake's build rules take for a directory separator: use '/'")
    endif()
  endforeach()
  if(arg_DISPLAY AND NOT arg_DISPLAY MATCHES "^(cyrillic|a02|a00)$")
    message(FATAL_ERROR "tavrelcod_add_lcd_header: unknown DISPLAY '${arg_DISPLAY}' "
                        "(use cyrillic, a02 or a00)")
  endif()
  if(DEFINED arg_WIDTH AND NOT arg_WIDTH MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "tavrelcod_add_lcd_header: invalid WIDTH '${arg_WIDTH}' "
                        "(a whole number from 1 up)")
  endif()

  cmake_path(ABSOLUTE_PATH arg_INPUT BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE
             OUTPUT_VARIABLE input)
  if(arg_OUTPUT)
    set(output "${arg_OUTPUT}")
  else()
    cmake_path(GET input STEM output)
    set(output "${output}.h")
  endif()
  cmake_path(ABSOLUTE_PATH output BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" NORMALIZE)
  cmake_path(GET output PARENT_PATH output_dir)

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

  cmake_path(RELATIVE_PATH output BASE_DIRECTORY "${CMAKE_BINARY_DIR}" OUTPUT_VARIABLE shown)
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
