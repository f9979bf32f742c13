"""Copies the DejaVu fonts (Debian's fonts-dejavu-core) and their licence."""
import os
import shutil

SOURCE = "/usr/share/fonts/truetype/dejavu"
FILES = ["DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf"]
LICENCE = "/usr/share/doc/fonts-dejavu-core/copyright"


def sources_present():
    return all(os.path.isfile(os.path.join(SOURCE, f)) for f in FILES) and os.path.isfile(LICENCE)


def generate():
    from . import common  # the drawing helpers need PIL; checking for the fonts does not

    out = os.path.join(common.CONTENT_ROOT, "Fonts")
    os.makedirs(out, exist_ok=True)
    for f in FILES:
        shutil.copyfile(os.path.join(SOURCE, f), os.path.join(out, f))
    shutil.copyfile(LICENCE, os.path.join(out, "LICENSE-DejaVu.txt"))
