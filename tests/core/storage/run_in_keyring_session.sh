#!/bin/sh
# Runs a command inside a private D-Bus session with a fresh, unlocked keyring in a throw-away home, so that a
# test of the protected store never sees the user's own keyring nor shows a prompt on the user's screen.
# Usage: run_in_keyring_session.sh COMMAND [ARGS...]
set -eu

if [ "${1-}" != "--inside-session" ]; then
    exec dbus-run-session -- sh "$0" --inside-session "$@"
fi
shift

sandbox=$(mktemp -d)
trap 'rm -rf "$sandbox"' EXIT
mkdir -m 700 "$sandbox/run"
export HOME="$sandbox" XDG_RUNTIME_DIR="$sandbox/run" XDG_DATA_HOME="$sandbox/data" \
    XDG_CONFIG_HOME="$sandbox/config" XDG_CACHE_HOME="$sandbox/cache" VOLTARA_KEYRING_SANDBOX=1
unset DISPLAY WAYLAND_DISPLAY

# The password must not be empty: with an empty one the "login" collection is never created.
echo voltara-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null
"$@"
