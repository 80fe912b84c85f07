# The hardening that Debian gives its own packages (dpkg-buildflags with
# hardening=+all), for the code that is installed, in conversion/, ui/ and
# cli/: position-independent executables, a stack protector, a read-only
# relocation table bound at start (BIND_NOW), and the fortified variants of
# the C library's string and memory functions. Tests and benchmarks are left
# as they are: they ship nowhere, and once fortified, g++ 12 reports
# out-of-bounds accesses that are none in the standard library's code that
# they inline (Google Benchmark's counters, for one).
option(TAVRELCOD_HARDENING "Build the installed programs with the hardening flags of Debian packages" ON)
if(NOT TAVRELCOD_HARDENING OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  return()
endif()

include(CheckPIESupported)
check_pie_supported()

set(hardening_compile_options -fstack-protector-strong -fstack-clash-protection -Wformat
                              -Werror=format-security)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86)$")
  list(APPEND hardening_compile_options -fcf-protection)
endif()
# The fortified functions need the optimizer, which a debug build lacks; and
# under the sanitizers they would stand between the sanitizers and the calls
# those check more closely. Some compilers define the macro already.
if(NOT TAVRELCOD_SANITIZERS AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
  list(APPEND hardening_compile_options
       "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
endif()

get_property(added_dirs DIRECTORY PROPERTY SUBDIRECTORIES)
foreach(dir IN ITEMS conversion ui cli)
  if(NOT "${PROJECT_SOURCE_DIR}/${dir}" IN_LIST added_dirs)
    continue()  # the window, without Qt
  endif()
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
      target_compile_options(${target} PRIVATE ${hardening_compile_options})
    endif()
    if(type STREQUAL "EXECUTABLE")
      target_link_options(${target} PRIVATE LINKER:-z,relro LINKER:-z,now)
    endif()
  endforeach()
endforeach()
