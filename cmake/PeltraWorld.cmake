# The embedded server's world (src/resources/world/**) becomes the resource
# ":/world/..." of the platform library. The resource list is generated from a
# glob, so a file added under the folder is picked up at the next build.

set(PELTRA_WORLD_DIR ${CMAKE_CURRENT_SOURCE_DIR}/src/resources/world)
file(GLOB_RECURSE PELTRA_WORLD_FILES CONFIGURE_DEPENDS ${PELTRA_WORLD_DIR}/*)
list(SORT PELTRA_WORLD_FILES)
set(_peltra_world_qrc "<RCC>\n  <qresource prefix=\"/world\">\n")
foreach(_file ${PELTRA_WORLD_FILES})
  file(RELATIVE_PATH _rel ${PELTRA_WORLD_DIR} ${_file})
  string(APPEND _peltra_world_qrc "    <file alias=\"${_rel}\">${_file}</file>\n")
endforeach()
string(APPEND _peltra_world_qrc "  </qresource>\n</RCC>\n")
# Q_INIT_RESOURCE(peltra_world) in the local server names this file.
set(PELTRA_WORLD_QRC ${CMAKE_BINARY_DIR}/peltra_world.qrc)
file(CONFIGURE OUTPUT ${PELTRA_WORLD_QRC} CONTENT "${_peltra_world_qrc}")
