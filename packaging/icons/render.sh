#!/usr/bin/env bash
# Renders the icon's PNG sizes from the SVG (needs ImageMagick); the PNGs are kept in the tree.
set -euo pipefail
cd "$(dirname "$0")"
for s in 16 32 48 64 128 256; do
  convert -background none -density 384 io.github.quorvel.Quorvel.svg -resize "${s}x${s}" "png32:quorvel-$s.png"
done
