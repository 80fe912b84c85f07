# Draws the pictures of README.md with the built tool: one screen of two real
# lines on each character generator, and the three code charts.
#   cmake -DCLI=path/to/tavrelcod-cli -DDOCS=path/to/docs -P make_pictures.cmake
# (cmake --build --preset dev --target pictures)

set(lines "Температура 25°C" "Влажность 40%")
foreach(display cyrillic a02 a00)
  execute_process(
    COMMAND "${CLI}" --display ${display} -f svg -o "${DOCS}/screen_${display}.svg" ${lines}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "tavrelcod-cli could not draw the screen on ${display}")
  endif()
  execute_process(
    COMMAND "${CLI}" --chart ${display} -f svg -o "${DOCS}/chart_${display}.svg"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "tavrelcod-cli could not draw the chart of ${display}")
  endif()
endforeach()
