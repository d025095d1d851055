# The artwork: a small Qt program (src/resources/artwork/*.cxx) draws every
# ":/" picture of the client and the pictures the embedded server's world
# names, into ${CMAKE_BINARY_DIR}/artwork/, with the resource lists
# artwork.qrc (":/...") and world_artwork.qrc (":/world/...").
# - The client's pictures are kept in the source tree
#   (src/resources/artwork/app/ and artwork.qrc, compiled into the client as
#   the resource "artwork" like any other .qrc under src/).
#   scripts/draw-artwork.sh copies a new drawing there; tst_artwork fails
#   while the kept pictures differ from what the program draws.
# - The world's pictures are compiled from the build folder into the platform
#   library as "world_artwork".
# - The client's local animations (ui/flash/...) are copied from the build
#   folder into the skin folder beside the client (peltra_runtime_files).

set(PELTRA_ARTWORK_DIR ${CMAKE_BINARY_DIR}/artwork)
file(GLOB PELTRA_ARTWORK_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/resources/artwork/*.cxx)
file(GLOB PELTRA_ARTWORK_HEADERS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/resources/artwork/*.hxx)
add_executable(peltra_artwork ${PELTRA_ARTWORK_SOURCES} ${PELTRA_ARTWORK_HEADERS})
set_source_files_properties(${PELTRA_ARTWORK_HEADERS} PROPERTIES HEADER_FILE_ONLY ON)
target_link_libraries(peltra_artwork PRIVATE Qt5::Gui PkgConfig::FFMPEG)
set_target_properties(peltra_artwork PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)

# The world pictures follow the tables and world files that name them.
file(GLOB_RECURSE _peltra_artwork_world_inputs CONFIGURE_DEPENDS ${PELTRA_WORLD_DIR}/*.json)
add_custom_command(
  OUTPUT ${PELTRA_ARTWORK_DIR}/artwork.qrc ${PELTRA_ARTWORK_DIR}/world_artwork.qrc
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${PELTRA_ARTWORK_DIR}/app ${PELTRA_ARTWORK_DIR}/world ${PELTRA_ARTWORK_DIR}/ui
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${PELTRA_SANITIZER_ENV} $<TARGET_FILE:peltra_artwork> ${PELTRA_ARTWORK_DIR}
          ${PELTRA_WORLD_DIR}
  DEPENDS peltra_artwork ${_peltra_artwork_world_inputs}
  COMMENT "Drawing the artwork"
  VERBATIM)

foreach(_name world_artwork)
  add_custom_command(
    OUTPUT ${PELTRA_ARTWORK_DIR}/qrc_${_name}.cpp
    COMMAND Qt5::rcc --name ${_name} --output ${PELTRA_ARTWORK_DIR}/qrc_${_name}.cpp ${PELTRA_ARTWORK_DIR}/${_name}.qrc
    DEPENDS ${PELTRA_ARTWORK_DIR}/${_name}.qrc Qt5::rcc
    COMMENT "Compiling the resource ${_name}"
    VERBATIM)
  set_source_files_properties(${PELTRA_ARTWORK_DIR}/qrc_${_name}.cpp PROPERTIES
    GENERATED ON SKIP_AUTOGEN ON SKIP_PRECOMPILE_HEADERS ON)
endforeach()
# Q_INIT_RESOURCE(world_artwork) in the local server names this one.
set(PELTRA_WORLD_ARTWORK_CPP ${PELTRA_ARTWORK_DIR}/qrc_world_artwork.cpp)

add_custom_target(peltra_artwork_drawn DEPENDS ${PELTRA_ARTWORK_DIR}/artwork.qrc)
