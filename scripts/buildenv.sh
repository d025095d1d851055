# Sourced by test.sh and run.sh: where the build goes and how ccache is set up
# so that a fresh clone in another folder still hits the cache.
root=$(pwd)
export PELTRA_BUILD_DIR="${PELTRA_BUILD_DIR:-$root/build}"
export CCACHE_BASEDIR="$root"
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime,locale"
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
export CCACHE_COMPILERCHECK=content
# The inode cache lets ccache hash each header once per build instead of once
# per source file; with the precompiled header on (PELTRA_PCH=ON, about 300 MB
# read by every compile) it is what keeps a cache hit under a second.
export CCACHE_INODECACHE="${CCACHE_INODECACHE:-1}"
