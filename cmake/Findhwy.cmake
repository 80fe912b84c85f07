# Finds Highway, whose headers the conversion library's vector code is
# compiled with (its library is not linked), and defines hwy::hwy. Debian's
# libhwy-dev has a CMake package for the machine's own compiler; a cross
# build (Windows) finds none in its tool chain's root and takes the same
# headers, which serve every x86 target alike, through a folder of its own:
# /usr/include itself would put the machine's C library before mingw-w64's.
find_package(hwy CONFIG QUIET)
if(hwy_FOUND OR NOT CMAKE_CROSSCOMPILING)
  include(FindPackageHandleStandardArgs)
  find_package_handle_standard_args(hwy CONFIG_MODE)
  return()
endif()

find_path(hwy_INCLUDE_DIR hwy/highway.h PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
mark_as_advanced(hwy_INCLUDE_DIR)
if(hwy_INCLUDE_DIR)
  file(STRINGS "${hwy_INCLUDE_DIR}/hwy/highway.h" hwy_version_lines
       REGEX "^#define HWY_(MAJOR|MINOR|PATCH) ")
  set(hwy_version_parts "")
  foreach(line IN LISTS hwy_version_lines)
    string(REGEX MATCH "[0-9]+$" number "${line}")
    list(APPEND hwy_version_parts "${number}")
  endforeach()
  list(JOIN hwy_version_parts "." hwy_VERSION)
endif()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(hwy REQUIRED_VARS hwy_INCLUDE_DIR VERSION_VAR hwy_VERSION)
if(hwy_FOUND AND NOT TARGET hwy::hwy)
  set(hwy_headers "${PROJECT_BINARY_DIR}/include/highway")
  file(MAKE_DIRECTORY "${hwy_headers}")
  if(NOT IS_SYMLINK "${hwy_headers}/hwy")
    file(CREATE_LINK "${hwy_INCLUDE_DIR}/hwy" "${hwy_headers}/hwy" SYMBOLIC)
  endif()
  add_library(hwy::hwy INTERFACE IMPORTED)
  set_target_properties(hwy::hwy PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${hwy_headers}")
endif()
