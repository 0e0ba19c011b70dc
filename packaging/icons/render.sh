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
# The browser's larger icons, drawn by librsvg (rsvg-convert, Debian's librsvg2-bin): for home
# screens, one that masks may cut to any shape (the plus on blue to the edges), and the
# 180 pixels iOS asks for, on the full square, as iOS rounds its corners itself.
for s in 192 512; do
  rsvg-convert -w "$s" -h "$s" io.github.quorvel.Quorvel.svg -o "quorvel-$s.png"
done
rsvg-convert -w 512 -h 512 quorvel-maskable.svg -o quorvel-maskable-512.png
rsvg-convert -w 180 -h 180 quorvel-maskable.svg -o quorvel-180.png
