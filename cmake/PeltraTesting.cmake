# Tests keep line tables and function names (enough for a backtrace) but not the
# full description of every type and variable: each test source expands most of
# Qt Test's templates, and full debug information made the build folder large.
# They are optimised less than the client they drive: -O1 compiles a test
# source in about two thirds of the time -O2 takes.
function(peltra_test_debug_info target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Debug>:-g1> $<$<CONFIG:RelWithDebInfo>:-O1>)
endfunction()

# peltra_add_test(NAME <name> SOURCES <files...> [WEBENGINE] [DESKTOP] [DESKTOPS <desktops...>] [LIBS <libs...>]
#                 [TIMEOUT <s>] [ARGS <arguments...>] [SCENARIOS <test functions...>])
#
# Adds one Qt Test executable that links the client, and registers it with
# ctest. Every test runs headless in a temporary working directory of its own
# (see tests/support/TestMain.h); web-engine tests get software GL and no sandbox.
# A DESKTOP test runs instead on an X desktop of its own (a virtual X server
# with a window manager and a compositing manager, tests/support/on-desktop.sh)
# with the xcb platform. With DESKTOPS it is registered once per desktop
# named (PELTRA_DESKTOP of that script), as <name>_<desktop> with dashes made
# underscores, and not under its own name. With SCENARIOS a headless test is
# registered once per test function named, as <name>_<function>, each run in
# a process of its own (and not under its own name): the functions must pass
# alone, and ctest runs them side by side.
function(peltra_add_test)
  cmake_parse_arguments(T "WEBENGINE;DESKTOP" "NAME;TIMEOUT" "SOURCES;LIBS;ARGS;DESKTOPS;SCENARIOS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  math(EXPR T_TIMEOUT "${T_TIMEOUT} * ${PELTRA_TEST_TIME_FACTOR}")
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE peltra_client peltra_test_support Qt5::Test ${T_LIBS})
  peltra_target_defaults(${T_NAME})
  peltra_test_debug_info(${T_NAME})
  set(_webengine_env)
  if(T_WEBENGINE)
    set(_webengine_env "QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu" "QTWEBENGINE_DISABLE_SANDBOX=1")
    target_compile_definitions(${T_NAME} PRIVATE PELTRA_WEBENGINE_TEST)
  endif()
  if(T_DESKTOPS)
    set(_env "QT_QPA_PLATFORM=xcb" ${PELTRA_DESKTOP_SANITIZER_ENV} "PELTRA_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
             "PELTRA_BUILD_DIR=${PROJECT_BINARY_DIR}" ${PELTRA_SANITIZER_ENV} ${_webengine_env})
    foreach(_desktop IN LISTS T_DESKTOPS)
      string(REPLACE "-" "_" _suffix "${_desktop}")
      add_test(NAME ${T_NAME}_${_suffix} COMMAND ${PROJECT_SOURCE_DIR}/tests/support/on-desktop.sh
                                                 $<TARGET_FILE:${T_NAME}> ${T_ARGS})
      set_tests_properties(${T_NAME}_${_suffix} PROPERTIES ENVIRONMENT "${_env};PELTRA_DESKTOP=${_desktop}"
                                                           TIMEOUT ${T_TIMEOUT})
    endforeach()
    return()
  endif()
  if(T_DESKTOP)
    add_test(NAME ${T_NAME} COMMAND ${PROJECT_SOURCE_DIR}/tests/support/on-desktop.sh $<TARGET_FILE:${T_NAME}> ${T_ARGS})
    set(_platform "QT_QPA_PLATFORM=xcb" ${PELTRA_DESKTOP_SANITIZER_ENV})
  elseif(T_SCENARIOS)
    set(_tests)
    foreach(_scenario IN LISTS T_SCENARIOS)
      add_test(NAME ${T_NAME}_${_scenario} COMMAND ${T_NAME} ${T_ARGS} ${_scenario})
      list(APPEND _tests ${T_NAME}_${_scenario})
    endforeach()
    set(_platform "QT_QPA_PLATFORM=offscreen")
  else()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME} ${T_ARGS})
    set(_platform "QT_QPA_PLATFORM=offscreen")
  endif()
  if(NOT _tests)
    set(_tests ${T_NAME})
  endif()
  set(_env "${_platform}" "PELTRA_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
           "PELTRA_BUILD_DIR=${PROJECT_BINARY_DIR}" ${PELTRA_SANITIZER_ENV} ${_webengine_env})
  set_tests_properties(${_tests} PROPERTIES ENVIRONMENT "${_env}" TIMEOUT ${T_TIMEOUT})
endfunction()
