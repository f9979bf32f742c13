"""Stage objects: portals, altars, chests and capsules, merchants, gadgets,
pickups, totems, breakables, the falling crystal, signs and hazards."""
import math
from dataclasses import replace

from PIL import Image, ImageDraw

from .common import (Sheet, add_outline, disc, hexc, mix, new_image, poly, rgba, rng, scale_nearest,
                     shade, silhouette, star_points, thick_line, tint, vec, add, with_alpha)
from .figure import Look, Pose, render_figure
from .items import RARITY_COLOR

CRYSTAL = {"forest": (hexc("5ad88a"), hexc("2a8a5a")), "desert": (hexc("ffb84a"), hexc("c8702a")),
           "snow": (hexc("8ae0ff"), hexc("3a8ac8"))}
PURPLE = (hexc("c08aff"), hexc("6a3ab8"))
WHITE = (255, 255, 255, 255)


def glow(d, c, r, color, steps=3):
    for k in range(steps, 0, -1):
        disc(d, c, r * (1 + 0.35 * k), with_alpha(color, 40 + 10 * (steps - k)))


def crystal_shard(d, base, h, w, lean, light, dark):
    """One faceted crystal standing on `base`."""
    x, y = base
    tip = (x + lean, y - h)
    pts = [(x - w, y), (x - w * 0.8 + lean * 0.5, y - h * 0.7), tip, (x + w * 0.8 + lean * 0.5, y - h * 0.7), (x + w, y)]
    poly(d, pts, light)
    poly(d, [(x, y), (x - w * 0.8 + lean * 0.5, y - h * 0.7), tip, (x + lean * 0.3, y - h * 0.6)], shade(light, 1.25))
    poly(d, [(x + w * 0.2, y), (x + lean * 0.3, y - h * 0.6), (x + w * 0.8 + lean * 0.5, y - h * 0.7), (x + w, y)], dark)


# ---------------------------------------------------------------- crystal portal

def portal_image(biome, state, t=0.0):
    """state: broken, rebuilt, or a rebuilding fraction 0..1."""
    light, dark = CRYSTAL[biome]
    W, H = 96, 128
    img = new_image(W, H)
    d = ImageDraw.Draw(img)
    # stone plinth
    poly(d, [(14, H - 1), (20, H - 14), (76, H - 14), (82, H - 1)], hexc("6a6a78"))
    poly(d, [(20, H - 14), (76, H - 14), (72, H - 20), (24, H - 20)], hexc("8a8a98"))
    for x in (30, 48, 66):
        d.line([(x, H - 13), (x - 2, H - 2)], fill=rgba(hexc("4a4a58")), width=1)
    cx = W / 2
    base_y = H - 20
    if state == "broken":
        # fallen chunks and a cracked stump
        crystal_shard(d, (cx, base_y), 34, 11, 2, shade(light, 0.75), shade(dark, 0.7))
        crystal_shard(d, (cx - 20, base_y + 2), 16, 7, -8, shade(light, 0.7), shade(dark, 0.7))
        crystal_shard(d, (cx + 22, base_y + 2), 12, 6, 7, shade(light, 0.7), shade(dark, 0.7))
        d.line([(cx - 3, base_y - 30), (cx + 4, base_y - 18), (cx - 2, base_y - 8)], fill=rgba(shade(dark, 0.5)), width=1)
        poly(d, [(cx + 8, base_y - 36), (cx + 16, base_y - 48), (cx + 20, base_y - 40)], shade(light, 0.6))
        return add_outline(img)
    f = 1.0 if state == "rebuilt" else float(state)
    h_main = 34 + 62 * f
    if f > 0.15:
        glow(d, (cx, base_y - h_main * 0.55), 14 + 10 * f, light)
    crystal_shard(d, (cx, base_y), h_main, 12 + 3 * f, 0, light, dark)
    crystal_shard(d, (cx - 18, base_y + 1), 22 + 16 * f, 8, -6, shade(light, 0.9), dark)
    crystal_shard(d, (cx + 19, base_y + 1), 18 + 18 * f, 8, 6, shade(light, 0.9), dark)
    if f >= 1.0:
        # floating fragments around the crown
        for k, (dx, dy) in enumerate([(-26, -86), (24, -80), (-4, -110)]):
            poly(d, star_points(cx + dx, base_y + dy + math.sin(t * 6.28 + k) * 2, 5, 2, 4), shade(light, 1.3))
    img = add_outline(img)
    return img


def portal_outline(biome, state):
    """A white rim drawn around the portal when the player stands at it."""
    img = portal_image(biome, state)
    a = img.getchannel("A").point(lambda v: 255 if v > 40 else 0)
    grown = a
    from PIL import ImageChops, ImageFilter
    grown = a.filter(ImageFilter.MaxFilter(5))
    ring = ImageChops.subtract(grown, a)
    out = new_image(*img.size)
    out.paste(Image.new("RGBA", img.size, (255, 255, 255, 255)), (0, 0), ring)
    return out


def aura_ring(r, color, alpha=70):
    size = r * 2 + 4
    img = new_image(size, size)
    d = ImageDraw.Draw(img)
    c = (size / 2, size / 2)
    disc(d, c, r, with_alpha(color, alpha // 2))
    d.ellipse([c[0] - r, c[1] - r, c[0] + r, c[1] + r], outline=rgba(with_alpha(color, 200)), width=2)
    d.ellipse([c[0] - r + 5, c[1] - r + 5, c[0] + r - 5, c[1] + r - 5], outline=rgba(with_alpha(color, 90)), width=1)
    return img


def swirl(color, i, n=6, size=48, inner=None):
    img = new_image(size, size)
    d = ImageDraw.Draw(img)
    c = size / 2
    disc(d, (c, c), size / 2 - 2, with_alpha(shade(color, 0.5), 200))
    disc(d, (c, c), size / 2 - 8, with_alpha(color, 220))
    for arm in range(3):
        for k in range(10):
            a = i / n * 2 * math.pi + arm * 2.094 + k * 0.35
            r = 4 + k * (size / 2 - 6) / 10
            disc(d, (c + math.cos(a) * r, c + math.sin(a) * r * 1.0), 1.6, shade(color, 1.5))
    disc(d, (c, c), 4, inner or WHITE)
    return add_outline(img)


def crystal_portal_sheet():
    sh = Sheet("World", "CrystalPortal", max_width=1024, kind="world")
    base = (0.5, 0.0)
    for biome in ("forest", "desert", "snow"):
        sh.add_single("broken_" + biome, portal_image(biome, "broken"), base)
        sh.add_single("rebuilt_" + biome, portal_image(biome, "rebuilt"), base)
        sh.add_clip("rebuilding_" + biome, [portal_image(biome, f) for f in (0.1, 0.3, 0.5, 0.7, 0.85, 1.0)], fps=6, loop=False, pivot=base)
        sh.add_clip("idle_" + biome, [portal_image(biome, "rebuilt", t / 4) for t in range(4)], fps=6, pivot=base)
        light, dark = CRYSTAL[biome]
        sh.add_clip("swirl_" + biome, [swirl(light, i) for i in range(6)], fps=10, pivot=(0.5, 0.5))
    sh.add_single("outline_rebuilt", portal_outline("forest", "rebuilt"), base)
    sh.add_single("outline_broken", portal_outline("forest", "broken"), base)
    # the boss-fight aura around the portal (tinted by the scene as needed)
    sh.add_single("aura", aura_ring(96, hexc("ff5a5a"), 60), (0.5, 0.5))
    # core glow and the activation beam
    core = []
    for i in range(4):
        img = new_image(32, 32)
        d = ImageDraw.Draw(img)
        glow(d, (16, 16), 6 + (i % 2), WHITE)
        disc(d, (16, 16), 5 + (i % 2), WHITE)
        core.append(img)
    sh.add_clip("core", core, fps=8, pivot=(0.5, 0.5))
    beam = []
    for i in range(4):
        img = new_image(40, 200)
        d = ImageDraw.Draw(img)
        w = [8, 14, 18, 12][i]
        d.rectangle([20 - w, 0, 20 + w, 199], fill=(255, 255, 240, 90))
        d.rectangle([20 - w // 2, 0, 20 + w // 2, 199], fill=(255, 255, 255, 200))
        beam.append(img)
    sh.add_clip("beam", beam, fps=10, pivot=(0.5, 0.0))
    rebuild = []
    for i in range(6):
        img = new_image(48, 48)
        d = ImageDraw.Draw(img)
        r = rng("rebuild%d" % i)
        for _ in range(10):
            x, y = r.randrange(4, 44), r.randrange(4, 44)
            poly(d, star_points(x, y, 2.5, 1, 4), (255, 255, 220, 230))
        rebuild.append(img)
    sh.add_clip("rebuildparticles", rebuild, fps=10, pivot=(0.5, 0.5))
    # sign floating over a portal that will open a blue portal
    sh.add_clip("signorb", [swirl(hexc("4a8aff"), i, size=20) for i in range(6)], fps=8, pivot=(0.5, 0.5))
    sh.save()


def portals_sheet():
    sh = Sheet("World", "Portals", max_width=1024, kind="world")
    blue = hexc("3a7aff")
    sh.add_clip("blueportal", [scale_nearest(swirl(blue, i, size=36), 2) for i in range(6)], fps=10, pivot=(0.5, 0.0))
    sh.add_clip("bossportal", [scale_nearest(swirl(hexc("d83a3a"), i, size=36, inner=hexc("ffd0d0")), 2) for i in range(6)], fps=10, pivot=(0.5, 0.0))
    # the village night-wave portal: a dark crystal gate
    def gate(state, i=0):
        img = new_image(80, 112)
        d = ImageDraw.Draw(img)
        poly(d, [(10, 111), (16, 100), (64, 100), (70, 111)], hexc("4a4050"))
        light, dark = PURPLE
        if state == "destroyed":
            crystal_shard(d, (24, 100), 18, 8, -6, shade(light, 0.6), shade(dark, 0.6))
            crystal_shard(d, (54, 100), 14, 7, 5, shade(light, 0.6), shade(dark, 0.6))
            return add_outline(img)
        crystal_shard(d, (18, 100), 70, 9, 8, light, dark)
        crystal_shard(d, (62, 100), 70, 9, -8, light, dark)
        if state == "active":
            d.ellipse([26, 40, 54, 98], fill=rgba(with_alpha(hexc("2a0a3a"), 230)))
            for k in range(6):
                a = i * 0.8 + k
                disc(d, (40 + math.cos(a) * 8, 70 + math.sin(a) * 18), 1.5, hexc("ff5aff"))
        return add_outline(img)
    sh.add_single("nightwave_idle", gate("idle"), (0.5, 0.0))
    sh.add_clip("nightwave_active", [gate("active", i) for i in range(4)], fps=8, pivot=(0.5, 0.0))
    sh.add_clip("nightwave_landing", [gate("idle") for _ in range(1)] + [gate("active", i) for i in range(3)], fps=8, loop=False, pivot=(0.5, 0.0))
    sh.add_single("nightwave_destroyed", gate("destroyed"), (0.5, 0.0))
    # teleporter pad
    tele = []
    for i in range(4):
        img = new_image(48, 40)
        d = ImageDraw.Draw(img)
        d.rectangle([8 - i % 2, 12, 40 + i % 2, 34], fill=(120, 220, 255, 60 + i * 20))
        d.ellipse([4, 30, 44, 39], fill=rgba(hexc("4a5a6a")))
        d.ellipse([8, 31, 40, 37], fill=rgba(hexc("7ae8ff")))
        for k in range(3):
            y = 30 - ((i * 6 + k * 9) % 26)
            disc(d, (12 + k * 12, y), 1.2, WHITE)
        tele.append(add_outline(img))
    sh.add_clip("teleporter", tele, fps=8, pivot=(0.5, 0.0))
    # arena blocker: a barrier of light between two posts
    def blocker(on, i=0):
        img = new_image(32, 96)
        d = ImageDraw.Draw(img)
        d.rectangle([10, 0, 21, 95], fill=rgba(hexc("5a5060")))
        d.rectangle([12, 0, 14, 95], fill=rgba(hexc("7a7080")))
        for y in range(6, 96, 16):
            disc(d, (16, y), 2, hexc("c08aff") if on else hexc("3a3040"))
        out = add_outline(img)
        if on:
            d2 = ImageDraw.Draw(out)
            d2.rectangle([4, 0, 27, 95], fill=(190, 130, 255, 60 + 20 * (i % 2)))
        return out
    sh.add_single("arenablocker_open", blocker(False), (0.5, 0.0))
    sh.add_clip("arenablocker_closed", [blocker(True, i) for i in range(2)], fps=6, pivot=(0.5, 0.0))
    sh.save()


# ---------------------------------------------------------------- altars, chests, capsules

def altars_sheet():
    sh = Sheet("World", "Altars", max_width=512, kind="world")
    def altar(merchant):
        img = new_image(144, 48)
        d = ImageDraw.Draw(img)
        stone = hexc("7a7a8a") if not merchant else hexc("8a6a4a")
        poly(d, [(4, 47), (10, 30), (134, 30), (140, 47)], stone)
        d.rectangle([10, 26, 134, 31], fill=rgba(shade(stone, 1.2)))
        for k, x in enumerate((30, 72, 114)):
            d.rectangle([x - 12, 14, x + 12, 27], fill=rgba(shade(stone, 1.1)))
            d.rectangle([x - 14, 12, x + 14, 15], fill=rgba(shade(stone, 1.3)))
            d.rectangle([x - 6, 18, x + 6, 24], fill=rgba(shade(stone, 0.7)))
        if merchant:
            for x in (50, 94):
                disc(d, (x, 38), 4, hexc("f2c230"))
        return add_outline(img)
    sh.add_single("altar", altar(False), (0.5, 0.0))
    sh.add_single("altar_merchant", altar(True), (0.5, 0.0))
    # a white slot glow, tinted with the rarity colour by the altar
    img = new_image(40, 56)
    d = ImageDraw.Draw(img)
    for k in range(5):
        d.ellipse([20 - 16 + k * 2, 40 - k * 6, 20 + 16 - k * 2, 54 - k * 4], fill=(255, 255, 255, 40 + k * 10))
    sh.add_single("slotaura", img, (0.5, 0.0))
    for r, c in RARITY_COLOR.items():
        sh.add_single("slotaura_" + r.lower(), tint(img, c, 0.7), (0.5, 0.0))
    arrows = []
    for i in range(4):
        a = new_image(16, 20)
        d = ImageDraw.Draw(a)
        y = [0, 1, 2, 1][i]
        poly(d, [(2, 6 + y), (14, 6 + y), (8, 14 + y)], hexc("ffe060"))
        d.rectangle([6, 0 + y, 10, 6 + y], fill=rgba(hexc("ffe060")))
        arrows.append(add_outline(a))
    sh.add_clip("slotarrow", arrows, fps=6, pivot=(0.5, 0.0))
    sh.save()


def chest(rarity, state):
    c = RARITY_COLOR[rarity]
    wood = {"Common": hexc("8a5a30"), "Uncommon": hexc("3a6a8a"), "Rare": hexc("6a2a8a")}[rarity]
    img = new_image(40, 36)
    d = ImageDraw.Draw(img)
    d.rectangle([4, 16, 35, 35], fill=rgba(wood))
    d.rectangle([4, 16, 35, 18], fill=rgba(shade(wood, 1.25)))
    for x in (4, 32):
        d.rectangle([x, 16, x + 3, 35], fill=rgba(c))
    if state == "closed":
        d.rectangle([4, 6, 35, 16], fill=rgba(shade(wood, 1.1)))
        d.ellipse([4, 1, 35, 12], fill=rgba(shade(wood, 1.1)))
        d.rectangle([4, 13, 35, 15], fill=rgba(c))
        d.rectangle([17, 12, 22, 19], fill=rgba(shade(c, 1.2)))
        d.point((19, 16), fill=rgba((20, 20, 20, 255)))
    else:
        poly(d, [(4, 16), (35, 16), (38, 2), (7, 0)], shade(wood, 0.8))
        d.rectangle([6, 16, 33, 19], fill=rgba((30, 20, 20, 255)))
        out = add_outline(img)
        d2 = ImageDraw.Draw(out)
        for k in range(3):
            poly(d2, star_points(12 + k * 8, 8 - k % 2 * 3, 2.5, 1, 4), shade(c, 1.5))
        return out
    if rarity == "Rare":
        poly(d, star_points(20, 27, 4, 1.8, 4), hexc("fff0a0"))
    return add_outline(img)


def capsule(rarity, i, cracked=False):
    c = RARITY_COLOR[rarity]
    img = new_image(20, 20)
    d = ImageDraw.Draw(img)
    disc(d, (10, 10), 8, c)
    d.pieslice([2, 2, 18, 18], 180 + i * 45, 360 + i * 45, fill=rgba(shade(c, 1.35)))
    d.line([(10 + 8 * math.cos(math.radians(180 + i * 45)), 10 + 8 * math.sin(math.radians(180 + i * 45))),
            (10 - 8 * math.cos(math.radians(180 + i * 45)), 10 - 8 * math.sin(math.radians(180 + i * 45)))], fill=rgba(shade(c, 0.5)), width=1)
    disc(d, (7, 7), 1.5, WHITE)
    if cracked:
        d.line([(6, 12), (9, 9), (11, 13), (14, 8)], fill=rgba((30, 20, 20, 255)), width=1)
    return add_outline(img)


def chests_sheet():
    sh = Sheet("World", "Chests", max_width=512, kind="world")
    for r in ("Common", "Uncommon", "Rare"):
        k = r.lower()
        sh.add_single("chest_%s_closed" % k, chest(r, "closed"), (0.5, 0.0))
        sh.add_single("chest_%s_open" % k, chest(r, "open"), (0.5, 0.0))
        sh.add_clip("capsule_" + k, [capsule(r, i) for i in range(4)], fps=12, pivot=(0.5, 0.5))
        sh.add_single("capsule_%s_cracked" % k, capsule(r, 0, True), (0.5, 0.5))
    sh.save()


# ---------------------------------------------------------------- merchants

MERCHANTS = {
    "random": Look(cloth=hexc("8a3a8a"), cloth2=hexc("5a2a5a"), head="turban", headgear=hexc("f2c230"), robe=True,
                   sash=True, accent=hexc("f2c230"), beard=hexc("6a6a6a"), skin=hexc("d8a070")),
    "uncommon": Look(cloth=hexc("2a6a9a"), cloth2=hexc("1a4a6a"), head="wizard", headgear=hexc("3a8aba"), robe=True,
                     accent=hexc("8ae0ff"), sash=True),
    "common": Look(cloth=hexc("7a6a4a"), cloth2=hexc("5a4a3a"), head="strawhat", headgear=hexc("e8c870"), build="heavy",
                   accent=hexc("c8a060"), beard=hexc("8a5a3a")),
}


def merchant_frames(kind):
    look = replace(MERCHANTS[kind], scale=1.1)
    idle = []
    for i in range(4):
        b = [0, 0, 1, 1][i]
        idle.append(render_figure(look, Pose(hip=(0, b), lean=4, upper_f=40 + b * 4, fore_f=100, upper_b=-20, fore_b=60,
                                            thigh_f=8, thigh_b=-8, scarf_phase=i / 4), (64, 64))[0])
    success = []
    for i in range(4):
        u = [120, 170, 160, 60][i]
        success.append(render_figure(look, Pose(lean=-4, upper_f=u, fore_f=u + 10, upper_b=u - 20, fore_b=u, thigh_f=8,
                                               thigh_b=-8), (64, 64))[0])
    leave = [render_figure(look, Pose(alpha=a, upper_f=170, fore_f=175, upper_b=-30, fore_b=10), (64, 64))[0] for a in (1.0, 0.6, 0.3, 0.05)]
    return idle, success, leave


def gamble_totem(state, i=0):
    img = new_image(40, 64)
    d = ImageDraw.Draw(img)
    wood = hexc("7a4a2a")
    if state == "broken":
        poly(d, [(8, 63), (10, 40), (20, 46), (30, 38), (32, 63)], wood)
        return add_outline(img)
    d.rectangle([10, 10, 30, 63], fill=rgba(wood))
    d.rectangle([6, 6, 34, 14], fill=rgba(shade(wood, 1.2)))
    d.rectangle([14, 20, 18, 26], fill=rgba(hexc("f2c230") if state == "success" else hexc("1a1a1a")))
    d.rectangle([22, 20, 26, 26], fill=rgba(hexc("f2c230") if state == "success" else hexc("1a1a1a")))
    d.rectangle([14, 34, 26, 38], fill=rgba(hexc("c0392b")))
    for k, y in enumerate((44, 52)):
        d.line([(10, y), (30, y)], fill=rgba(shade(wood, 0.7)), width=1)
    disc(d, (20, 4), 3 + (i % 2), hexc("f2c230"))
    return add_outline(img)


def merchants_sheet():
    sh = Sheet("World", "Merchants", max_width=512, kind="world")
    for kind in MERCHANTS:
        idle, success, leave = merchant_frames(kind)
        sh.add_clip(kind + "_idle", idle, fps=6, pivot=(0.5, 0.0))
        sh.add_clip(kind + "_success", success, fps=8, loop=False, pivot=(0.5, 0.0))
        sh.add_clip(kind + "_leave", leave, fps=6, loop=False, pivot=(0.5, 0.0))
    sh.add_clip("gamble_idle", [gamble_totem("idle", i) for i in range(2)], fps=4, pivot=(0.5, 0.0))
    sh.add_clip("gamble_success", [gamble_totem("success", i) for i in range(4)], fps=8, loop=False, pivot=(0.5, 0.0))
    sh.add_single("gamble_broken", gamble_totem("broken"), (0.5, 0.0))
    # the shield bubble around the merchants of the end screen ("Dead Scene-Aura Shield")
    sh.add_single("aurashield", aura_ring(40, hexc("8ae0ff"), 80), (0.5, 0.5))
    # the hideout's rest spot: a campfire and bedroll
    fire = []
    for i in range(4):
        img = new_image(48, 32)
        d = ImageDraw.Draw(img)
        d.rectangle([2, 24, 18, 30], fill=rgba(hexc("6a3a5a")))
        d.rectangle([2, 24, 6, 30], fill=rgba(hexc("e8dcc8")))
        for k in range(3):
            thick_line(d, (26 + k * 5, 31), (36 - k * 4, 25), 2, hexc("6a4a2a"))
        h = [10, 13, 11, 14][i]
        poly(d, [(26, 28), (31 + (i % 2), 28 - h), (38, 28)], hexc("ff7a1a"))
        poly(d, [(29, 28), (32, 28 - h * 0.6), (35, 28)], hexc("ffe070"))
        fire.append(add_outline(img))
    sh.add_clip("restspot", fire, fps=8, pivot=(0.5, 0.0))
    sh.save()


# ---------------------------------------------------------------- gadgets and hazards

def catapult(phase):
    """phase: 0 loaded, 1..3 launching, 4 spent."""
    img = new_image(48, 40)
    d = ImageDraw.Draw(img)
    wood = hexc("8a5a30")
    d.rectangle([4, 32, 44, 38], fill=rgba(wood))
    for x in (8, 40):
        disc(d, (x, 38), 3, hexc("4a3a2a"))
    arm_angle = [-60, -20, 30, 70, 70][phase]
    pivot = (24, 30)
    tip = (pivot[0] + math.cos(math.radians(180 + arm_angle)) * 18, pivot[1] + math.sin(math.radians(180 + arm_angle)) * 18)
    thick_line(d, pivot, tip, 3, shade(wood, 1.15))
    d.ellipse([tip[0] - 5, tip[1] - 3, tip[0] + 5, tip[1] + 3], fill=rgba(shade(wood, 0.8)))
    d.rectangle([20, 24, 28, 32], fill=rgba(shade(wood, 0.8)))
    img = add_outline(img)
    if phase in (1, 2):
        d2 = ImageDraw.Draw(img)
        for k in range(3):
            d2.line([(tip[0] - 4 + k * 4, tip[1] - 4), (tip[0] - 4 + k * 4, tip[1] - 10)], fill=(255, 255, 255, 150), width=1)
    return img


def spikes(direction):
    img = new_image(32, 16)
    d = ImageDraw.Draw(img)
    d.rectangle([0, 12, 31, 15], fill=rgba(hexc("5a5a6a")))
    for k in range(4):
        x = 4 + k * 8
        poly(d, [(x - 4, 12), (x, 1), (x + 4, 12)], hexc("b8c0c8"))
        d.line([(x, 2), (x - 2, 11)], fill=rgba(hexc("e8f0f8")), width=1)
    img = add_outline(img)
    rot = {"up": 0, "down": 180, "left": 90, "right": -90}[direction]
    if rot:
        img = img.rotate(rot, resample=Image.NEAREST, expand=True)
    return img


def gadgets_sheet():
    sh = Sheet("World", "Gadgets", max_width=512, kind="world")
    sh.add_single("catapult_ready", catapult(0), (0.5, 0.0))
    sh.add_clip("catapult_launch", [catapult(p) for p in (0, 1, 2, 3)], fps=14, loop=False, pivot=(0.5, 0.0),
                events={1: "AudioCatapult"})
    sh.add_clip("catapult_reload", [catapult(p) for p in (4, 3, 2, 1, 0)], fps=4, loop=False, pivot=(0.5, 0.0))
    for dr in ("up", "down", "left", "right"):
        piv = {"up": (0.5, 0.0), "down": (0.5, 1.0), "left": (1.0, 0.5), "right": (0.0, 0.5)}[dr]
        sh.add_single("spikes_" + dr, spikes(dr), piv)
    # thorn bush and fire pit hazards
    img = new_image(32, 24)
    d = ImageDraw.Draw(img)
    for k, (x, y, r) in enumerate([(8, 18, 7), (20, 16, 8), (27, 19, 5)]):
        disc(d, (x, y), r, hexc("3a5a2a") if k % 2 else hexc("4a6a2a"))
    for k in range(9):
        a = k * 0.7
        x, y = 16 + math.cos(a) * 13, 16 - abs(math.sin(a)) * 9
        poly(d, [(x - 1, y + 2), (x + math.cos(a) * 3, y - 3), (x + 1, y + 2)], hexc("e8dcc8"))
    sh.add_single("thornbush", add_outline(img), (0.5, 0.0))
    pit = []
    for i in range(4):
        img = new_image(32, 32)
        d = ImageDraw.Draw(img)
        d.rectangle([0, 24, 31, 31], fill=rgba(hexc("4a3a3a")))
        for k in range(4):
            x = 4 + k * 8
            h = 10 + ((k * 5 + i * 3) % 9)
            poly(d, [(x - 4, 25), (x + (i + k) % 3 - 1, 25 - h), (x + 4, 25)], hexc("ff6a1a"))
            poly(d, [(x - 2, 25), (x, 25 - h * 0.5), (x + 2, 25)], hexc("ffe070"))
        pit.append(add_outline(img))
    sh.add_clip("firepit", pit, fps=10, pivot=(0.5, 0.0))
    sh.save()


# ---------------------------------------------------------------- pickups

def coin(i, size=12):
    img = new_image(size, size)
    d = ImageDraw.Draw(img)
    w = [5, 4, 2, 1, 2, 4][i]
    c = size / 2
    d.ellipse([c - w, 1, c + w, size - 2], fill=rgba(hexc("f2c230")))
    if w > 2:
        d.ellipse([c - w + 2, 3, c + w - 2, size - 4], fill=rgba(hexc("ffe070")))
        d.line([(c, 4), (c, size - 5)], fill=rgba(hexc("c89a20")), width=1)
    return add_outline(img)


def orb(color, i, symbol):
    img = new_image(16, 16)
    d = ImageDraw.Draw(img)
    disc(d, (8, 8), 7, with_alpha(color, 80))
    r = 5 + [0, 0.5, 1, 0.5][i]
    disc(d, (8, 8), r, color)
    disc(d, (6.5, 6.5), 1.5, shade(color, 1.7))
    if symbol == "heart":
        poly(d, [(5, 8), (8, 11), (11, 8), (10, 6), (8, 7), (6, 6)], WHITE)
    else:
        poly(d, [(5.5, 5.5), (10.5, 5.5), (10.5, 8.5), (8, 11), (5.5, 8.5)], WHITE)
    return img


def pickups_sheet():
    sh = Sheet("World", "Pickups", max_width=512, kind="world")
    sh.add_clip("coin", [coin(i) for i in range(6)], fps=12, pivot=(0.5, 0.5))
    stack = new_image(20, 16)
    for k, (x, y) in enumerate([(2, 6), (8, 5), (5, 1)]):
        stack.alpha_composite(coin(0), (x, y))
    sh.add_single("coinstack", stack, (0.5, 0.0))
    light, dark = PURPLE
    def piece(i):
        img = new_image(16, 16)
        d = ImageDraw.Draw(img)
        crystal_shard(d, (8, 15), 12 - (i % 2), 5, 1, light, dark)
        out = add_outline(img)
        if i == 1:
            d2 = ImageDraw.Draw(out)
            poly(d2, star_points(11, 4, 2.5, 1, 4), WHITE)
        return out
    # "Crystal-Pieces": the chunk left by a shattered falling crystal
    sh.add_clip("crystalpiece", [piece(i) for i in range(2)], fps=4, pivot=(0.5, 0.0))
    for k in range(3):
        img = new_image(8, 8)
        d = ImageDraw.Draw(img)
        poly(d, [(1 + k, 7), (4, 0), (7 - k % 2, 6)], light if k != 1 else shade(light, 1.3))
        sh.add_single("crystalshard_%d" % k, add_outline(img), (0.5, 0.5))
    sh.add_clip("orb_health", [orb(hexc("e84a5a"), i, "heart") for i in range(4)], fps=8, pivot=(0.5, 0.5))
    sh.add_clip("orb_shield", [orb(hexc("4aa8f0"), i, "shield") for i in range(4)], fps=8, pivot=(0.5, 0.5))
    for name, c in (("orbparticle_health", hexc("e84a5a")), ("orbparticle_shield", hexc("4aa8f0"))):
        img = new_image(6, 6)
        d = ImageDraw.Draw(img)
        disc(d, (3, 3), 2.5, c)
        d.point((2, 2), fill=WHITE)
        sh.add_single(name, img, (0.5, 0.5))
    # item sparkle splatter by rarity ("ItemsSparklesSplatter-Common" and friends)
    for r, c in RARITY_COLOR.items():
        frames = []
        for i in range(3):
            img = new_image(10, 10)
            d = ImageDraw.Draw(img)
            poly(d, star_points(5, 5, 4.5 - i, 1.5, 4, rot=i * 0.4), shade(c, 1.3))
            d.point((5, 5), fill=WHITE)
            frames.append(img)
        sh.add_clip("sparkle_" + r.lower(), frames, fps=10, pivot=(0.5, 0.5))
    sh.save()


# ---------------------------------------------------------------- totems

def totem(kind, active, i=0):
    img = new_image(32, 64)
    d = ImageDraw.Draw(img)
    stone = hexc("6a6a7a")
    d.rectangle([8, 20, 23, 63], fill=rgba(stone))
    d.rectangle([5, 56, 26, 63], fill=rgba(shade(stone, 0.8)))
    d.rectangle([6, 16, 25, 22], fill=rgba(shade(stone, 1.2)))
    c = hexc("5ae08a") if kind == "heal" else hexc("b85aff")
    gem = c if active else shade(c, 0.35)
    light = (shade(gem, 1.3), shade(gem, 0.7))
    crystal_shard(d, (16, 16), 14 + (i % 2), 6, 0, light[0], light[1])
    if kind == "heal":
        d.rectangle([14, 30, 17, 42], fill=rgba(gem))
        d.rectangle([10, 34, 21, 37], fill=rgba(gem))
    else:
        poly(d, [(11, 30), (20, 30), (16, 42)], gem)
        d.line([(16, 44), (16, 50)], fill=rgba(gem), width=2)
    out = add_outline(img)
    if active:
        d2 = ImageDraw.Draw(out)
        glow(d2, (16, 8), 5, c, steps=2)
    return out


def totems_sheet():
    sh = Sheet("World", "Totems", max_width=512, kind="world")
    for kind in ("heal", "weaken"):
        sh.add_single("totem_%s_inactive" % kind, totem(kind, False), (0.5, 0.0))
        sh.add_clip("totem_%s_active" % kind, [totem(kind, True, i) for i in range(4)], fps=6, pivot=(0.5, 0.0))
        sh.add_single("aura_" + kind, aura_ring(64, hexc("5ae08a") if kind == "heal" else hexc("b85aff"), 60), (0.5, 0.5))
    # upgrade pips shown under a bought totem
    for lit in (False, True):
        img = new_image(6, 6)
        d = ImageDraw.Draw(img)
        disc(d, (3, 3), 2.5, hexc("ffe060") if lit else hexc("4a4a5a"))
        sh.add_single("pip_" + ("on" if lit else "off"), add_outline(img), (0.5, 0.5))
    sh.save()


# ---------------------------------------------------------------- breakables and the falling crystal

def vase(k, broken=False):
    img = new_image(24, 28)
    d = ImageDraw.Draw(img)
    c = [hexc("b0603a"), hexc("3a7a9a"), hexc("c8a04a")][k]
    if broken:
        poly(d, [(4, 27), (6, 20), (10, 23), (13, 18), (17, 22), (20, 27)], c)
        return add_outline(img)
    shapes = [[4, 8, 20, 27], [3, 10, 21, 27], [6, 6, 18, 27]]
    d.ellipse(shapes[k], fill=rgba(c))
    d.rectangle([8, 2, 16, 8], fill=rgba(shade(c, 0.8)))
    d.rectangle([7, 1, 17, 3], fill=rgba(shade(c, 1.2)))
    d.line([(5, 16), (19, 16)], fill=rgba(shade(c, 1.35)), width=2)
    return add_outline(img)


def crystal_person(k, crystal):
    looks = [Look(cloth=hexc("8a6a4a"), cloth2=hexc("5a4a3a"), head="hair"),
             Look(cloth=hexc("5a7a4a"), cloth2=hexc("4a5a3a"), head="strawhat", headgear=hexc("d8b870")),
             Look(cloth=hexc("6a4a7a"), cloth2=hexc("4a3a5a"), head="hood", headgear=hexc("6a4a7a"), robe=True)]
    poses = [Pose(upper_f=150, fore_f=160, upper_b=-40, fore_b=0), Pose(lean=20, upper_f=80, fore_f=120, upper_b=60, fore_b=100),
             Pose(upper_f=20, fore_f=90, upper_b=-20, fore_b=60, thigh_f=20, thigh_b=-15)]
    img, _ = render_figure(looks[k], poses[k], (48, 56))
    if crystal:
        light, dark = PURPLE
        img = tint(img, light, 0.65)
        d = ImageDraw.Draw(img)
        for j in range(3):
            crystal_shard(d, (12 + j * 12, 55), 8 + j * 3, 4, (-1) ** j * 2, light, dark)
        img = add_outline(img)
    return img


def resource_crystal(kind, outline=False):
    c = {"wood": (hexc("c8904a"), hexc("8a5a30")), "stone": (hexc("b8c0c8"), hexc("6a7480")),
         "food": (hexc("8ad85a"), hexc("4a9a3a"))}[kind]
    img = new_image(40, 40)
    d = ImageDraw.Draw(img)
    crystal_shard(d, (20, 39), 30, 9, 1, c[0], c[1])
    crystal_shard(d, (10, 39), 16, 6, -5, shade(c[0], 0.9), c[1])
    crystal_shard(d, (30, 39), 18, 6, 5, shade(c[0], 0.9), c[1])
    out = add_outline(img)
    if outline:
        from PIL import ImageChops, ImageFilter
        a = out.getchannel("A").point(lambda v: 255 if v > 40 else 0)
        ring = ImageChops.subtract(a.filter(ImageFilter.MaxFilter(3)), a)
        rim = new_image(*out.size)
        rim.paste(Image.new("RGBA", out.size, (255, 255, 255, 255)), (0, 0), ring)
        return rim
    return out


def dummy(i):
    img = new_image(32, 48)
    d = ImageDraw.Draw(img)
    lean = [0, -6, 4, 0][i]
    d.rectangle([15, 30, 17, 47], fill=rgba(hexc("6a4a2a")))
    top = (16 + lean, 10)
    d.ellipse([top[0] - 8, 14, top[0] + 8, 34], fill=rgba(hexc("c8a060")))
    disc(d, top, 6, hexc("d8b070"))
    d.line([(top[0] - 10, 20), (top[0] + 10, 20)], fill=rgba(hexc("8a5a30")), width=2)
    disc(d, (top[0], 24), 3, hexc("d83a3a"))
    disc(d, (top[0], 24), 1.5, WHITE)
    out = add_outline(img)
    if i == 1:
        out = tint(out, WHITE, 0.6)
    return out


def meteor(state, i=0):
    light, dark = PURPLE
    img = new_image(48, 64)
    d = ImageDraw.Draw(img)
    if state == "falling":
        for k in range(4):
            thick_line(d, (24 - 6 + k * 4, 4 + k * 2), (24 - 6 + k * 4 - 2, 30), 2, with_alpha(hexc("ffb0ff"), 120))
        crystal_shard(d, (24, 60), 26, 10, 0, light, dark)
        img2 = img.rotate(180, resample=Image.NEAREST)
        return add_outline(img2)
    crystal_shard(d, (24, 63), 40 + (i % 2), 12, 0, light, dark)
    crystal_shard(d, (12, 63), 18, 6, -5, shade(light, 0.9), dark)
    crystal_shard(d, (36, 63), 20, 6, 5, shade(light, 0.9), dark)
    return add_outline(img)


def breakables_sheet():
    sh = Sheet("World", "Breakables", max_width=512, kind="world")
    for k in range(3):
        sh.add_single("vase_%d" % k, vase(k), (0.5, 0.0))
        sh.add_single("vase_%d_broken" % k, vase(k, True), (0.5, 0.0))
        sh.add_single("people_%d" % k, crystal_person(k, False), (0.5, 0.0))
        sh.add_single("people_%d_crystal" % k, crystal_person(k, True), (0.5, 0.0))
    for kind in ("wood", "stone", "food"):
        sh.add_single("resourcecrystal_" + kind, resource_crystal(kind), (0.5, 0.0))
        sh.add_single("resourcecrystal_%s_outline" % kind, resource_crystal(kind, True), (0.5, 0.0))
    sh.add_clip("dummy_idle", [dummy(0)], fps=1, loop=False, pivot=(0.5, 0.0))
    sh.add_clip("dummy_hit", [dummy(i) for i in (1, 2, 3, 0)], fps=12, loop=False, pivot=(0.5, 0.0))
    # the falling crystal that releases enemies ("EnemySpawner")
    sh.add_single("spawner_falling", meteor("falling"), (0.5, 0.0))
    sh.add_clip("spawner_landed", [meteor("landed", i) for i in range(2)], fps=3, pivot=(0.5, 0.0))
    sh.add_single("spawner_glow", aura_ring(30, hexc("c08aff"), 90), (0.5, 0.5))
    # the small wisp that tracks the enemies a crystal released
    wisp = []
    for i in range(4):
        img = new_image(12, 12)
        d = ImageDraw.Draw(img)
        disc(d, (6, 6), 5, with_alpha(hexc("c08aff"), 90))
        disc(d, (6, 6), 3 - (i % 2) * 0.5, hexc("e8d0ff"))
        wisp.append(img)
    sh.add_clip("trackerwisp", wisp, fps=10, pivot=(0.5, 0.5))
    sh.save()


# ---------------------------------------------------------------- signs

def sign(symbol):
    img = new_image(40, 44)
    d = ImageDraw.Draw(img)
    wood = hexc("9a6a3a")
    d.rectangle([18, 26, 22, 43], fill=rgba(shade(wood, 0.8)))
    d.rectangle([2, 2, 37, 28], fill=rgba(wood))
    d.rectangle([4, 4, 35, 26], fill=rgba(hexc("e8d8b0")))
    ink = hexc("3a2a1a")
    cx, cy = 20, 15
    if symbol == "move":
        poly(d, [(6, 15), (12, 9), (12, 21)], ink)
        poly(d, [(34, 15), (28, 9), (28, 21)], ink)
    elif symbol == "jump":
        poly(d, [(20, 6), (13, 14), (27, 14)], ink)
        d.rectangle([17, 14, 23, 23], fill=rgba(ink))
    elif symbol == "doublejump":
        for k in (0, 1):
            poly(d, [(20, 5 + k * 8), (14, 11 + k * 8), (26, 11 + k * 8)], ink)
    elif symbol == "wallclimb":
        d.rectangle([28, 5, 33, 25], fill=rgba(hexc("8a8a9a")))
        poly(d, [(21, 6), (15, 13), (27, 13)], ink)
        d.rectangle([18, 13, 24, 23], fill=rgba(ink))
    elif symbol == "slide":
        poly(d, [(31, 15), (22, 8), (22, 22)], ink)
        for k in range(3):
            d.line([(7, 10 + k * 5), (18, 10 + k * 5)], fill=rgba(ink), width=2)
    elif symbol == "attack":
        thick_line(d, (10, 23), (28, 7), 3, hexc("6a7480"))
        thick_line(d, (9, 16), (16, 23), 2, ink)
    elif symbol in ("m1", "m2"):
        d.ellipse([9, 5, 31, 25], fill=rgba(ink))
        d.text((13 if symbol == "m1" else 12, 9), symbol.upper(), fill=(232, 216, 176, 255))
    elif symbol == "interact":
        d.rectangle([17, 6, 23, 19], fill=rgba(ink))
        d.rectangle([17, 21, 23, 24], fill=rgba(ink))
    elif symbol == "portal":
        light, dark = CRYSTAL["forest"]
        crystal_shard(d, (20, 25), 19, 7, 0, light, dark)
    elif symbol == "chest":
        d.rectangle([10, 12, 30, 24], fill=rgba(hexc("8a5a30")))
        d.rectangle([10, 8, 30, 13], fill=rgba(hexc("a06a3a")))
        d.rectangle([18, 11, 22, 16], fill=rgba(hexc("f2c230")))
    elif symbol == "danger":
        poly(d, [(20, 5), (8, 25), (32, 25)], hexc("d83a3a"))
        d.rectangle([19, 11, 21, 19], fill=rgba(WHITE))
        d.rectangle([19, 21, 21, 23], fill=rgba(WHITE))
    return add_outline(img)


def signs_sheet():
    sh = Sheet("World", "Signs", max_width=512, kind="world")
    for s in ("move", "jump", "doublejump", "wallclimb", "slide", "attack", "m1", "m2", "interact", "portal", "chest", "danger"):
        sh.add_single("sign_" + s, sign(s), (0.5, 0.0))
    hint = []
    for i in range(4):
        img = new_image(16, 20)
        d = ImageDraw.Draw(img)
        y = [0, 1, 2, 1][i]
        d.ellipse([1, y, 14, 13 + y], fill=rgba(WHITE))
        poly(d, [(5, 11 + y), (8, 17 + y), (10, 11 + y)], WHITE)
        d.rectangle([7, 3 + y, 8, 8 + y], fill=rgba(hexc("2a2a34")))
        d.rectangle([7, 10 + y, 8, 11 + y], fill=rgba(hexc("2a2a34")))
        hint.append(add_outline(img))
    # the "interact" hint shown over portals, altars, merchants and buildings
    sh.add_clip("interact_hint", hint, fps=6, pivot=(0.5, 0.0))
    sh.save()


def generate():
    crystal_portal_sheet()
    portals_sheet()
    altars_sheet()
    chests_sheet()
    merchants_sheet()
    gadgets_sheet()
    pickups_sheet()
    totems_sheet()
    breakables_sheet()
    signs_sheet()
