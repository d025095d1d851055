# Every header under src/ compiles on its own: one generated translation unit
# per header includes it (twice, which also checks its include guard), built
# into an object library that is part of the default build.
#
# These units do not use the precompiled header, which would supply the Qt
# headers a header forgot to include. They are compiled without optimisation or
# debug information, and ccache keeps them across builds, so only a changed
# header (or one whose includes changed) costs a compile.

option(PELTRA_CHECK_HEADERS "Check that every header under src/ compiles on its own" ON)
if(NOT PELTRA_CHECK_HEADERS)
  return()
endif()

set(_peltra_src ${CMAKE_CURRENT_SOURCE_DIR}/src)
file(GLOB_RECURSE _peltra_headers CONFIGURE_DEPENDS ${_peltra_src}/*.h)
list(SORT _peltra_headers)
set(_peltra_header_units)
foreach(_header ${_peltra_headers})
  file(RELATIVE_PATH _rel ${_peltra_src} ${_header})
  set(_unit ${CMAKE_BINARY_DIR}/header_check/${_rel}.cpp)
  file(CONFIGURE OUTPUT ${_unit} CONTENT "#include \"${_rel}\"\n#include \"${_rel}\"\n")
  list(APPEND _peltra_header_units ${_unit})
endforeach()

add_library(peltra_header_check OBJECT ${_peltra_header_units})
target_include_directories(peltra_header_check PRIVATE
  ${_peltra_src} ${_peltra_src}/platform ${_peltra_src}/platform/promise)
target_link_libraries(peltra_header_check PRIVATE peltra_deps Qt5::Test)
target_compile_definitions(peltra_header_check PRIVATE QT_MESSAGELOGCONTEXT)
target_compile_options(peltra_header_check PRIVATE -Wall -Wextra -O0 -g0)
set_target_properties(peltra_header_check PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
