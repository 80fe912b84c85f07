# Build settings that the presets switch on as options, so that each flag is
# written once: the warnings, and the address and undefined-behaviour
# sanitizers. They apply to every target of this project and to nothing
# that a consumer builds against the installed package.
option(TAVRELCOD_WARNINGS "Compile with the project's warnings" OFF)
option(TAVRELCOD_SANITIZERS "Build under the address and undefined-behaviour sanitizers" OFF)

set(TAVRELCOD_WARNING_FLAGS -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow)
set(TAVRELCOD_SANITIZER_FLAGS
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
set(TAVRELCOD_SANITIZER_LINK_FLAGS -fsanitize=address,undefined)

if(TAVRELCOD_WARNINGS)
  add_compile_options(${TAVRELCOD_WARNING_FLAGS})
endif()
if(TAVRELCOD_SANITIZERS)
  add_compile_options(${TAVRELCOD_SANITIZER_FLAGS})
  add_link_options(${TAVRELCOD_SANITIZER_LINK_FLAGS})
endif()

# tavrelcod_include_folders(TARGET PUBLIC|PRIVATE|INTERFACE FOLDER...): lets
# TARGET (and, for PUBLIC, whatever links it) include the headers of the
# source tree's FOLDERs as "FOLDER/name.h", and no others: a folder of links
# in the build tree stands on the include path instead of the source root,
# so that the build keeps the layers apart (the library sees only itself,
# the tool never the window).
function(tavrelcod_include_folders target scope)
  set(root "${PROJECT_BINARY_DIR}/include/${target}")
  file(MAKE_DIRECTORY "${root}")
  foreach(folder IN LISTS ARGN)
    set(link "${root}/${folder}")
    get_filename_component(parent "${link}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    if(NOT IS_SYMLINK "${link}")
      file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${link}" SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} ${scope} "$<BUILD_INTERFACE:${root}>")
endfunction()

# tavrelcod_add_library(TARGET NAME name FOLDER folder SOURCES file...): a
# static library of the product, made of the FOLDER's SOURCES, that includes
# its own headers as "FOLDER/name.h" and is installed as tavrelcod::NAME,
# libtavrelcod_NAME.a, with its headers (bar the internal *_p.h) under
# <prefix>/include/tavrelcod/FOLDER/, where they include one another by
# paths relative to themselves, as in the tree.
function(tavrelcod_add_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "NAME;FOLDER" "SOURCES")
  add_library(${target} STATIC ${arg_SOURCES})
  add_library(tavrelcod::${arg_NAME} ALIAS ${target})
  tavrelcod_include_folders(${target} PUBLIC ${arg_FOLDER})
  target_include_directories(${target} PUBLIC "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>")
  target_compile_features(${target} PUBLIC cxx_std_20)
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${arg_NAME}
                                             OUTPUT_NAME tavrelcod_${arg_NAME})
  install(TARGETS ${target} EXPORT TAVRELcodTargets
    ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT Development)
  set(headers ${arg_SOURCES})
  list(FILTER headers INCLUDE REGEX "\\.h$")
  list(FILTER headers EXCLUDE REGEX "_p\\.h$")
  install(FILES ${headers}
    DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/tavrelcod/${arg_FOLDER}"
    COMPONENT Development)
endfunction()
