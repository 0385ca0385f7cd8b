# Shared by the scripts: repository root, build folder, configure and build.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD_DIR="${KORVAN_BUILD_DIR:-$ROOT/build}"

# The parallelism of builds and test runs: KORVAN_JOBS, else CMAKE_BUILD_PARALLEL_LEVEL, else
# one job per processor.
korvan_jobs() {
    echo "${KORVAN_JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}"
}

korvan_build() {
    local launcher=()
    if command -v ccache >/dev/null 2>&1; then
        # Paths relative to the checkout, so a fresh clone elsewhere reuses earlier objects.
        export CCACHE_BASEDIR="$ROOT"
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    local options=()
    # Only when asked: an existing build keeps the sanitizer choice it was configured with.
    if [ -n "${KORVAN_SANITIZE:-}" ]; then options+=(-DKORVAN_SANITIZE="$KORVAN_SANITIZE"); fi
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja "${launcher[@]}" "${options[@]}" "$@"
    # KORVAN_BUILD_TARGETS (space-separated) builds only those.
    local jobs targets=()
    jobs="$(korvan_jobs)"
    read -r -a targets <<<"${KORVAN_BUILD_TARGETS:-}"
    echo "build: ${targets[*]:-everything} with $jobs jobs in $BUILD_DIR"
    # Each step as it ends, with how far the build is.
    NINJA_STATUS="${NINJA_STATUS:-[%f/%t %p] }" \
        cmake --build "$BUILD_DIR" -j"$jobs" ${targets[@]:+--target "${targets[@]}"}
}

# Runs a command on the current display, or on a private Xvfb when there is none.
with_display() {
    if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
        "$@"
    else
        LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
    fi
}
