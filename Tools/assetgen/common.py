"""Shared pieces of the asset generator: colours, outlines, sheet packing and
the manifest that the content check reads."""
import json
import math
import os
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter

PIXELS_PER_UNIT = 32
OUTLINE = (22, 16, 26, 255)

# Root of the generated content; set by the entry point.
CONTENT_ROOT = "Content"

# Every sheet written in this run, in write order: the manifest lists them.
_MANIFEST = []


def set_content_root(path):
    global CONTENT_ROOT
    CONTENT_ROOT = path


def rng(name):
    """A random source seeded by a name, so every asset is reproducible on
    its own and adding an asset does not reshuffle the others."""
    seed = 0
    for ch in name:
        seed = (seed * 131 + ord(ch)) % 2147483647
    return random.Random(seed)


# ---------------------------------------------------------------- colours

def rgba(c, a=255):
    if len(c) == 4:
        return tuple(c)
    return (c[0], c[1], c[2], a)


def hexc(s, a=255):
    s = s.lstrip("#")
    return (int(s[0:2], 16), int(s[2:4], 16), int(s[4:6], 16), a)


def mix(c1, c2, t):
    c1 = rgba(c1)
    c2 = rgba(c2)
    return tuple(int(round(c1[i] + (c2[i] - c1[i]) * t)) for i in range(4))


def shade(c, f):
    """f < 1 darkens, f > 1 lightens towards white."""
    c = rgba(c)
    if f <= 1:
        return (int(c[0] * f), int(c[1] * f), int(c[2] * f), c[3])
    t = min(f - 1, 1)
    return (int(c[0] + (255 - c[0]) * t), int(c[1] + (255 - c[1]) * t),
            int(c[2] + (255 - c[2]) * t), c[3])


def with_alpha(c, a):
    c = rgba(c)
    return (c[0], c[1], c[2], a)


def hue_shift(c, degrees):
    """Rotates a colour's hue; used for recolouring skins."""
    import colorsys
    c = rgba(c)
    h, l, s = colorsys.rgb_to_hls(c[0] / 255, c[1] / 255, c[2] / 255)
    h = (h + degrees / 360.0) % 1.0
    r, g, b = colorsys.hls_to_rgb(h, l, s)
    return (int(r * 255), int(g * 255), int(b * 255), c[3])


# ---------------------------------------------------------------- images

def new_image(w, h):
    return Image.new("RGBA", (w, h), (0, 0, 0, 0))


def add_outline(img, color=OUTLINE, diagonal=False):
    """Paints a 1-px dark outline around every opaque shape of the image."""
    w, h = img.size
    alpha = img.getchannel("A").point(lambda a: 255 if a > 40 else 0)
    grown = Image.new("L", (w, h), 0)
    shifts = [(1, 0), (-1, 0), (0, 1), (0, -1)]
    if diagonal:
        shifts += [(1, 1), (-1, 1), (1, -1), (-1, -1)]
    for dx, dy in shifts:
        moved = Image.new("L", (w, h), 0)
        moved.paste(alpha, (dx, dy))
        grown = ImageChops.lighter(grown, moved)
    ring = ImageChops.subtract(grown, alpha)
    out = new_image(w, h)
    out.paste(Image.new("RGBA", img.size, rgba(color)), (0, 0), ring)
    out.alpha_composite(img)
    return out


def tint(img, color, amount):
    """Blends every opaque pixel towards a colour by `amount` (0..1)."""
    color = rgba(color)
    r, g, b, a = img.split()
    solid = Image.new("RGBA", img.size, color)
    blended = Image.blend(img.convert("RGBA"), solid, amount)
    blended.putalpha(a)
    return blended


def silhouette(img, color):
    out = Image.new("RGBA", img.size, rgba(color))
    out.putalpha(img.getchannel("A"))
    return out


def scale_nearest(img, f):
    return img.resize((img.width * f, img.height * f), Image.NEAREST)


def dither_gradient(w, h, top, bottom, bands=None):
    """Vertical gradient with an ordered dither between bands, the pixel-art
    way of drawing a sky."""
    bayer = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]
    img = new_image(w, h)
    px = img.load()
    steps = bands or max(2, h // 24)
    for y in range(h):
        t = y / max(1, h - 1) * (steps - 1)
        for x in range(w):
            tt = t + (bayer[y % 4][x % 4] / 16.0 - 0.5)
            band = min(steps - 1, max(0, int(round(tt))))
            px[x, y] = mix(top, bottom, band / (steps - 1))
    return img


# ---------------------------------------------------------------- sheets

class Sheet:
    """Collects frames and clips and writes `<name>.png` plus
    `<name>.sheet.json` into a folder under Content/Sprites."""

    def __init__(self, folder, name, max_width=1024, kind=""):
        self.folder = folder            # e.g. "Characters"
        self.name = name                # e.g. "Kyudo"
        self.max_width = max_width
        self.kind = kind
        self.frames = []                # (name, image, pivot)
        self.frame_names = set()
        self.clips = {}                 # name -> dict
        self.events = {}                # clip -> {frame index: event name}
        self.meta = {}

    def add_frame(self, name, image, pivot=(0.5, 0.0)):
        if name in self.frame_names:
            raise ValueError("duplicate frame %s in %s" % (name, self.name))
        self.frame_names.add(name)
        self.frames.append((name, image, (float(pivot[0]), float(pivot[1]))))
        return name

    def add_clip(self, clip, images, fps=8, loop=True, pivot=(0.5, 0.0), events=None):
        names = []
        for i, im in enumerate(images):
            names.append(self.add_frame("%s_%d" % (clip, i), im, pivot))
        self.clips[clip] = {"frames": names, "fps": fps, "loop": bool(loop)}
        if events:
            self.events[clip] = {str(k): v for k, v in events.items()}
        return names

    def add_single(self, name, image, pivot=(0.5, 0.5)):
        """A still sprite: one frame under its plain name, no clip."""
        return self.add_frame(name, image, pivot)

    def _pack(self):
        x = y = 0
        row_h = 0
        rects = []
        width = 0
        for name, im, pivot in self.frames:
            w, h = im.size
            if x + w > self.max_width and x > 0:
                x = 0
                y += row_h
                row_h = 0
            rects.append((x, y, w, h))
            x += w
            row_h = max(row_h, h)
            width = max(width, x)
        height = y + row_h
        return rects, max(1, width), max(1, height)

    def save(self):
        rects, w, h = self._pack()
        atlas = new_image(w, h)
        frames_json = {}
        for (name, im, pivot), r in zip(self.frames, rects):
            atlas.paste(im, (r[0], r[1]))
            frames_json[name] = {"rect": list(r), "pivot": [round(pivot[0], 4), round(pivot[1], 4)]}
        out_dir = os.path.join(CONTENT_ROOT, "Sprites", self.folder)
        os.makedirs(out_dir, exist_ok=True)
        png_name = self.name + ".png"
        atlas.save(os.path.join(out_dir, png_name), optimize=True)
        doc = {"image": png_name, "pixelsPerUnit": PIXELS_PER_UNIT,
               "frames": frames_json, "clips": self.clips}
        with open(os.path.join(out_dir, self.name + ".sheet.json"), "w") as f:
            json.dump(doc, f, indent=1, sort_keys=False)
            f.write("\n")
        entry = {"sheet": "Sprites/%s/%s.sheet.json" % (self.folder, self.name),
                 "image": "Sprites/%s/%s" % (self.folder, png_name),
                 "size": [w, h],
                 "frameCount": len(self.frames),
                 "clips": {c: len(v["frames"]) for c, v in self.clips.items()}}
        if self.kind:
            entry["kind"] = self.kind
        if self.events:
            entry["events"] = self.events
        if self.meta:
            entry.update(self.meta)
        _MANIFEST.append(entry)
        return entry


def save_plain_image(folder, name, image, meta=None):
    """A plain PNG with no sheet (backgrounds, overlays)."""
    out_dir = os.path.join(CONTENT_ROOT, "Sprites", folder)
    os.makedirs(out_dir, exist_ok=True)
    image.save(os.path.join(out_dir, name + ".png"), optimize=True)
    entry = {"image": "Sprites/%s/%s.png" % (folder, name), "size": list(image.size)}
    if meta:
        entry.update(meta)
    _MANIFEST.append(entry)


def write_manifest(extra=None):
    doc = {"pixelsPerUnit": PIXELS_PER_UNIT,
           "convention": {"facing": "right",
                          "pivot": "fraction of the frame, (0,0) bottom-left, (0.5,0) feet"},
           "sheets": [e for e in _MANIFEST if "sheet" in e],
           "images": [e for e in _MANIFEST if "sheet" not in e]}
    if extra:
        doc.update(extra)
    path = os.path.join(CONTENT_ROOT, "Sprites", "manifest.json")
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- drawing helpers

def vec(angle_deg, length):
    """Direction measured from straight down, turning towards +x (forward)."""
    a = math.radians(angle_deg)
    return (math.sin(a) * length, math.cos(a) * length)


def add(p, v, k=1.0):
    return (p[0] + v[0] * k, p[1] + v[1] * k)


def thick_line(d, p0, p1, width, color):
    d.line([p0, p1], fill=rgba(color), width=max(1, int(round(width))))
    r = (width - 1) / 2.0
    if width >= 3:
        for p in (p0, p1):
            d.ellipse([p[0] - r, p[1] - r, p[0] + r, p[1] + r], fill=rgba(color))


def disc(d, c, r, color):
    d.ellipse([c[0] - r, c[1] - r, c[0] + r, c[1] + r], fill=rgba(color))


def poly(d, pts, color):
    d.polygon([(round(x), round(y)) for x, y in pts], fill=rgba(color))


def crescent(d, center, radius, a0, a1, thickness, color, steps=24):
    """A slash smear: thick in the middle, pointed at both ends."""
    outer = []
    inner = []
    for i in range(steps + 1):
        t = i / steps
        a = a0 + (a1 - a0) * t
        th = thickness * math.sin(math.pi * t)
        outer.append(add(center, vec(a, radius)))
        inner.append(add(center, vec(a, radius - th)))
    poly(d, outer + inner[::-1], color)


def star_points(cx, cy, r_out, r_in, n, rot=0.0):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.pi * i / n + rot
        pts.append((cx + math.sin(a) * r, cy - math.cos(a) * r))
    return pts


def noise_texture(w, h, base, rnd, spread=0.12, density=0.35):
    """Speckled fill used for ground, sand, snow and stone."""
    img = Image.new("RGBA", (w, h), rgba(base))
    px = img.load()
    for y in range(h):
        for x in range(w):
            r = rnd.random()
            if r < density / 2:
                px[x, y] = shade(base, 1 - spread)
            elif r < density:
                px[x, y] = shade(base, 1 + spread * 0.8)
    return img


def contact_sheet(images, cols=8, scale=3, bg=(60, 64, 72, 255)):
    """Preview helper: tiles images on a grey board, scaled up."""
    if not images:
        return new_image(1, 1)
    cw = max(i.width for i in images) + 2
    ch = max(i.height for i in images) + 2
    rows = (len(images) + cols - 1) // cols
    board = Image.new("RGBA", (cw * cols, ch * rows), bg)
    for k, im in enumerate(images):
        x = (k % cols) * cw + 1
        y = (k // cols) * ch + 1
        board.alpha_composite(im, (x, y))
    return scale_nearest(board, scale)
