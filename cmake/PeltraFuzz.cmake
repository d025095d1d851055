# libFuzzer targets, built by clang in a project of their own (fuzz/) because
# the main build may use another compiler, and run for a fixed number of runs
# as ctest tests.

find_program(PELTRA_CLANGXX NAMES clang++ clang++-14)
find_program(PELTRA_CLANG NAMES clang clang-14)
if(NOT PELTRA_CLANGXX OR NOT PELTRA_CLANG)
  message(STATUS "clang not found: fuzz targets are not built")
  return()
endif()

include(ExternalProject)
set(PELTRA_FUZZ_BINARY_DIR ${CMAKE_BINARY_DIR}/fuzz)
set(_peltra_fuzz_args
  -DCMAKE_CXX_COMPILER=${PELTRA_CLANGXX}
  -DCMAKE_C_COMPILER=${PELTRA_CLANG}
  -DCMAKE_BUILD_TYPE=RelWithDebInfo
  -DPELTRA_SOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR})
if(PELTRA_CCACHE)
  list(APPEND _peltra_fuzz_args -DCMAKE_CXX_COMPILER_LAUNCHER=${PELTRA_CCACHE})
endif()
ExternalProject_Add(peltra_fuzz
  SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/fuzz
  BINARY_DIR ${PELTRA_FUZZ_BINARY_DIR}
  CMAKE_GENERATOR Ninja
  CMAKE_ARGS ${_peltra_fuzz_args}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${PELTRA_FUZZ_BINARY_DIR}/fuzz_frame_decoder)

# A short, repeatable run: fixed seed and number of runs, from the committed
# seeds; new inputs go to a scratch folder of the build, never to the sources.
add_test(NAME fuzz_frame_decoder
  COMMAND sh -c "rm -rf corpus_work && mkdir corpus_work && exec ./fuzz_frame_decoder -seed=1 -runs=200000 -max_len=4096 corpus_work \"$0\""
          ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/frame_decoder
  WORKING_DIRECTORY ${PELTRA_FUZZ_BINARY_DIR})
set_tests_properties(fuzz_frame_decoder PROPERTIES TIMEOUT 300
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
