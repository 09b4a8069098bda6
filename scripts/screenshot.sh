#!/usr/bin/env bash
# Saves pictures of the window, offscreen and with throwaway settings, in the three interface
# languages (LANG is en, zh_CN or zh_TW):
#   OUTDIR/screenshot-LANG.png        the window as it starts (README)
#   OUTDIR/images/PAGE-LANG.png       each page of PAGES, on a simulated device after Get Device
#   OUTDIR/images/traffic-LANG.png    the traffic log pane after Get Device
# OUTDIR is docs/ unless given as $1. Safe to re-run at any time: it starts its own q2sim on a
# free loopback port and overwrites the pictures.
#
# Environment: Q2_BUILD_DIR (default build/), PAGES (tab object names), Q2_SIM_MODEL (model code
# of the simulated device, 4 hex digits).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${Q2_BUILD_DIR:-$root/build}"
outdir="$(realpath -m "${1:-$root/docs}")"
pages="${PAGES:-tsCommon tsComm tsSecurity tsCommand tsFactory}"
model="${Q2_SIM_MODEL:-0645}"
shot="$build/tools/screenshot/q2shot"
sim="$build/tools/sim/q2sim"
for program in "$shot" "$sim"; do
    [ -x "$program" ] || { echo "$program is not built; run scripts/build.sh first" >&2; exit 1; }
done

cfg="$(mktemp -d)"
sim_pid=""
cleanup() {
    [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null && wait "$sim_pid" 2>/dev/null
    rm -rf "$cfg"
}
trap cleanup EXIT
mkdir -p "$outdir/images" "$cfg/VESKA"

"$sim" --tcp 127.0.0.1:0 --model "$model" >"$cfg/sim.out" 2>&1 &
sim_pid=$!
for _ in $(seq 50); do
    grep -q '^q2sim: ready' "$cfg/sim.out" && break
    sleep 0.1
done
port="$(sed -n 's/^q2sim: tcp 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$cfg/sim.out")"
[ -n "$port" ] || { echo "q2sim did not start:" >&2; cat "$cfg/sim.out" >&2; exit 1; }

run_shot() {  # LANGUAGEFLAG ARGS... : one picture with fresh settings in that language
    local flag="$1"
    shift
    printf '[General]\nLanguageFlag=%s\nTYPE=1\nNetIP=127.0.0.1\nNetPort=%s\n' "$flag" "$port" \
        >"$cfg/VESKA/Q2CommandTools.conf"
    XDG_CONFIG_HOME="$cfg" QT_QPA_PLATFORM=offscreen "$shot" "$@" 2>"$cfg/shot.err" || {
        echo "q2shot failed: $*" >&2
        cat "$cfg/shot.err" >&2
        return 1
    }
    echo "${@: -1}"
}

for lang in en:English zh_CN:ChineseGB zh_TW:ChineseBIG5; do
    name="${lang%%:*}"
    flag="${lang#*:}"
    # The start view keeps the stored language but the factory NET address.
    printf '[General]\nLanguageFlag=%s\n' "$flag" >"$cfg/VESKA/Q2CommandTools.conf"
    XDG_CONFIG_HOME="$cfg" QT_QPA_PLATFORM=offscreen "$shot" "$outdir/screenshot-$name.png" \
        2>/dev/null
    echo "$outdir/screenshot-$name.png"
    for page in $pages; do
        run_shot "$flag" --connect --get-device --page "$page" "$outdir/images/$page-$name.png" ||
            echo "skipped $page ($name)" >&2
    done
    run_shot "$flag" --connect --get-device --traffic "$outdir/images/traffic-$name.png"
done
