# Compiler cache, linker and warning settings shared by every target.

find_program(PELTRA_CCACHE ccache)
if(PELTRA_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${PELTRA_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${PELTRA_CCACHE})
endif()

# Debug information stays in one .dwo file per object instead of being copied
# into every executable that links the client (each test links all of it).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<CONFIG:RelWithDebInfo,Debug>:-gsplit-dwarf>)
endif()

# PELTRA_SANITIZE=ON builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer (and the float-to-integer overflow check where the
# compiler has it outside "undefined"). Tests then run with the options in
# PELTRA_SANITIZER_ENV (see PeltraTesting.cmake).
option(PELTRA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(PELTRA_SANITIZE)
  include(CheckCXXSourceCompiles)
  set(_peltra_sanitizers address,undefined)
  set(CMAKE_REQUIRED_FLAGS -fsanitize=float-cast-overflow)
  set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=float-cast-overflow)
  check_cxx_source_compiles("int main() { return 0; }" PELTRA_HAVE_FLOAT_CAST_OVERFLOW)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(PELTRA_HAVE_FLOAT_CAST_OVERFLOW)
    string(APPEND _peltra_sanitizers ",float-cast-overflow")
  endif()
  add_compile_options(-fsanitize=${_peltra_sanitizers} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${_peltra_sanitizers})
  # The run-time options the tests get, leak reports included.
  set(PELTRA_ASAN_OPTIONS "detect_leaks=1" CACHE STRING "ASAN_OPTIONS of the tests")
  set(PELTRA_UBSAN_OPTIONS "print_stacktrace=1:halt_on_error=1" CACHE STRING "UBSAN_OPTIONS of the tests")
  # Leaks that start inside system libraries are suppressed by
  # cmake/sanitizer/lsan.supp (each entry says why), never our own code. The
  # system libraries keep no frame pointers, so with the default fast
  # unwinding a report's stack ends inside the library that allocated, where
  # the suppression finds it. (Full unwinding on every allocation makes the
  # suite too slow for its timeouts.)
  set(_peltra_lsan_options "suppressions=${CMAKE_CURRENT_LIST_DIR}/sanitizer/lsan.supp")
  # The client runs about three times slower: ctest's time-outs and the waits
  # of the tests that walk the real windows (tests/support/ScaledWaits.h) are
  # three times as long.
  set(PELTRA_TEST_TIME_FACTOR 3)
  set(PELTRA_SANITIZER_ENV "ASAN_OPTIONS=${PELTRA_ASAN_OPTIONS}" "UBSAN_OPTIONS=${PELTRA_UBSAN_OPTIONS}"
      "LSAN_OPTIONS=${_peltra_lsan_options}" "PELTRA_TEST_TIME_FACTOR=${PELTRA_TEST_TIME_FACTOR}")
  # On an X desktop the web engine opens a GL context through Qt's GLX
  # integration, which loads Mesa's software driver; the driver keeps 128
  # bytes it never frees and is unloaded before the leak check, so its frames
  # have no library name a suppression could match. The desktop tests of this
  # build run without the X GL integration (the web engine draws in software,
  # as it does headless).
  set(PELTRA_DESKTOP_SANITIZER_ENV "QT_XCB_GL_INTEGRATION=none")
else()
  set(PELTRA_TEST_TIME_FACTOR 1)
endif()

find_program(PELTRA_MOLD mold)
if(PELTRA_MOLD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_link_options(-fuse-ld=mold)
endif()

# A precompiled header of the Qt headers is off by default (PELTRA_PCH=ON brings
# it back). Measured on 19 sources of the client, each compiled both ways one
# after the other on the same core, the compiles took 220 CPU-seconds with it
# and 132 without: with debug information the header weighs 290 MB, and mapping
# it into every compile costs more than the parsing it saves, most of all for
# the many small sources. With it, precompiled headers and ccache only agree
# when ccache is told to trust them (test.sh and run.sh set CCACHE_SLOPPINESS
# for that, and -fpch-preprocess keeps the header free of time stamps).
option(PELTRA_PCH "Compile every target with one precompiled header of the Qt headers" OFF)
set(PELTRA_PCH_HEADER ${CMAKE_CURRENT_LIST_DIR}/peltra_pch.h)

# The two big libraries compile as unity builds: each batch of sources is one
# compile, so the Qt headers are parsed once per batch instead of once per
# source, which is where most of a cold build's time went. PELTRA_UNITY=OFF
# compiles every source alone (what an editor's compile database expects).
option(PELTRA_UNITY "Compile the client and platform libraries in unity batches" ON)
set(PELTRA_UNITY_BATCH 16 CACHE STRING "Sources per unity batch")

# Every source of the two libraries joins a batch: no two of a library define
# the same file-local name (scripts/check-file-locals.py, run by ./test.sh,
# fails on the first that does).
function(peltra_unity_build target)
  if(NOT PELTRA_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${PELTRA_UNITY_BATCH})
endfunction()

function(peltra_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  target_compile_definitions(${target} PRIVATE QT_MESSAGELOGCONTEXT)
  if(NOT PELTRA_PCH)
    return()
  endif()
  if(PELTRA_CCACHE)
    target_compile_options(${target} PRIVATE -fpch-preprocess)
  endif()
  # One precompiled header, built once by peltra_pch and reused by every other target.
  if(target STREQUAL "peltra_pch")
    target_precompile_headers(${target} PRIVATE ${PELTRA_PCH_HEADER})
  else()
    target_precompile_headers(${target} REUSE_FROM peltra_pch)
  endif()
endfunction()
