#!/usr/bin/env bash
# Renders the icon's PNG sizes from the SVG (needs ImageMagick); the PNGs are kept in the tree.
set -euo pipefail
cd "$(dirname "$0")"
# The two small images that the window carries are kept to 16 colours, as small icons used to be.
for s in 16 32; do
  convert -background none -density 384 io.github.quorvel.Quorvel.svg -resize "${s}x${s}" \
    -dither None -colors 16 "png8:quorvel-$s.png"
done
for s in 48 64 128 256; do
  convert -background none -density 384 io.github.quorvel.Quorvel.svg -resize "${s}x${s}" "png32:quorvel-$s.png"
done
