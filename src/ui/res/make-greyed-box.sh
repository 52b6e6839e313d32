#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws picture 157, the greyed check box of the custom selection list: 16 x 16, a 13 x 13
# square at (2, 2) with a 2-pixel black border and a light grey inside, magenta around it
# (the list makes magenta transparent when it loads the picture).
# Run by hand after changing the drawing; the PNG file it writes is kept in the repository.
set -euo pipefail
cd "$(dirname "$0")"
convert -size 16x16 xc:'#ff00ff' \
  -fill black -stroke none -draw 'rectangle 2,2 14,14' \
  -fill '#c0c0c0' -draw 'rectangle 4,4 12,12' \
  -type TrueColor -depth 8 -strip list/157.png
