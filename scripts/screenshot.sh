#!/usr/bin/env bash
# Saves pictures of the window (offscreen, throwaway settings), one per interface language:
# screenshot-en.png, screenshot-zh_CN.png and screenshot-zh_TW.png in docs/ or in the folder $1.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${Q2_BUILD_DIR:-$root/build}"
outdir="$(realpath -m "${1:-$root/docs}")"
cfg="$(mktemp -d)"
trap 'rm -rf "$cfg"' EXIT
mkdir -p "$outdir" "$cfg/VESKA"
# The language is the stored one, as at a real start.
for lang in en:English zh_CN:ChineseGB zh_TW:ChineseBIG5; do
    name="${lang%%:*}"
    printf '[General]\nLanguageFlag=%s\n' "${lang#*:}" >"$cfg/VESKA/Q2CommandTools.conf"
    out="$outdir/screenshot-$name.png"
    XDG_CONFIG_HOME="$cfg" QT_QPA_PLATFORM=offscreen "$build/tools/screenshot/q2shot" "$out" 2>/dev/null
    echo "$out"
done
