#!/usr/bin/python3
"""Finishes the browser build's folder after the program is linked.

Makes the page's pictures from the native assets (the icons of the manifest, one of them maskable,
and the static splash: the game's splash picture, a few KB), writes the sizes of the files that a
first visit waits for into the page (for its progress bar), and writes the service worker with the
list of every file and a version made from their content.

usage: site.py SITE NATIVE_ASSETS PAGE_SOURCES
"""

import hashlib
import io
import json
import os
import re
import sys

from PIL import Image

BACKGROUND = (27, 18, 11)  # the page's colour, #1b120b
SPLASH_SIZE = (270, 480)  # 9:16, drawn at most a phone's width
SPLASH_QUALITY = 60
# What the page's progress bar counts: the program, its data and the icon it takes from the page.
WAITED_FOR = ["draughts.js", "draughts.wasm", "draughts.data", "icon.png"]
NOT_CACHED = {"sw.js"}


def write_if_changed(path, data):
    if isinstance(data, str):
        data = data.encode()
    try:
        with open(path, "rb") as old:
            if old.read() == data:
                return
    except OSError:
        pass
    with open(path, "wb") as out:
        out.write(data)


def png_bytes(picture):
    """The picture as a PNG of 256 colours with dithering (a third of the bytes)."""
    out = io.BytesIO()
    picture.convert("RGBA").quantize(
        colors=256, method=Image.Quantize.LIBIMAGEQUANT, dither=Image.Dither.FLOYDSTEINBERG
    ).save(out, "PNG", optimize=True)
    return out.getvalue()


def make_icons(site, assets):
    with Image.open(os.path.join(assets, "icon.png")) as icon:
        icon = icon.convert("RGBA")
        write_if_changed(os.path.join(site, "icon.png"), png_bytes(icon))
        write_if_changed(os.path.join(site, "icon-192.png"), png_bytes(icon.resize((192, 192), Image.LANCZOS)))
        # A maskable icon keeps its picture inside the middle circle of 80 %: the launcher may
        # cut any shape out of the square.
        maskable = Image.new("RGBA", (512, 512), BACKGROUND + (255,))
        inner = icon.resize((320, 320), Image.LANCZOS)
        maskable.alpha_composite(inner, (96, 96))
        write_if_changed(os.path.join(site, "icon-maskable.png"), png_bytes(maskable.convert("RGB")))


def find_picture(assets, stem):
    for extension in (".png", ".jpg"):
        path = os.path.join(assets, stem + extension)
        if os.path.isfile(path):
            return path
    sys.exit(f"site: no picture {stem} in {assets}")


def make_splash(site, assets):
    """The game's splash screen without its text and bar: the first background and the logo."""
    width, height = SPLASH_SIZE
    with Image.open(find_picture(assets, "skin/Backgrounds/0_walnut")) as background:
        background = background.convert("RGB")
        scale = max(width / background.width, height / background.height)
        size = (round(background.width * scale), round(background.height * scale))
        background = background.resize(size, Image.LANCZOS)
        left, top = (size[0] - width) // 2, (size[1] - height) // 2
        picture = background.crop((left, top, left + width, top + height))
    # The logo as the splash scene places it: 940 x 451 of the 1080 x 1920 design, its centre
    # 260 above the middle.
    unit = width / 1080
    with Image.open(find_picture(assets, "ui/logo")) as logo:
        logo = logo.convert("RGBA")
        fit = min(940 * unit / logo.width, 451 * unit / logo.height)
        logo = logo.resize((round(logo.width * fit), round(logo.height * fit)), Image.LANCZOS)
        centre = (width / 2, height / 2 - 260 * unit)
        at = (round(centre[0] - logo.width / 2), round(centre[1] - logo.height / 2))
        picture = picture.convert("RGBA")
        picture.alpha_composite(logo, at)
    out = io.BytesIO()
    picture.convert("RGB").save(out, "JPEG", quality=SPLASH_QUALITY, optimize=True, progressive=True)
    write_if_changed(os.path.join(site, "splash.jpg"), out.getvalue())


def site_files(site):
    files = []
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/")
            if path not in NOT_CACHED:
                files.append(path)
    return sorted(files)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    site, assets, sources = sys.argv[1:]
    make_icons(site, assets)
    make_splash(site, assets)

    page = os.path.join(site, "draughts.html")
    with open(page, encoding="utf-8") as html:
        text = html.read()
    sizes = {name: os.path.getsize(os.path.join(site, name)) for name in WAITED_FOR}
    text, found = re.subn(r"window\.DRAUGHTS_FILE_SIZES = \{[^}]*\};",
                          "window.DRAUGHTS_FILE_SIZES = " + json.dumps(sizes) + ";", text)
    if found != 1:
        sys.exit(f"site: {page} has no DRAUGHTS_FILE_SIZES to fill in")
    write_if_changed(page, text)

    files = site_files(site)
    version = hashlib.sha256()
    for name in files:
        with open(os.path.join(site, name), "rb") as content:
            data = content.read()
        version.update(f"{name}\0{len(data)}\0".encode())
        version.update(data)
    with open(os.path.join(sources, "sw.js"), encoding="utf-8") as template:
        worker = template.read()
    worker = worker.replace("@VERSION@", version.hexdigest()[:16]).replace("@FILES@", json.dumps(files))
    write_if_changed(os.path.join(site, "sw.js"), worker)


if __name__ == "__main__":
    main()
