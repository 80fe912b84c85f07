# Finds utf8proc, the Unicode library that the conversion library composes
# with, and defines the imported target utf8proc::utf8proc. Debian's
# libutf8proc-dev has a pkg-config file and no CMake package, so the file is
# asked first and the usual places searched after it.
#
# With TAVRELCOD_UTF8PROC_FROM_SOURCE on, utf8proc is built instead from the
# C source of the machine's Debian package (scripts/fetch-utf8proc-source.sh),
# for tool chains that have no Debian library to link: WebAssembly, Windows.
option(TAVRELCOD_UTF8PROC_FROM_SOURCE
  "Build utf8proc from its Debian source package instead of linking the machine's" OFF)
if(TAVRELCOD_UTF8PROC_FROM_SOURCE)
  if(NOT TARGET utf8proc::utf8proc)
    enable_language(C)
    execute_process(
      COMMAND "${CMAKE_CURRENT_LIST_DIR}/../scripts/fetch-utf8proc-source.sh"
              "${CMAKE_CURRENT_LIST_DIR}/../build/third-party"
      OUTPUT_VARIABLE utf8proc_SOURCE_DIR
      OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE utf8proc_fetch_status)
    if(NOT utf8proc_fetch_status EQUAL 0)
      message(FATAL_ERROR "utf8proc's source could not be fetched (see above)")
    endif()
    file(STRINGS "${utf8proc_SOURCE_DIR}/utf8proc.h" utf8proc_version_lines
      REGEX "^#define UTF8PROC_VERSION_(MAJOR|MINOR|PATCH) ")
    foreach(line IN LISTS utf8proc_version_lines)
      string(REGEX MATCH "[0-9]+$" number "${line}")
      list(APPEND utf8proc_version_parts "${number}")
    endforeach()
    list(JOIN utf8proc_version_parts "." utf8proc_VERSION)
    # utf8proc_data.c is included by utf8proc.c, not compiled on its own.
    add_library(tavrelcod_utf8proc STATIC "${utf8proc_SOURCE_DIR}/utf8proc.c")
    target_compile_definitions(tavrelcod_utf8proc PUBLIC UTF8PROC_STATIC)
    target_include_directories(tavrelcod_utf8proc SYSTEM PUBLIC
      "$<BUILD_INTERFACE:${utf8proc_SOURCE_DIR}>")
    set_target_properties(tavrelcod_utf8proc PROPERTIES C_STANDARD 99)
    add_library(utf8proc::utf8proc ALIAS tavrelcod_utf8proc)
    # A static conversion library leaves utf8proc to whatever links it, so
    # the installed package carries this build of it along.
    install(TARGETS tavrelcod_utf8proc EXPORT TAVRELcodTargets
      ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT Development)
  endif()
  set(utf8proc_FOUND TRUE)
  return()
endif()

find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(PC_utf8proc QUIET libutf8proc)
endif()
find_path(utf8proc_INCLUDE_DIR utf8proc.h HINTS ${PC_utf8proc_INCLUDE_DIRS})
find_library(utf8proc_LIBRARY NAMES utf8proc HINTS ${PC_utf8proc_LIBRARY_DIRS})
mark_as_advanced(utf8proc_INCLUDE_DIR utf8proc_LIBRARY)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(utf8proc
  REQUIRED_VARS utf8proc_LIBRARY utf8proc_INCLUDE_DIR
  VERSION_VAR PC_utf8proc_VERSION)

if(utf8proc_FOUND AND NOT TARGET utf8proc::utf8proc)
  add_library(utf8proc::utf8proc UNKNOWN IMPORTED)
  set_target_properties(utf8proc::utf8proc PROPERTIES
    IMPORTED_LOCATION "${utf8proc_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${utf8proc_INCLUDE_DIR}")
endif()
