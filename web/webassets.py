#!/usr/bin/python3
"""Makes the browser build's asset folder from a native build's, smaller to download.

Opaque pictures of the boards and backgrounds become JPEG files (the game finds a picture as .png
or .jpg), the pictures with transparency keep 256 colours with dithering (half the bytes, no
visible change), sounds become Ogg Vorbis (the game finds a sound as .wav or .ogg), the two fonts keep only
the characters of European text and common symbols, and the generator's list of files stays out,
as does the icon: the page serves it as a file of its own and hands it to the program.
Everything else is copied as it is. The folder is made afresh, with the marker file last.

usage: webassets.py NATIVE_ASSETS OUT
"""

import os
import shutil
import subprocess
import sys

from fontTools import subset
from PIL import Image, features

JPEG_QUALITY = 75
OGG_QUALITY = "3"
FONT_CHARACTERS = (
    "U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC,U+2190-2193,U+2212,"
    "U+25A0-25CF,U+2713-2717"
)
MARKER = ".draughts-assets"
LEFT_OUT = {"manifest.txt", "icon.png", MARKER}


def as_jpeg(source, target):
    with Image.open(source) as picture:
        if picture.mode not in ("RGB", "L"):
            return False  # has transparency: stays a PNG
        picture.save(target, "JPEG", quality=JPEG_QUALITY, optimize=True)
    return True


def as_palette_png(source, target):
    """A smaller PNG of 256 colours when the quantiser is there and it is smaller; else a copy."""
    with Image.open(source) as picture:
        if features.check("libimagequant"):
            fewer = picture.convert("RGBA").quantize(
                colors=256, method=Image.Quantize.LIBIMAGEQUANT, dither=Image.Dither.FLOYDSTEINBERG)
            fewer.save(target, "PNG", optimize=True)
            if os.path.getsize(target) < os.path.getsize(source):
                return
    shutil.copyfile(source, target)


def as_ogg(source, target):
    subprocess.run(["oggenc", "-Q", "-q", OGG_QUALITY, "-o", target, source], check=True)


def subset_font(source, target):
    options = subset.Options()
    options.layout_features = ["*"]
    options.notdef_outline = True
    options.ignore_missing_unicodes = True
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=subset.parse_unicodes(FONT_CHARACTERS))
    subsetter.subset(font)
    subset.save_font(font, target, options)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, out = sys.argv[1], sys.argv[2]
    if not os.path.isfile(os.path.join(source, MARKER)):
        sys.exit(f"webassets: {source} is not an asset folder (no {MARKER})")
    shutil.rmtree(out, ignore_errors=True)
    for folder, _, files in os.walk(source):
        relative = os.path.relpath(folder, source)
        os.makedirs(os.path.join(out, relative), exist_ok=True)
        for name in sorted(files):
            path = os.path.join(relative, name)
            if os.path.normpath(path) in LEFT_OUT:
                continue
            origin = os.path.join(folder, name)
            stem, extension = os.path.splitext(os.path.join(out, path))
            if extension == ".png":
                if not as_jpeg(origin, stem + ".jpg"):
                    as_palette_png(origin, stem + extension)
                continue
            if extension == ".wav":
                as_ogg(origin, stem + ".ogg")
            elif extension == ".ttf":
                subset_font(origin, stem + extension)
            else:
                shutil.copyfile(origin, stem + extension)
    open(os.path.join(out, MARKER), "w").close()


if __name__ == "__main__":
    main()
