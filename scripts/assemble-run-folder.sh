#!/usr/bin/env bash
# Assembles a program folder: the program (and later its companion programs),
# and the demo data copied in only when the folder is new, so that settings
# made in earlier runs stay.
#
#   scripts/assemble-run-folder.sh BUILD_DIR RUN_DIR [--canadian]
set -euo pipefail

build=$1
run=$2
canadian=${3:-}

if [ ! -d "$run" ]; then
  mkdir -p "$run"
  if [ "$canadian" = "--canadian" ]; then
    "$build/tools/demo_data/vellomark-demo-data" --canadian "$run" >/dev/null
  else
    cp -a "$build/demo-data/." "$run/"
  fi
fi
cp -f "$build/app/vellomark" "$run/vellomark"
cp -f "$build/companion/decompw.exe" "$run/decompw.exe"
cp -f "$build/companion/zebdown.exe" "$run/zebdown.exe"
cp -f "$build/companion/zebtrans.exe" "$run/zebtrans.exe"
