# Shared by the scripts: the repository root and a configure-and-build step.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
# ccache (when installed) shares objects between clones: paths below the root count as relative,
# and the build folder does not enter the hash (debug info then names the first clone's folder).
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
# The tests' precompiled headers are cached too.
export CCACHE_SLOPPINESS=pch_defines,time_macros

# build <dir> [cmake options...]: configures (once) and builds everything in <dir>; with
# BUILD_TARGET set, only that target.
build() {
  local dir=$1; shift
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs" ${BUILD_TARGET:+--target "$BUILD_TARGET"}
}
