# Runs inside dbus-run-session: an unlocked throw-away gnome-keyring as the Secret Service, then
# the command. Only the keyring's files are thrown away; the command keeps the user's home.
set -euo pipefail
KEYRING_DIR="$(mktemp -d -t korvan-keyring.XXXXXX)"
trap 'rm -rf "$KEYRING_DIR"' EXIT
mkdir -p "$KEYRING_DIR/keyrings"
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    # The daemon's control socket needs a private runtime folder.
    export XDG_RUNTIME_DIR="$KEYRING_DIR/runtime"
    mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
fi
# A new login keyring, created and unlocked with a password nobody needs to know.
eval "$(printf 'korvan-run\n' | XDG_DATA_HOME="$KEYRING_DIR" \
    gnome-keyring-daemon --unlock --components=secrets --daemonize)"
export GNOME_KEYRING_CONTROL
status=0
"$@" || status=$?
exit $status
