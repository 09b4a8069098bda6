#!/usr/bin/env bash
# Renders the icon's PNG sizes from the SVG (needs rsvg-convert, package librsvg2-bin). The PNGs
# are committed, so building and packaging do not need it; run this after editing the SVG.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
for size in 16 24 32 48 64 128 256; do
    mkdir -p "$here/${size}x${size}"
    rsvg-convert -w "$size" -h "$size" "$here/org.q2tools.Q2Tools.svg" \
        -o "$here/${size}x${size}/org.q2tools.Q2Tools.png"
done
