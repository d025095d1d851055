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
  BUILD_BYPRODUCTS ${PELTRA_FUZZ_BINARY_DIR}/fuzz_frame_decoder ${PELTRA_FUZZ_BINARY_DIR}/fuzz_config_loader
                   ${PELTRA_FUZZ_BINARY_DIR}/fuzz_table_loader ${PELTRA_FUZZ_BINARY_DIR}/fuzz_http_request
                   ${PELTRA_FUZZ_BINARY_DIR}/fuzz_im_message ${PELTRA_FUZZ_BINARY_DIR}/fuzz_text_codec)

# A short, repeatable run: fixed seed and number of runs, from the committed
# seeds; new inputs go to a scratch folder of the build, never to the sources.
# Targets that read through files get fewer runs for the same time. Targets
# that parse JSON unwind fully on allocation, so that the suppression of Qt's
# own JSON reader leak (fuzz/lsan.supp) can see the frame it names.
function(peltra_add_fuzz_test name corpus runs)
  set(_asan detect_leaks=1)
  if(ARGN STREQUAL "JSON")
    string(APPEND _asan :fast_unwind_on_malloc=0)
  endif()
  add_test(NAME ${name}
    COMMAND sh -c "rm -rf corpus_${name} && mkdir corpus_${name} && exec ./${name} -seed=1 -runs=${runs} -max_len=4096 corpus_${name} \"$0\""
            ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${corpus}
    WORKING_DIRECTORY ${PELTRA_FUZZ_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300
    ENVIRONMENT "ASAN_OPTIONS=${_asan};LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/fuzz/lsan.supp;UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1;QT_QPA_PLATFORM=offscreen")
endfunction()

peltra_add_fuzz_test(fuzz_frame_decoder frame_decoder 200000)
peltra_add_fuzz_test(fuzz_config_loader config_loader 5000 JSON)
peltra_add_fuzz_test(fuzz_table_loader table_loader 500 JSON)
peltra_add_fuzz_test(fuzz_http_request http_request 200000)
peltra_add_fuzz_test(fuzz_im_message im_message 100000)
peltra_add_fuzz_test(fuzz_text_codec text_codec 100000)
