#!/usr/bin/python3
"""Generates every sprite sheet, sound, music loop and font of the game into
Content/. The output is committed, so building the game never needs this
tool; run it again after changing the generator. Output is deterministic:
the same generator gives byte-identical files."""
import argparse
import os
import shutil
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assetgen import common  # noqa: E402

DOMAINS = ["characters", "enemies", "items", "tiles", "world", "village", "effects", "ui", "audio", "fonts"]
# Folders under Content/ that belong to this generator and are rebuilt whole.
OWNED = ("Sprites", "Sounds", "Music", "Fonts")


def main():
    repo = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", default=os.path.join(repo, "Content"), help="content root to write into")
    ap.add_argument("--only", nargs="*", choices=DOMAINS, help="generate only these domains (no clean-up, no manifest)")
    args = ap.parse_args()

    common.set_content_root(args.out)
    os.makedirs(args.out, exist_ok=True)
    domains = args.only or DOMAINS
    full = not args.only
    if full:
        for sub in OWNED:
            path = os.path.join(args.out, sub)
            if os.path.isdir(path):
                shutil.rmtree(path)

    import importlib
    for dom in domains:
        t0 = time.time()
        importlib.import_module("assetgen." + dom).generate()
        print("%-10s %.1fs" % (dom, time.time() - t0))
    if full:
        common.write_manifest()
    print("done:", args.out)


if __name__ == "__main__":
    main()
