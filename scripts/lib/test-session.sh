# Runs inside dbus-run-session: a throw-away home with an unlocked gnome-keyring, then the suite.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
BUILD_DIR="$1"

SESSION_HOME="$(mktemp -d -t korvan-test-home.XXXXXX)"
trap 'rm -rf "$SESSION_HOME"' EXIT
export HOME="$SESSION_HOME"
export XDG_DATA_HOME="$HOME/.local/share" XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
export XDG_RUNTIME_DIR="$HOME/runtime"
mkdir -p "$XDG_DATA_HOME/keyrings" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# A new login keyring, created and unlocked with a throw-away password.
eval "$(printf 'korvan-test\n' | gnome-keyring-daemon --unlock --components=secrets --daemonize)"
export GNOME_KEYRING_CONTROL

export LIBGL_ALWAYS_SOFTWARE=1
export QT_QUICK_BACKEND="${QT_QUICK_BACKEND:-}"
unset DISPLAY WAYLAND_DISPLAY
status=0
xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(korvan_jobs)" --timeout 600 || status=$?

for extra in "$ROOT"/scripts/checks/*; do
    [ -x "$extra" ] || continue
    echo "== $(basename "$extra")"
    "$extra" "$BUILD_DIR" || status=1
done
exit $status
