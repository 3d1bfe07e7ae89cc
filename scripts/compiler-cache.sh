# Sourced by the build commands: compile through ccache, so that a second
# build of the same sources, in this clone or another one, only links.
# Paths are taken relative to the clone, and the build folder is not hashed,
# so two clones share their objects.
export CCACHE_BASEDIR="$repo"
export CCACHE_NOHASHDIR=1
export CMAKE_CXX_COMPILER_LAUNCHER=ccache
export CMAKE_C_COMPILER_LAUNCHER=ccache
