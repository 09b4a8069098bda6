#!/usr/bin/env bash
# Installs what building and testing need on Debian (bookworm). Quick when all is there.
set -euo pipefail
pkgs=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-serialport-dev qt6-tools-dev
      qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n libssl-dev
      fonts-noto-cjk xvfb xauth iproute2
      dpkg-dev file desktop-file-utils appstream)
# `deps.sh fuzz` adds the compiler of the fuzz build (clang with its sanitizer and libFuzzer
# runtimes); the sanitizer build uses g++ and its own runtimes, which come with it.
if [ "${1:-}" = "fuzz" ]; then
    pkgs+=(clang libclang-rt-dev)
fi
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "installing: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
