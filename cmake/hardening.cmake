# The hardening that Debian gives its own packages (dpkg-buildflags with
# hardening=+all), for the code that is installed, in conversion/, pictures/,
# ui/ and cli/: position-independent executables, a stack protector, a
# read-only relocation table bound at start (BIND_NOW), and the fortified
# variants of the C library's string and memory functions. Tests and benchmarks are left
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

if(WIN32)
  # A PE image has no ELF relocation table to make read-only; its
  # counterparts are a randomised base anywhere in 64-bit space and data
  # that cannot run (the linker's defaults since binutils 2.36, said
  # outright). The stack protector's library is linked in with the rest
  # (-static), and Windows probes each page of a large stack frame itself.
  list(REMOVE_ITEM hardening_compile_options -fstack-clash-protection)
  set(hardening_link_options LINKER:--dynamicbase LINKER:--high-entropy-va LINKER:--nxcompat)
else()
  set(hardening_link_options LINKER:-z,relro LINKER:-z,now)
endif()

get_property(added_dirs DIRECTORY PROPERTY SUBDIRECTORIES)
foreach(dir IN ITEMS conversion pictures ui cli)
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
      target_link_options(${target} PRIVATE ${hardening_link_options})
    endif()
    if(WIN32 AND type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
      # mingw-w64 keeps the stack protector's and the fortified functions'
      # code in libssp, which whatever links the code must link too.
      target_link_options(${target} INTERFACE -fstack-protector-strong)
      target_link_options(${target} PRIVATE -fstack-protector-strong)
    endif()
  endforeach()
endforeach()
