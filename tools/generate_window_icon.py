#!/usr/bin/env python3
"""Writes packaging/window-icon/tarnwick-N.rgba, the pixels of the window icon, from
packaging/tarnwick.svg.

The window icon is drawn ahead of time, so that starting the tool loads neither an SVG renderer
nor an image-format plugin: each file holds the icon at N x N pixels, row by row from the top,
4 bytes a pixel (red, green, blue, alpha; not premultiplied). The files are committed; run this
again after changing the SVG. Needs rsvg-convert (Debian: librsvg2-bin). Run from the
repository's top folder:
    tools/generate_window_icon.py
"""

import struct
import subprocess
import zlib

SOURCE = "packaging/tarnwick.svg"
TARGET = "packaging/window-icon/tarnwick-{}.rgba"
# Title bars and task bars at 100% to 200% scaling and the window switcher; Qt scales the
# nearest larger one for any other size.
SIZES = [16, 32, 64, 128]


def render_png(size):
    return subprocess.run(
        ["rsvg-convert", "--width", str(size), "--height", str(size), SOURCE],
        check=True, capture_output=True).stdout


def paeth(left, up, up_left):
    estimate = left + up - up_left
    distances = (abs(estimate - left), abs(estimate - up), abs(estimate - up_left))
    return (left, up, up_left)[distances.index(min(distances))]


def decode_rgba(png):
    """The pixels of an 8-bit RGBA PNG without interlacing, as rsvg-convert writes it."""
    position = 8
    header = None
    compressed = b""
    while position < len(png):
        length, kind = struct.unpack(">I4s", png[position:position + 8])
        body = png[position + 8:position + 8 + length]
        position += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 6, 0):
        raise SystemExit(f"{SOURCE}: rsvg-convert wrote a PNG of another kind: {header}")
    raw = zlib.decompress(compressed)
    stride = width * 4
    pixels = bytearray()
    previous = bytearray(stride)
    for row in range(height):
        start = row * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up = previous[i]
            up_left = previous[i - 4] if i >= 4 else 0
            predicted = (0, left, up, (left + up) // 2, paeth(left, up, up_left))[kind]
            line[i] = (line[i] + predicted) & 0xFF
        pixels += line
        previous = line
    return bytes(pixels)


def main():
    for size in SIZES:
        with open(TARGET.format(size), "wb") as target:
            target.write(decode_rgba(render_png(size)))


if __name__ == "__main__":
    main()
