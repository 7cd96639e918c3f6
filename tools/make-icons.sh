#!/usr/bin/env bash
# Makes the desktop icons res/icons/rawcast-<size>.png from icon 128: 16 and 32 are its
# two XPM images as they are, the larger sizes its scalable drawing (res/ja/icon128.svg,
# which is also installed as the scalable icon). Run it again after changing an icon
# image, and commit the PNGs. Needs ImageMagick and rsvg-convert (librsvg2-bin).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
src="$top/res/ja"
out="$top/res/icons"
mkdir -p "$out"
command -v rsvg-convert >/dev/null || { echo "make-icons: rsvg-convert is missing (apt-get install librsvg2-bin)" >&2; exit 1; }

convert "$src/icon128-16.xpm" -strip "PNG32:$out/rawcast-16.png"
convert "$src/icon128-32.xpm" -strip "PNG32:$out/rawcast-32.png"
for size in 48 64 128; do
    rsvg-convert -w "$size" -h "$size" "$src/icon128.svg" | convert - -strip "PNG32:$out/rawcast-$size.png"
done
