#!/usr/bin/env bash
# Saves a picture of the window (offscreen, throwaway settings) to docs/screenshot.png or $1.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${Q2_BUILD_DIR:-$root/build}"
out="$(realpath -m "${1:-$root/docs/screenshot.png}")"
cfg="$(mktemp -d)"
trap 'rm -rf "$cfg"' EXIT
mkdir -p "$(dirname "$out")"
XDG_CONFIG_HOME="$cfg" QT_QPA_PLATFORM=offscreen Q2_SCREENSHOT="$out" "$build/src/app/q2tools" 2>/dev/null
echo "$out"
