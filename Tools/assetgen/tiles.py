"""Ground, wall, ledge, platform and background tiles per biome, their
decorations, and the wide parallax backgrounds."""
import math

from PIL import Image, ImageDraw

from .common import (Sheet, add_outline, disc, dither_gradient, hexc, mix, new_image, noise_texture,
                     poly, rgba, rng, save_plain_image, shade, star_points, thick_line, with_alpha)

T = 32

PAL = {
    "Jungle": {"dirt": hexc("6b4a2e"), "dirt2": hexc("553a24"), "cap": hexc("4fa83a"), "cap2": hexc("3a8a2c"),
               "capl": hexc("8ad85a"), "stone": hexc("6f7a68"), "stone2": hexc("59635a"), "moss": hexc("4f8a3a"),
               "plank": hexc("8a5a30"), "bg": hexc("2f3a2a"), "sky_top": hexc("4aa0c8"), "sky_bot": hexc("c8ecd0"),
               "far": hexc("3f7a5a"), "near": hexc("2c5a3a"), "sun": hexc("fff4c0")},
    "Desert": {"dirt": hexc("c8904a"), "dirt2": hexc("a87438"), "cap": hexc("ecc47a"), "cap2": hexc("d8a85a"),
               "capl": hexc("fae0a0"), "stone": hexc("c89a60"), "stone2": hexc("a87c48"), "moss": hexc("d8b06a"),
               "plank": hexc("8a5a34"), "bg": hexc("6a4a30"), "sky_top": hexc("e8884a"), "sky_bot": hexc("fae2a8"),
               "far": hexc("c87a4a"), "near": hexc("a8603a"), "sun": hexc("fff0b0")},
    "Snow": {"dirt": hexc("5a6a88"), "dirt2": hexc("47556e"), "cap": hexc("eef6fb"), "cap2": hexc("c8dcec"),
             "capl": hexc("ffffff"), "stone": hexc("7f98b4"), "stone2": hexc("66809c"), "moss": hexc("cfe6f4"),
             "plank": hexc("6a5a4a"), "bg": hexc("2a3450"), "sky_top": hexc("3a5a8a"), "sky_bot": hexc("c8dcf0"),
             "far": hexc("8aa6c8"), "near": hexc("5a7aa0"), "sun": hexc("f0f8ff")},
}

EDGE_DARK = 0.62


def ground_fill(biome, seed):
    p = PAL[biome]
    r = rng("ground%s%s" % (biome, seed))
    img = noise_texture(T, T, p["dirt"], r, spread=0.1, density=0.3)
    d = ImageDraw.Draw(img)
    # pebbles and strata
    for _ in range(3):
        x, y = r.randrange(2, 28), r.randrange(4, 28)
        if biome == "Desert":
            d.line([(x - 4, y), (x + 4, y)], fill=rgba(p["dirt2"]), width=1)
        else:
            d.rectangle([x, y, x + 2, y + 1], fill=rgba(shade(p["dirt"], 1.25)))
            d.point((x, y + 2), fill=rgba(p["dirt2"]))
    return img


def ground_tile(biome, top=False, left=False, right=False, bottom=False, seed=0, inner_corner=None):
    p = PAL[biome]
    img = ground_fill(biome, seed)
    px = img.load()
    edge = shade(p["dirt"], EDGE_DARK)
    # exposed sides get a darker lip so the block reads as solid
    for i in range(T):
        if left:
            px[0, i] = rgba(shade(p["dirt"], 0.45))
            px[1, i] = rgba(edge)
        if right:
            px[T - 1, i] = rgba(shade(p["dirt"], 0.45))
            px[T - 2, i] = rgba(edge)
        if bottom:
            px[i, T - 1] = rgba(shade(p["dirt"], 0.45))
            px[i, T - 2] = rgba(edge)
    if top:
        r = rng("cap%s%s%d%d" % (biome, seed, left, right))
        d = ImageDraw.Draw(img)
        depth = 7
        for x in range(T):
            h = depth + (1 if (x * 7 + seed) % 5 == 0 else 0) - (1 if (x * 3 + seed) % 7 == 0 else 0)
            if left and x < 2:
                h -= 2 - x
            if right and x > T - 3:
                h -= x - (T - 3)
            for y in range(h):
                c = p["cap"] if y > 1 else p["capl"]
                if y >= h - 2:
                    c = p["cap2"]
                px[x, y] = rgba(c)
            # hanging blades, drifts or ripples below the cap
            if biome == "Jungle" and r.random() < 0.3:
                for y in range(h, h + r.randrange(1, 4)):
                    if y < T:
                        px[x, y] = rgba(p["cap2"])
            if biome == "Snow" and r.random() < 0.15:
                for y in range(h, h + 2):
                    px[x, y] = rgba(p["cap2"])
        px[0 if left else 0, 0] = px[0, 0]
        if left:
            for y in range(depth):
                px[0, y] = rgba(shade(p["cap2"], 0.6))
        if right:
            for y in range(depth):
                px[T - 1, y] = rgba(shade(p["cap2"], 0.6))
        for x in range(T):
            if not ((left and x == 0) or (right and x == T - 1)):
                px[x, 0] = rgba(shade(p["cap"], 0.85)) if biome != "Snow" else rgba(p["capl"])
        if biome == "Desert":
            for k in range(3):
                y = 2 + k * 2
                x0 = (seed * 5 + k * 9) % 20
                d.line([(x0, y), (x0 + 6, y)], fill=rgba(p["cap2"]), width=1)
    if inner_corner:
        # a concave corner: the cap of the neighbour curls into this tile
        d = ImageDraw.Draw(img)
        c = p["cap"]
        if inner_corner in ("tl", "tr"):
            x0 = 0 if inner_corner == "tl" else T - 5
            d.rectangle([x0, 0, x0 + 4, 4], fill=rgba(c))
            d.rectangle([x0, 4, x0 + 4, 5], fill=rgba(p["cap2"]))
        else:
            x0 = 0 if inner_corner == "bl" else T - 3
            d.rectangle([x0, T - 3, x0 + 2, T - 1], fill=rgba(shade(p["dirt"], 0.5)))
    return img


def wall_tile(biome, variant=0, top=False):
    p = PAL[biome]
    r = rng("wall%s%d" % (biome, variant))
    img = noise_texture(T, T, p["stone"], r, spread=0.08, density=0.25)
    d = ImageDraw.Draw(img)
    mortar = shade(p["stone"], 0.55)
    rows = [0, 8, 16, 24]
    for k, y in enumerate(rows):
        d.line([(0, y), (T, y)], fill=rgba(mortar), width=1)
        off = 0 if k % 2 == 0 else 8
        for x in range(off, T + 16, 16):
            d.line([(x, y), (x, y + 7)], fill=rgba(mortar), width=1)
        for x in range(off + 1, T, 16):
            d.line([(x, y + 1), (x + 13, y + 1)], fill=rgba(shade(p["stone"], 1.15)), width=1)
    if biome == "Jungle":
        for _ in range(4 + variant * 2):
            x, y = r.randrange(0, T), r.randrange(0, T)
            d.rectangle([x, y, x + r.randrange(1, 4), y + 1], fill=rgba(p["moss"]))
    if biome == "Snow":
        for _ in range(3):
            x, y = r.randrange(0, T - 4), r.randrange(0, T)
            d.line([(x, y), (x + 3, y + 3)], fill=rgba(shade(p["stone"], 1.35)), width=1)
    if top:
        d.rectangle([0, 0, T, 3], fill=rgba(p["cap"]))
        d.line([(0, 4), (T, 4)], fill=rgba(p["cap2"]), width=1)
    return img


def ledge_tile(biome):
    """The lip at the top corner of a wall that a character can hang from:
    a short overhang drawn at the top of the tile."""
    p = PAL[biome]
    img = new_image(T, T)
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, T - 1, 7], fill=rgba(p["stone"]))
    d.rectangle([0, 0, T - 1, 2], fill=rgba(p["cap"]))
    d.line([(0, 7), (T - 1, 7)], fill=rgba(shade(p["stone"], 0.5)), width=1)
    for x in range(3, T, 7):
        d.line([(x, 3), (x, 6)], fill=rgba(shade(p["stone"], 0.7)), width=1)
    return add_outline(img)


def platform_tile(biome, part):
    p = PAL[biome]
    img = new_image(T, T)
    d = ImageDraw.Draw(img)
    wood = p["plank"]
    d.rectangle([0, 0, T - 1, 9], fill=rgba(wood))
    d.line([(0, 1), (T - 1, 1)], fill=rgba(shade(wood, 1.3)), width=1)
    d.line([(0, 5), (T - 1, 5)], fill=rgba(shade(wood, 0.75)), width=1)
    for x in (7, 23):
        d.point((x, 3), fill=rgba(shade(wood, 0.5)))
        d.point((x, 7), fill=rgba(shade(wood, 0.5)))
    if part in ("left", "single"):
        d.polygon([(2, 10), (8, 10), (3, 16)], fill=rgba(shade(wood, 0.7)))
    if part in ("right", "single"):
        d.polygon([(T - 3, 10), (T - 9, 10), (T - 4, 16)], fill=rgba(shade(wood, 0.7)))
    if biome == "Snow":
        d.rectangle([0, 0, T - 1, 1], fill=rgba(p["cap"]))
    img = add_outline(img)
    return img


def background_tile(biome, variant):
    p = PAL[biome]
    r = rng("bg%s%d" % (biome, variant))
    img = noise_texture(T, T, p["bg"], r, spread=0.1, density=0.3)
    d = ImageDraw.Draw(img)
    mortar = shade(p["bg"], 0.7)
    if variant == 0:
        for k, y in enumerate((0, 16)):
            d.line([(0, y), (T, y)], fill=rgba(mortar), width=1)
            off = 0 if k == 0 else 16
            d.line([(off, y), (off, y + 15)], fill=rgba(mortar), width=1)
    elif variant == 1:
        # a pillar
        d.rectangle([10, 0, 21, T], fill=rgba(shade(p["bg"], 1.2)))
        d.line([(10, 0), (10, T)], fill=rgba(mortar), width=1)
        d.line([(21, 0), (21, T)], fill=rgba(mortar), width=1)
    else:
        # a dark window or cave opening
        d.rectangle([6, 6, 25, 31], fill=rgba(shade(p["bg"], 0.45)))
        d.ellipse([6, 0, 25, 14], fill=rgba(shade(p["bg"], 0.45)))
    return img


# ---------------------------------------------------------------- decorations

def decorations(biome):
    p = PAL[biome]
    out = {}
    r = rng("deco" + biome)

    def canvas(w=32, h=32):
        img = new_image(w, h)
        return img, ImageDraw.Draw(img)

    if biome == "Jungle":
        img, d = canvas()
        for k, (x, y, rr) in enumerate([(10, 22, 8), (20, 20, 9), (15, 15, 8)]):
            disc(d, (x, y), rr, shade(p["cap"], 0.8 + k * 0.12))
        for _ in range(6):
            disc(d, (r.randrange(6, 26), r.randrange(12, 28)), 1, p["capl"])
        out["bush"] = add_outline(img)
        img, d = canvas()
        for k in range(5):
            x = 6 + k * 5
            d.line([(x, 31), (x + (k % 3) - 1, 20 + (k * 7) % 6)], fill=rgba(p["cap2"]), width=2)
            disc(d, (x + (k % 3) - 1, 19 + (k * 7) % 6), 2, [hexc("ff5a7a"), hexc("ffd84a"), hexc("ffffff")][k % 3])
        out["flowers"] = add_outline(img)
        img, d = canvas()
        poly(d, [(4, 31), (8, 20), (16, 16), (25, 19), (29, 31)], p["stone"])
        poly(d, [(8, 20), (16, 16), (18, 22), (10, 25)], shade(p["stone"], 1.2))
        d.rectangle([10, 16, 20, 18], fill=rgba(p["moss"]))
        out["rock"] = add_outline(img)
        img, d = canvas(32, 64)
        d.rectangle([13, 20, 18, 63], fill=rgba(hexc("6a4a2a")))
        for k in range(5):
            a = -70 + k * 35
            thick_line(d, (15.5, 18), (15.5 + 14 * math.sin(math.radians(a)), 18 - 10 * math.cos(math.radians(a)) + 8), 4, shade(p["cap"], 0.9 + k * 0.05))
        out["palm"] = add_outline(img)
        img, d = canvas(32, 48)
        for k in range(4):
            x = 6 + k * 7
            thick_line(d, (x, 0), (x + 2 * math.sin(k), 30 + k * 4), 1.5, p["cap2"])
            disc(d, (x + 2 * math.sin(k), 30 + k * 4), 2, p["cap"])
        out["vines"] = add_outline(img)
        img, d = canvas()
        for k in range(7):
            x = 3 + k * 4
            d.line([(x, 31), (x + (k % 2) * 2 - 1, 24 - (k % 3) * 2)], fill=rgba(p["cap"] if k % 2 else p["cap2"]), width=1)
        out["grass"] = img
    elif biome == "Desert":
        img, d = canvas(32, 48)
        d.rectangle([12, 8, 19, 47], fill=rgba(hexc("5a9a4a")))
        d.rectangle([4, 18, 9, 30], fill=rgba(hexc("5a9a4a")))
        d.rectangle([4, 28, 12, 32], fill=rgba(hexc("5a9a4a")))
        d.rectangle([22, 14, 27, 26], fill=rgba(hexc("5a9a4a")))
        d.rectangle([19, 24, 27, 28], fill=rgba(hexc("5a9a4a")))
        disc(d, (15.5, 8), 3.5, hexc("5a9a4a"))
        for y in range(12, 46, 5):
            d.point((14, y), fill=rgba(hexc("3a6a2a")))
            d.point((17, y + 2), fill=rgba(hexc("3a6a2a")))
        disc(d, (15.5, 5), 2, hexc("ff6a8a"))
        out["cactus"] = add_outline(img)
        img, d = canvas()
        d.ellipse([6, 18, 20, 28], fill=rgba(hexc("f2ead8")))
        d.rectangle([10, 26, 16, 30], fill=rgba(hexc("f2ead8")))
        d.point((10, 22), fill=rgba(hexc("3a2a1a")))
        d.rectangle([9, 21, 11, 23], fill=rgba(hexc("3a2a1a")))
        d.rectangle([15, 21, 17, 23], fill=rgba(hexc("3a2a1a")))
        d.line([(20, 29), (29, 26)], fill=rgba(hexc("e8dcc8")), width=2)
        out["skull"] = add_outline(img)
        img, d = canvas()
        d.ellipse([8, 12, 24, 31], fill=rgba(hexc("b0603a")))
        d.rectangle([12, 8, 20, 13], fill=rgba(hexc("8a4a2a")))
        d.line([(9, 20), (23, 20)], fill=rgba(hexc("e8b06a")), width=2)
        out["pot"] = add_outline(img)
        img, d = canvas()
        poly(d, [(2, 31), (8, 22), (18, 20), (28, 24), (31, 31)], p["stone"])
        poly(d, [(8, 22), (18, 20), (17, 25), (10, 26)], shade(p["stone"], 1.15))
        out["rock"] = add_outline(img)
        img, d = canvas(32, 48)
        d.rectangle([9, 6, 22, 47], fill=rgba(p["stone"]))
        d.rectangle([7, 2, 24, 7], fill=rgba(shade(p["stone"], 1.15)))
        for y in (14, 24, 34):
            d.line([(9, y), (22, y)], fill=rgba(shade(p["stone"], 0.7)), width=1)
        d.rectangle([13, 16, 18, 22], fill=rgba(hexc("3aa0c8")))
        out["obelisk"] = add_outline(img)
        img, d = canvas()
        for k in range(6):
            x = 4 + k * 5
            d.line([(x, 31), (x + 2, 25 - k % 3)], fill=rgba(hexc("b8a060")), width=1)
        out["grass"] = img
    else:
        img, d = canvas(32, 64)
        d.rectangle([14, 50, 17, 63], fill=rgba(hexc("5a3a2a")))
        for k in range(4):
            w = 14 - k * 3
            y = 52 - k * 11
            poly(d, [(16 - w, y), (16, y - 16), (16 + w, y)], hexc("2f5a4a"))
            d.line([(16 - w, y), (16 + w, y)], fill=rgba(p["cap"]), width=2)
        disc(d, (16, 6), 2, p["cap"])
        out["pine"] = add_outline(img)
        img, d = canvas()
        disc(d, (16, 24), 7, p["cap"])
        disc(d, (16, 13), 5, p["cap"])
        d.point((15, 12), fill=(30, 30, 30, 255))
        d.point((18, 12), fill=(30, 30, 30, 255))
        poly(d, [(17, 14), (22, 15), (17, 15)], hexc("ff8a2a"))
        d.line([(8, 20), (3, 16)], fill=rgba(hexc("6a4a2a")), width=1)
        out["snowman"] = add_outline(img)
        img, d = canvas()
        for k, (x, h) in enumerate([(10, 14), (16, 22), (22, 12)]):
            poly(d, [(x - 3, 31), (x, 31 - h), (x + 3, 31)], hexc("9fe6ff") if k != 1 else hexc("c8f4ff"))
            d.line([(x, 31 - h + 3), (x, 30)], fill=(255, 255, 255, 255), width=1)
        out["icecrystal"] = add_outline(img)
        img, d = canvas()
        poly(d, [(3, 31), (9, 21), (19, 19), (27, 23), (30, 31)], p["stone"])
        poly(d, [(9, 21), (19, 19), (27, 23), (25, 24), (10, 24)], p["cap"])
        out["rock"] = add_outline(img)
        img, d = canvas(32, 16)
        for k in range(6):
            x = 3 + k * 5
            poly(d, [(x - 2, 0), (x + 2, 0), (x, 6 + (k * 5) % 9)], hexc("c8f4ff"))
        out["icicles"] = add_outline(img)
        img, d = canvas()
        disc(d, (16, 28), 9, p["cap"])
        disc(d, (10, 29), 6, p["cap2"])
        out["drift"] = img
    return out


# ---------------------------------------------------------------- backgrounds

def periodic(x, w, terms, phase):
    return sum(a * math.sin(2 * math.pi * (k * x / w) + phase * (i + 1)) for i, (k, a) in enumerate(terms))


def layer(w, h, base_y, terms, color, phase, detail=None):
    img = new_image(w, h)
    px = img.load()
    for x in range(w):
        top = int(base_y + periodic(x, w, terms, phase))
        for y in range(max(0, top), h):
            px[x, y] = rgba(color) if y > top + 1 else rgba(shade(color, 1.15))
    if detail:
        detail(img)
    return img


def backgrounds(biome):
    W, H = 640, 360
    p = PAL[biome]
    sky = dither_gradient(W, H, p["sky_top"], p["sky_bot"], bands=10)
    d = ImageDraw.Draw(sky)
    sx, sy = (470, 80) if biome != "Snow" else (160, 70)
    disc(d, (sx, sy), 34, with_alpha(p["sun"], 60))
    disc(d, (sx, sy), 24, p["sun"])
    r = rng("clouds" + biome)
    for _ in range(7):
        cx, cy = r.randrange(0, W), r.randrange(30, 170)
        cw = r.randrange(30, 70)
        c = with_alpha((255, 255, 255, 255), 150 if biome != "Desert" else 90)
        for k in range(4):
            x = cx + k * cw // 4
            for xx in (x, x - W, x + W):
                d.ellipse([xx - 14, cy - 8 - (k % 2) * 5, xx + 14, cy + 8], fill=c)
    if biome == "Snow":
        for _ in range(60):
            x, y = r.randrange(0, W), r.randrange(0, H)
            d.point((x, y), fill=(255, 255, 255, 200))
    save_plain_image("Backgrounds", biome + "_Sky", sky, {"biome": biome, "layer": "sky"})

    far_terms = {"Jungle": [(2, 18), (5, 10), (11, 4)], "Desert": [(1, 14), (3, 10), (7, 3)],
                 "Snow": [(2, 30), (4, 16), (9, 6)]}[biome]
    def peaks(img):
        if biome == "Snow":
            px = img.load()
            for x in range(W):
                top = int(200 + periodic(x, W, far_terms, 0.3))
                for y in range(top, min(H, top + 10 + int(4 * math.sin(x * 0.2)))):
                    if y >= 0:
                        px[x, y] = rgba(p["cap"])
    far = layer(W, H, 200, far_terms, mix(p["far"], p["sky_bot"], 0.35), 0.3, peaks)
    save_plain_image("Backgrounds", biome + "_Far", far, {"biome": biome, "layer": "far", "tilesHorizontally": True})

    near_terms = {"Jungle": [(4, 10), (9, 6), (17, 3)], "Desert": [(2, 12), (5, 6), (9, 2)],
                  "Snow": [(3, 14), (7, 8), (13, 3)]}[biome]

    def trees(img):
        d2 = ImageDraw.Draw(img)
        rr = rng("near" + biome)
        col = shade(p["near"], 0.85)
        for k in range(16):
            x = int(k * W / 16 + rr.randrange(0, 20))
            base = int(262 + periodic(x, W, near_terms, 1.1))
            if biome == "Jungle":
                hgt = rr.randrange(40, 80)
                d2.rectangle([x - 3, base - hgt, x + 3, base], fill=rgba(col))
                for xx in (x, x - W):
                    disc(d2, (xx, base - hgt), rr.randrange(14, 22), shade(p["near"], 0.95))
            elif biome == "Snow":
                hgt = rr.randrange(40, 70)
                for xx in (x, x - W, x + W):
                    poly(d2, [(xx - 12, base), (xx, base - hgt), (xx + 12, base)], col)
                    poly(d2, [(xx - 4, base - hgt + 14), (xx, base - hgt), (xx + 4, base - hgt + 14)], p["cap2"])
            else:
                if k % 3 == 0:
                    hgt = rr.randrange(20, 40)
                    for xx in (x, x - W, x + W):
                        d2.rectangle([xx - 3, base - hgt, xx + 3, base], fill=rgba(col))
                        d2.rectangle([xx - 9, base - hgt + 8, xx - 3, base - hgt + 11], fill=rgba(col))
                        d2.rectangle([xx - 9, base - hgt + 2, xx - 6, base - hgt + 11], fill=rgba(col))
    near = layer(W, H, 262, near_terms, p["near"], 1.1, trees)
    save_plain_image("Backgrounds", biome + "_Near", near, {"biome": biome, "layer": "near", "tilesHorizontally": True})


COLLISION = [("ground_", "ground"), ("wall_top", "wall"), ("wall", "wall"), ("ledge", "wall"),
             ("platform_", "platform"), ("background_", "none")]
LEDGE_TILES = {"wall_top", "ledge"}
COLUMNS = 8


def collision_of(frame):
    for prefix, kind in COLLISION:
        if frame.startswith(prefix):
            return kind
    return "none"


def tileset(biome, sheet, image_size):
    """A map-editor tileset over the sheet's PNG: tile i of the tileset is
    frame i of the sheet (the sheet is a plain grid), with the collision kind
    and the ledge flag the map importer reads."""
    names = [n for n, _, _ in sheet.frames]
    tiles = []
    for i, n in enumerate(names):
        props = [{"name": "collision", "type": "string", "value": collision_of(n)}]
        if n in LEDGE_TILES:
            props.append({"name": "ledge", "type": "bool", "value": True})
        tiles.append({"id": i, "properties": props})
    doc = {"type": "tileset", "version": "1.10", "tiledversion": "1.10.2", "name": biome,
           "tilewidth": T, "tileheight": T, "tilecount": len(names), "columns": COLUMNS, "margin": 0, "spacing": 0,
           "image": biome + ".png", "imagewidth": image_size[0], "imageheight": image_size[1],
           "properties": [{"name": "sheet", "type": "file", "value": biome + ".sheet.json"}],
           "tiles": tiles}
    import json
    import os
    from . import common
    with open(os.path.join(common.CONTENT_ROOT, "Sprites", "Tiles", biome + ".tsj"), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def generate():
    for biome in PAL:
        # a plain grid of 32x32 tiles, pivot at the bottom-left corner: a
        # tile drawn at its cell's origin covers exactly that cell
        sh = Sheet("Tiles", biome, max_width=T * COLUMNS, kind="tiles")
        sh.meta = {"biome": biome, "tileSize": T, "columns": COLUMNS, "tileset": "Sprites/Tiles/%s.tsj" % biome}
        C = (0.0, 0.0)
        g = lambda **kw: ground_tile(biome, **kw)
        sh.add_single("ground_top", g(top=True), C)
        sh.add_single("ground_top_b", g(top=True, seed=3), C)
        sh.add_single("ground_top_left", g(top=True, left=True), C)
        sh.add_single("ground_top_right", g(top=True, right=True), C)
        sh.add_single("ground_top_single", g(top=True, left=True, right=True), C)
        sh.add_single("ground_inner", g(), C)
        sh.add_single("ground_inner_b", g(seed=5), C)
        sh.add_single("ground_left", g(left=True), C)
        sh.add_single("ground_right", g(right=True), C)
        sh.add_single("ground_column", g(left=True, right=True), C)
        sh.add_single("ground_bottom", g(bottom=True), C)
        sh.add_single("ground_bottom_left", g(bottom=True, left=True), C)
        sh.add_single("ground_bottom_right", g(bottom=True, right=True), C)
        for corner in ("tl", "tr", "bl", "br"):
            sh.add_single("ground_inner_corner_" + corner, g(inner_corner=corner), C)
        sh.add_single("wall", wall_tile(biome, 0), C)
        sh.add_single("wall_b", wall_tile(biome, 1), C)
        sh.add_single("wall_top", wall_tile(biome, 0, top=True), C)
        sh.add_single("ledge", ledge_tile(biome), C)
        for part in ("left", "mid", "right", "single"):
            sh.add_single("platform_" + part, platform_tile(biome, part), C)
        for v in range(3):
            sh.add_single("background_%d" % v, background_tile(biome, v), C)
        entry = sh.save()
        tileset(biome, sh, entry["size"])
        deco = Sheet("Tiles", biome + "-Decorations", max_width=256, kind="decorations")
        deco.meta = {"biome": biome}
        for name, img in decorations(biome).items():
            deco.add_single("deco_" + name, img, (0.5, 0.0))
        deco.save()
        backgrounds(biome)
