#!/usr/bin/env bash
# Configures (once) and builds into ./build (Q2_BUILD_DIR: another folder; Q2_EDITION: the edition
# that folder is configured for, e.g. "factory").
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${Q2_BUILD_DIR:-$root/build}"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        ${Q2_EDITION:+-DQ2_EDITION="$Q2_EDITION"}
fi
cmake --build "$build" -j "$(nproc)"
