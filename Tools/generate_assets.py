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

DOMAINS = ["characters", "enemies", "items", "tiles", "world", "village", "effects", "ui", "pause", "audio", "fonts"]
# Folders under Content/ that belong to this generator and are rebuilt whole.
OWNED = ("Sprites", "Sounds", "Music", "Fonts")


def missing_tools(domains):
    """The Debian packages the chosen domains need and this machine lacks. Checked
    before anything is written, so a missing tool never leaves half a content folder
    behind, nor music the game refuses (it plays music only as OGG)."""
    import importlib.util
    from assetgen import fonts
    missing = []
    if importlib.util.find_spec("PIL") is None:  # every domain draws or writes through it
        missing.append("python3-pil")
    if "audio" in domains and shutil.which("oggenc") is None:
        missing.append("vorbis-tools")
    if "fonts" in domains and not fonts.sources_present():
        missing.append("fonts-dejavu-core")
    return missing


def main():
    repo = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", default=os.path.join(repo, "Content"), help="content root to write into")
    ap.add_argument("--only", nargs="*", choices=DOMAINS, help="generate only these domains (no clean-up, no manifest)")
    args = ap.parse_args()

    domains = args.only or DOMAINS
    missing = missing_tools(domains)
    if missing:
        sys.exit("generate_assets: nothing written: this needs %s (apt-get install %s)"
                 % (", ".join(missing), " ".join(missing)))
    from assetgen import common  # draws through PIL, so only once it is known to be there

    common.set_content_root(args.out)
    os.makedirs(args.out, exist_ok=True)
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
