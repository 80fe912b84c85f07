# The project's version has its entry at the top of the Debian changelog and
# of the AppStream releases, so that a new version cannot ship with the last
# one's notes.
#   cmake -DVERSION=1.0.0 -DCHANGELOG=... -DMETAINFO=... -P release_notes_test.cmake
file(STRINGS "${CHANGELOG}" first_line LIMIT_COUNT 1)
if(NOT first_line MATCHES "^tavrelcod \\(([^)]+)\\) ")
  message(FATAL_ERROR "${CHANGELOG} does not start with an entry: ${first_line}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "${CHANGELOG}'s latest entry is ${CMAKE_MATCH_1}; the project is ${VERSION}")
endif()

file(READ "${METAINFO}" metainfo)
if(NOT metainfo MATCHES "<releases>[ \t\r\n]*<release version=\"([^\"]+)\"")
  message(FATAL_ERROR "${METAINFO} lists no release")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "${METAINFO}'s latest release is ${CMAKE_MATCH_1}; the project is ${VERSION}")
endif()
message(STATUS "the changelog and the metainfo both start with ${VERSION}")
