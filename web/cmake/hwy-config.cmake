# Highway for the WebAssembly build: Debian's headers alone (the library
# uses no part of Highway's shared library), seen through a folder that
# holds nothing but them, so that the host's /usr/include never stands on
# emscripten's include path. They are system headers there, as on the host,
# so that the project's warnings leave them alone.
set(hwy_include "${CMAKE_BINARY_DIR}/include/hwy_headers")
file(MAKE_DIRECTORY "${hwy_include}")
if(NOT IS_SYMLINK "${hwy_include}/hwy")
  file(CREATE_LINK /usr/include/hwy "${hwy_include}/hwy" SYMBOLIC)
endif()
include_directories(SYSTEM "${hwy_include}")
if(NOT TARGET hwy::hwy)
  add_library(hwy::hwy INTERFACE IMPORTED)
endif()
set(hwy_FOUND TRUE)
