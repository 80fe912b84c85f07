# The Windows zip: tavrelcod-<version>-windows-x86_64.zip holds one folder
# of that name with the tool, its manual as HTML (Windows has no man), the
# README and the licence. The .exe is linked statically and needs no DLL
# beside it.
#   cmake --build --preset windows --target windows_zip
set(zip_name "tavrelcod-${PROJECT_VERSION}-windows-x86_64")
set(zip_dir "${PROJECT_BINARY_DIR}/zip/${zip_name}")
set(zip_file "${PROJECT_BINARY_DIR}/${zip_name}.zip")
set(manual "${PROJECT_BINARY_DIR}/man/tavrelcod-cli.html")
file(MAKE_DIRECTORY "${zip_dir}")

add_custom_command(
  OUTPUT "${zip_file}"
  COMMAND "${CMAKE_COMMAND}" -E copy "$<TARGET_FILE:tavrelcod-cli>" "${zip_dir}/tavrelcod-cli.exe"
  # Without its symbols, which the build keeps: a third of its size.
  COMMAND "${CMAKE_STRIP}" "${zip_dir}/tavrelcod-cli.exe"
  COMMAND "${CMAKE_COMMAND}" -E copy "${manual}" "${zip_dir}/tavrelcod-cli.html"
  COMMAND "${CMAKE_COMMAND}" -E copy "${PROJECT_SOURCE_DIR}/README.md" "${zip_dir}/README.md"
  COMMAND "${CMAKE_COMMAND}" -E copy "${PROJECT_SOURCE_DIR}/LICENSE" "${zip_dir}/LICENSE.txt"
  COMMAND "${CMAKE_COMMAND}" -E rm -f "${zip_file}"
  # Fixed times, so that the same files give the same zip.
  COMMAND "${CMAKE_COMMAND}" -E tar cf "${zip_file}" --format=zip --mtime=2000-01-01 --
          "${zip_name}/tavrelcod-cli.exe" "${zip_name}/tavrelcod-cli.html"
          "${zip_name}/README.md" "${zip_name}/LICENSE.txt"
  WORKING_DIRECTORY "${PROJECT_BINARY_DIR}/zip"
  DEPENDS tavrelcod-cli tavrelcod_manual_html "${manual}" "${PROJECT_SOURCE_DIR}/README.md"
          "${PROJECT_SOURCE_DIR}/LICENSE"
  COMMENT "Packing ${zip_name}.zip"
  VERBATIM)
add_custom_target(windows_zip ALL DEPENDS "${zip_file}")
