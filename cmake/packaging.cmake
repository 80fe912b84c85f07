# A Debian package of what `cmake --install` puts in place: the window, its
# desktop entry, AppStream metainfo and icons, the command-line tool, the
# manual pages and the shell completion, with the copyright file and the
# changelog that Debian asks of every package.
#   cmake --workflow --preset package    gives build/ci/tavrelcod_1.0.0_amd64.deb

set(TAVRELCOD_MAINTAINER "The TAVRELcod authors <maintainers@tavrelcod.org>")
# Debian names the documentation folder after the package.
set(package_doc_dir "${CMAKE_INSTALL_DATADIR}/doc/tavrelcod")
set(package_dir "${PROJECT_BINARY_DIR}/packaging")

# The copyright file in Debian's machine-readable form, with the licence's
# terms taken from LICENSE, laid out as a control-file field: each line
# indented by one space, an empty one written as a full stop.
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" license)
string(FIND "${license}" "Permission is hereby granted" terms_start)
string(SUBSTRING "${license}" ${terms_start} -1 license_terms)
string(STRIP "${license_terms}" license_terms)
string(REPLACE "\n\n" "\n.\n" license_terms "${license_terms}")
string(REPLACE "\n" "\n " TAVRELCOD_LICENSE_TEXT " ${license_terms}")
configure_file("${PROJECT_SOURCE_DIR}/packaging/copyright.in" "${package_dir}/copyright" @ONLY)

# The changelog, compressed as Debian installs it: gzip -9, and no name or
# time in the header, so that the same file gives the same bytes.
find_program(TAVRELCOD_GZIP gzip REQUIRED)
configure_file("${PROJECT_SOURCE_DIR}/packaging/changelog" "${package_dir}/changelog" COPYONLY)
add_custom_command(
  OUTPUT "${package_dir}/changelog.gz"
  COMMAND "${TAVRELCOD_GZIP}" -9nkf changelog
  DEPENDS "${package_dir}/changelog"
  WORKING_DIRECTORY "${package_dir}"
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(tavrelcod_changelog ALL DEPENDS "${package_dir}/changelog.gz")
install(FILES "${package_dir}/copyright" "${package_dir}/changelog.gz"
        DESTINATION "${package_doc_dir}")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/lintian-overrides"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides" RENAME tavrelcod)

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "tavrelcod")
set(CPACK_PACKAGE_VENDOR "The TAVRELcod authors")
set(CPACK_PACKAGE_CONTACT "${TAVRELCOD_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION [=[
TAVRELcod turns a line of Russian text into the byte codes that a character
LCD module shows it with: the 16x2 and 20x4 kind, with an HD44780-compatible
controller and the Cyrillic character generator. Such a display speaks
neither Unicode nor Windows-1251, and the letters that look like Latin ones
use the Latin codes.

This package holds the window, which gives a line's codes ready to paste
into C firmware and its length, and tavrelcod-cli, which gives the same
codes in scripts and builds as lists, hexadecimal, C arrays, C strings or
whole C headers, and warns about what the display will show differently.]=])
set(CPACK_DEBIAN_PACKAGE_SECTION "electronics")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, fonts-dejavu-core, qt6-translations-l10n")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
# The programs and their files; the library, its headers and the CMake
# package (the Development component) are for developers, not this package.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
# The debugging symbols stay in the build; the package's programs carry none.
set(CPACK_STRIP_FILES ON)
include(CPack)
