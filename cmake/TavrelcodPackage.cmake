# The CMake package that `cmake --install` puts in place, so that another
# project's find_package(TAVRELcod) finds the library, the firmware header,
# the tool and tavrelcod_add_lcd_header().
include(CMakePackageConfigHelpers)

set(TAVRELCOD_PACKAGE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/TAVRELcod")
configure_package_config_file(
  "${PROJECT_SOURCE_DIR}/cmake/TAVRELcodConfig.cmake.in"
  "${PROJECT_BINARY_DIR}/TAVRELcodConfig.cmake"
  INSTALL_DESTINATION "${TAVRELCOD_PACKAGE_DIR}")
write_basic_package_version_file(
  "${PROJECT_BINARY_DIR}/TAVRELcodConfigVersion.cmake"
  COMPATIBILITY SameMajorVersion)

install(EXPORT TAVRELcodTargets
  NAMESPACE tavrelcod::
  DESTINATION "${TAVRELCOD_PACKAGE_DIR}"
  COMPONENT Development)
install(FILES
  "${PROJECT_BINARY_DIR}/TAVRELcodConfig.cmake"
  "${PROJECT_BINARY_DIR}/TAVRELcodConfigVersion.cmake"
  "${PROJECT_SOURCE_DIR}/cmake/TAVRELcodLcdHeader.cmake"
  "${PROJECT_SOURCE_DIR}/cmake/Findutf8proc.cmake"
  DESTINATION "${TAVRELCOD_PACKAGE_DIR}"
  COMPONENT Development)
