# Compiler cache, linker and warning settings shared by every target.

find_program(PELTRA_CCACHE ccache)
if(PELTRA_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${PELTRA_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${PELTRA_CCACHE})
endif()

find_program(PELTRA_MOLD mold)
if(PELTRA_MOLD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_link_options(-fuse-ld=mold)
endif()

# Precompiled headers and ccache only agree when ccache is told to trust the PCH.
# test.sh and run.sh set CCACHE_SLOPPINESS for that; the flag below keeps the PCH
# free of time stamps so that a fresh clone reuses the cache.
set(PELTRA_PCH_HEADER ${CMAKE_CURRENT_LIST_DIR}/peltra_pch.h)

function(peltra_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(PELTRA_CCACHE)
    target_compile_options(${target} PRIVATE -fpch-preprocess)
  endif()
  target_compile_definitions(${target} PRIVATE QT_MESSAGELOGCONTEXT)
  # One precompiled header of the Qt headers, built once by peltra_pch and
  # reused by every other target.
  if(target STREQUAL "peltra_pch")
    target_precompile_headers(${target} PRIVATE ${PELTRA_PCH_HEADER})
  else()
    target_precompile_headers(${target} REUSE_FROM peltra_pch)
  endif()
endfunction()
