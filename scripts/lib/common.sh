# Shared by the scripts: repository root, build folder, configure and build.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD_DIR="${KORVAN_BUILD_DIR:-$ROOT/build}"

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
    cmake --build "$BUILD_DIR" -j"$(nproc)"
}

# Runs a command on the current display, or on a private Xvfb when there is none.
with_display() {
    if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
        "$@"
    else
        LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
    fi
}
