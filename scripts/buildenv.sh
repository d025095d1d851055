# Sourced by test.sh and run.sh: where the build goes and how ccache is set up
# so that a fresh clone in another folder still hits the cache.
root=$(pwd)
export PELTRA_BUILD_DIR="${PELTRA_BUILD_DIR:-$root/build}"
export CCACHE_BASEDIR="$root"
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime,locale"
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
export CCACHE_COMPILERCHECK=content
# Every compile reads the precompiled header (about 300 MB): the inode cache
# lets ccache hash it once per build instead of once per source file.
export CCACHE_INODECACHE="${CCACHE_INODECACHE:-1}"
