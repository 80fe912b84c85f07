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
