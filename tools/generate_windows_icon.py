#!/usr/bin/env python3
"""Writes packaging/tarnwick.ico, the icon of the Windows executable, from packaging/tarnwick.svg.

Windows builds have no SVG renderer at hand, so the .ico is committed; run this again after
changing the SVG. Needs rsvg-convert (Debian: librsvg2-bin). Run from the repository's top folder:
    tools/generate_windows_icon.py
"""

import struct
import subprocess

SOURCE = "packaging/tarnwick.svg"
TARGET = "packaging/tarnwick.ico"
# The sizes Explorer and the task bar pick from at 100% to 200% scaling.
SIZES = [16, 20, 24, 32, 40, 48, 64, 256]


def render_png(size):
    return subprocess.run(
        ["rsvg-convert", "--width", str(size), "--height", str(size), SOURCE],
        check=True, capture_output=True).stdout


def main():
    images = [render_png(size) for size in SIZES]
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    directory = b""
    for size, image in zip(SIZES, images):
        # A width or height of 256 is written as 0; every image is a PNG of 32-bit colour.
        side = size % 256
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    with open(TARGET, "wb") as icon:
        icon.write(header + directory + b"".join(images))


if __name__ == "__main__":
    main()
