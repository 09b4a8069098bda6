#!/usr/bin/env bash
# Starts what exists of the tool.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${Q2_BUILD_DIR:-$root/build}"
if [ -x "$build/src/app/q2tools" ]; then
    exec "$build/src/app/q2tools" "$@"
fi
echo "The window is not built yet; the link library and its tests are."
