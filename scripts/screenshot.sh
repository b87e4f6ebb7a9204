#!/usr/bin/env bash
# Starts the real program on a virtual X server, drives it with key presses
# and writes screenshots of its main window:
#   list.png      list style on the demo data
#   icon.png      icon style ("Icon Style Main Menu")
#   joint.png     Canadian edition after Alt+J (blue)
#   illness.png   Canadian edition after Alt+S, then Alt+C (yellow)
#   joint-key.png, illness-key.png  the same looks from the bare keys J and C
#   options.png   the Options menu open (the touch keyboard item greyed
#                 without a touch screen)
#   client-typed.png     "Enter Client Information" with a client typed in
#   client-restart.png   the same window after a restart: the same client
# and prints the time from start to the shown window, first and later runs.
#
#   scripts/screenshot.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail

build=${1:-build}
out=${2:-$build/screenshots}
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$build" && pwd)
mkdir -p "$out"
out=$(cd "$out" && pwd)

if [ -z "${DISPLAY:-}" ] || [ "${SCREENSHOT_INNER:-}" != 1 ]; then
  exec env SCREENSHOT_INNER=1 xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$build" "$out"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$here/scripts/assemble-run-folder.sh" "$build" "$work/us"
"$here/scripts/assemble-run-folder.sh" "$build" "$work/ca" --canadian

pid=
start() {
  local folder=$1
  local t0=$(date +%s%N)
  (cd "$folder" && exec ./vellomark) &
  pid=$!
  window=
  for _ in $(seq 1 200); do
    window=$(xdotool search --onlyvisible --name "Vellomark" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.01
  done
  [ -n "$window" ] || { echo "no window" >&2; exit 1; }
  echo "$(basename "$folder"): window shown after $(( ($(date +%s%N) - t0) / 1000000 )) ms"
  sleep 0.5
  xdotool windowfocus --sync "$window"
}
stop() {
  xdotool key --window "$window" alt+o
  sleep 0.3
  # The last item of the options menu is "Exit".
  xdotool key Up Return
  wait "$pid" || true
}
shot() {
  sleep 0.6
  import -window root -crop "${2:-800x560}+0+0" "$out/$1"
}

start "$work/us"   # first run: builds the product indexes
stop
start "$work/us"
shot list.png
xdotool key alt+o
shot options.png
xdotool key Escape
sleep 0.3
xdotool key alt+o Return   # "Icon Style Main Menu", the first option
shot icon.png
xdotool key alt+o Return   # back to the list
stop

# The client window: a client typed in, then the program started again.
# The main window's first button, which has the focus, opens it.
start "$work/us"
xdotool key space
sleep 0.8
type_field() {
  xdotool key "$1" ctrl+a BackSpace
  xdotool type --delay 60 "$2"
}
type_field alt+n "Pat Doe"
type_field alt+f "250000"
type_field alt+a "35"
xdotool key Tab alt+m alt+k alt+t
xdotool type --delay 60 "NY"
sleep 0.3
shot client-typed.png 1000x620
# Esc stores the client and hands back to the main window.
xdotool key Escape
sleep 0.3
xdotool windowfocus --sync "$window"
stop
start "$work/us"
xdotool key space
shot client-restart.png 1000x620
xdotool windowfocus --sync "$window"
stop

start "$work/ca"
stop
start "$work/ca"
# An Alt key clicks its button after a short flash: wait between presses.
press() {
  for k in "$@"; do xdotool key "$k"; sleep 0.4; done
}
press alt+j
shot joint.png
press alt+s alt+c   # the joint button reads "&Single Life" now
shot illness.png
press alt+s j
shot joint-key.png
press j c
shot illness-key.png
press c
stop
echo "screenshots in $out"
