# Every third-party package the client links, gathered in one interface target.

find_package(Qt5 5.15 REQUIRED COMPONENTS
  Core Gui Widgets Network Multimedia WebEngineWidgets WebChannel Quick Test
  Concurrent WebSockets Sql)
find_package(PkgConfig REQUIRED)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET
  libavformat libavcodec libavutil libswscale libswresample)
pkg_check_modules(JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
pkg_check_modules(PULSE REQUIRED IMPORTED_TARGET libpulse)
find_package(ZLIB REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(Threads REQUIRED)

# FFmpeg is loaded on its first use (src/platform/rutility/FFmpegLibrary.h):
# the client compiles against its headers and does not link it, so that its
# codecs and their libraries stay out of the program's start.
add_library(peltra_ffmpeg_headers INTERFACE)
get_target_property(_ffmpeg_includes PkgConfig::FFMPEG INTERFACE_INCLUDE_DIRECTORIES)
if(_ffmpeg_includes)
  target_include_directories(peltra_ffmpeg_headers INTERFACE ${_ffmpeg_includes})
endif()

# The sound server's client library is loaded on its first use too
# (src/platform/os/SoundServer.cpp): its headers only.
add_library(peltra_pulse_headers INTERFACE)
get_target_property(_pulse_includes PkgConfig::PULSE INTERFACE_INCLUDE_DIRECTORIES)
if(_pulse_includes)
  target_include_directories(peltra_pulse_headers INTERFACE ${_pulse_includes})
endif()

add_library(peltra_deps INTERFACE)
target_link_libraries(peltra_deps INTERFACE
  Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Network Qt5::Multimedia
  Qt5::WebEngineWidgets Qt5::WebChannel Qt5::Quick Qt5::Concurrent
  Qt5::WebSockets Qt5::Sql
  peltra_ffmpeg_headers peltra_pulse_headers PkgConfig::JSONCPP PkgConfig::MINIZIP PkgConfig::QRENCODE
  ZLIB::ZLIB OpenSSL::Crypto Threads::Threads)

# Qt Test stamps the absolute build folder into every test's compile line, which
# defeats ccache between clones in different folders; no test uses QFINDTESTDATA.
get_target_property(_qt_test_defs Qt5::Test INTERFACE_COMPILE_DEFINITIONS)
if(_qt_test_defs)
  list(FILTER _qt_test_defs EXCLUDE REGEX "^QT_TESTCASE_BUILDDIR=")
  set_target_properties(Qt5::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${_qt_test_defs}")
endif()
