#!/usr/bin/env bash
# Runs the acceptance road: the built program on a private X server with a
# window manager and an accessibility bus, driven only by X input events.
#   bash tests/acceptance/run.sh [BUILD_DIR]
# DISPLAY_NUMBER picks the X display (default: the first free one).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source="$(cd "$here/../.." && pwd)"
build="$(cd "${1:-$source/build}" && pwd)"
program="$build/src/caldrimo"
[ -x "$program" ] || { echo "acceptance: no program at $program" >&2; exit 1; }
fixtures="${CALDRIMO_FIXTURES:-$source/../shared/fixtures}"
out="$build/acceptance"
rm -rf "$out"
mkdir -p "$out"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/caldrimo-acceptance.XXXXXX")"

pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  [ -n "${DBUS_SESSION_BUS_PID:-}" ] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
trap "exit 1" INT TERM

if [ -n "${DISPLAY_NUMBER:-}" ]; then
  Xvfb ":$DISPLAY_NUMBER" -screen 0 1366x768x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
  pids+=($!)
  display=":$DISPLAY_NUMBER"
else
  Xvfb -displayfd 1 -screen 0 1366x768x24 -nolisten tcp >"$scratch/displayfd" 2>"$out/xvfb.log" &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$scratch/displayfd" ] && break; sleep 0.1; done
  display=":$(head -n 1 "$scratch/displayfd")"
fi
export DISPLAY="$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || { echo "acceptance: the X server did not start" >&2; exit 1; }

# A private session bus: the program's accessibility bridge and the road's
# reader meet on it, away from any desktop of the machine.
eval "$(dbus-launch --sh-syntax)"
export DBUS_SESSION_BUS_ADDRESS DBUS_SESSION_BUS_PID

openbox --sm-disable >"$out/openbox.log" 2>&1 &
pids+=($!)

mkdir -p "$scratch/home/Escritorio" "$scratch/tmp" "$scratch/programs" "$scratch/xdg"
export HOME="$scratch/home" TMPDIR="$scratch/tmp" XDG_RUNTIME_DIR="$scratch/xdg"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb

/usr/bin/python3 "$here/road.py" --program "$program" --fixtures "$fixtures" --scratch "$scratch" --out "$out"
