"""Effects: dust, hits, blood, slashes, explosions, heals, level-up, spawn
and teleport flashes, status icons, ambient particles, the player's
projectiles and ability effects, and the item-triggered attacks."""
import math

from PIL import Image, ImageDraw

from .common import (Sheet, add, add_outline, crescent, disc, hexc, mix, new_image, poly, rgba, rng,
                     scale_nearest, shade, star_points, thick_line, vec, with_alpha)

WHITE = (255, 255, 255, 255)


def puff_frames(color, n=5, size=24, count=4, seed="puff", rise=True):
    r = rng(seed)
    blobs = [(r.uniform(-1, 1), r.uniform(-0.3, 0.3), r.uniform(0.7, 1.2)) for _ in range(count)]
    frames = []
    for i in range(n):
        t = i / (n - 1)
        img = new_image(size, size)
        d = ImageDraw.Draw(img)
        for bx, by, bs in blobs:
            x = size / 2 + bx * t * size * 0.38
            y = size - 4 - (t * size * 0.25 if rise else 0) + by * 4
            rr = (2 + 4 * math.sin(t * math.pi * 0.9 + 0.3)) * bs
            a = int(230 * (1 - t * 0.8))
            disc(d, (x, y), rr, with_alpha(color, a))
            disc(d, (x - rr * 0.3, y - rr * 0.3), rr * 0.5, with_alpha(shade(color, 1.2), a))
        frames.append(img)
    return frames


def ring_frames(color, n=5, size=32, flat=True):
    frames = []
    for i in range(n):
        t = (i + 1) / n
        img = new_image(size, size)
        d = ImageDraw.Draw(img)
        rx = size / 2 * t - 1
        ry = rx * (0.35 if flat else 1)
        c = size / 2
        d.ellipse([c - rx, c - ry, c + rx, c + ry], outline=rgba(with_alpha(color, int(255 * (1 - t * 0.7)))), width=2)
        frames.append(img)
    return frames


def spark_frames(color, n=4, size=24, points=4):
    frames = []
    for i in range(n):
        img = new_image(size, size)
        d = ImageDraw.Draw(img)
        c = size / 2
        r_out = [4, 10, 8, 4][i % 4] * size / 24
        poly(d, star_points(c, c, r_out, r_out * 0.25, points, rot=i * 0.2), with_alpha(color, 255 - i * 40))
        disc(d, (c, c), max(1, r_out * 0.3), WHITE)
        frames.append(img)
    return frames


def explosion_frames(core, edge, n=7, size=48, smoke=hexc("5a5058")):
    frames = []
    r = rng("boom%s" % str(core))
    debris = [(r.uniform(0, 6.28), r.uniform(0.6, 1.0)) for _ in range(8)]
    for i in range(n):
        t = i / (n - 1)
        img = new_image(size, size)
        d = ImageDraw.Draw(img)
        c = size / 2
        R = size / 2 * (0.3 + 0.65 * math.sin(min(t * 1.6, 1) * math.pi / 2))
        if t < 0.7:
            disc(d, (c, c), R, with_alpha(edge, int(255 * (1 - t * 0.6))))
            disc(d, (c, c), R * (0.7 - t * 0.5), with_alpha(core, 255))
        else:
            for k in range(5):
                a = k * 1.25
                disc(d, (c + math.cos(a) * R * 0.5, c + math.sin(a) * R * 0.4 - t * 4), R * 0.35, with_alpha(smoke, int(200 * (1 - t))))
        for a, s in debris:
            dist = R * (0.8 + t * 0.5) * s
            disc(d, (c + math.cos(a) * dist, c + math.sin(a) * dist), 1.2, with_alpha(edge, int(255 * (1 - t))))
        frames.append(img)
    return frames


# ---------------------------------------------------------------- dust

def dust_sheet():
    sh = Sheet("Effects", "Dust", max_width=512, kind="effects")
    colors = {"ground": hexc("a08060"), "sand": hexc("e8c888"), "snow": hexc("f0f6ff")}
    for kind, c in colors.items():
        sh.add_clip(kind + "_land", puff_frames(c, seed=kind + "land", count=5), fps=14, loop=False, pivot=(0.5, 0.0))
        sh.add_clip(kind + "_run", puff_frames(c, n=4, size=16, count=2, seed=kind + "run"), fps=14, loop=False, pivot=(0.5, 0.0))
        sh.add_clip(kind + "_jump", puff_frames(c, n=4, size=20, count=3, seed=kind + "jump"), fps=14, loop=False, pivot=(0.5, 0.0))
    sh.add_clip("doublejump", ring_frames(hexc("f0f0ff")), fps=16, loop=False, pivot=(0.5, 0.5))
    slide = []
    for i in range(5):
        img = new_image(32, 16)
        d = ImageDraw.Draw(img)
        for k in range(3):
            x = 26 - i * 4 - k * 6
            disc(d, (x, 12 - k), 3 - i * 0.4, with_alpha(hexc("d8d0c0"), 220 - i * 40))
        slide.append(img)
    sh.add_clip("slide", slide, fps=14, loop=False, pivot=(0.5, 0.0))
    sh.add_clip("smoke", puff_frames(hexc("9a9aa8"), n=6, size=32, count=6, seed="smoke"), fps=10, loop=False, pivot=(0.5, 0.0))
    grass = []
    for i in range(3):
        img = new_image(6, 6)
        d = ImageDraw.Draw(img)
        d.line([(1, 5 - i), (4, 1 + i)], fill=rgba(hexc("5ab83a")), width=2)
        grass.append(img)
    sh.add_clip("grasssplatter", grass, fps=8, pivot=(0.5, 0.5))
    # stomp dust where a falling effect hits the ground
    stomp = []
    for i in range(5):
        t = (i + 1) / 5
        img = new_image(64, 24)
        d = ImageDraw.Draw(img)
        for side in (-1, 1):
            for k in range(3):
                x = 32 + side * (6 + t * 24 - k * 5)
                disc(d, (x, 20 - k * 2), 4 - k, with_alpha(hexc("c8b090"), int(230 * (1 - t * 0.7))))
        stomp.append(img)
    sh.add_clip("stomp", stomp, fps=14, loop=False, pivot=(0.5, 0.0))
    sh.save()


# ---------------------------------------------------------------- combat

def combat_sheet():
    sh = Sheet("Effects", "Combat", max_width=512, kind="effects")
    sh.add_clip("hitspark", spark_frames(hexc("fff2b0")), fps=20, loop=False, pivot=(0.5, 0.5))
    sh.add_clip("critspark", spark_frames(hexc("ff7a3a"), n=5, size=32, points=6), fps=18, loop=False, pivot=(0.5, 0.5))
    sh.add_clip("enemyhitspark", spark_frames(hexc("ff5a7a")), fps=20, loop=False, pivot=(0.5, 0.5))
    # slash arcs of three shapes
    for v, (a0, a1) in enumerate([(170, 40), (20, 160), (70, 110)]):
        frames = []
        for i in range(4):
            img = new_image(48, 48)
            d = ImageDraw.Draw(img)
            t = (i + 1) / 4
            end = a0 + (a1 - a0) * t
            crescent(d, (14, 24), 20, a0, end, 6 * (1 - i * 0.15), with_alpha((255, 255, 240, 255), 230 - i * 40))
            frames.append(img)
        sh.add_clip("slash_%d" % v, frames, fps=20, loop=False, pivot=(0.5, 0.5))
    # blood: flying drops and the stains that stick to walls
    for k in range(3):
        img = new_image(6, 6)
        d = ImageDraw.Draw(img)
        disc(d, (3, 3), 2 - k * 0.4, hexc("b81a2a"))
        d.point((2, 2), fill=rgba(hexc("e84a5a")))
        sh.add_single("blood_drop_%d" % k, img, (0.5, 0.5))
    for k in range(3):
        r = rng("stain%d" % k)
        img = new_image(16, 12)
        d = ImageDraw.Draw(img)
        for _ in range(5):
            x, y = r.randrange(3, 13), r.randrange(2, 6)
            disc(d, (x, y), r.uniform(1, 3), hexc("8a1020"))
        for _ in range(2):
            x = r.randrange(4, 12)
            d.line([(x, 4), (x, 4 + r.randrange(3, 7))], fill=rgba(hexc("8a1020")), width=1)
        sh.add_single("blood_stain_%d" % k, img, (0.5, 1.0))
    sh.add_clip("explosion", explosion_frames(hexc("fff2a0"), hexc("ff7a2a")), fps=16, loop=False, pivot=(0.5, 0.5))
    sh.add_clip("explosion_ice", explosion_frames(hexc("ffffff"), hexc("7ad8ff"), smoke=hexc("c8e8ff")), fps=16, loop=False, pivot=(0.5, 0.5))
    sh.add_clip("explosion_dark", explosion_frames(hexc("ffb0ff"), hexc("8a3ad8"), smoke=hexc("4a2a5a")), fps=16, loop=False, pivot=(0.5, 0.5))
    sh.add_clip("shockwave", ring_frames(hexc("fff0c8"), n=5, size=64), fps=16, loop=False, pivot=(0.5, 0.5))
    sh.save()


# ---------------------------------------------------------------- magic, heals, level up

def magic_sheet():
    sh = Sheet("Effects", "Magic", max_width=512, kind="effects")

    def sparkles(color, seed):
        r = rng(seed)
        pts = [(r.randrange(4, 28), r.randrange(8, 30)) for _ in range(6)]
        frames = []
        for i in range(6):
            img = new_image(32, 32)
            d = ImageDraw.Draw(img)
            for k, (x, y) in enumerate(pts):
                yy = y - i * 3 - k % 3
                s = [1.5, 2.5, 3, 2, 1.5, 1][(i + k) % 6]
                if yy > 0:
                    poly(d, star_points(x, yy, s + 1, s * 0.4, 4), with_alpha(color, 230 - i * 25))
            frames.append(img)
        return frames
    sh.add_clip("heal", sparkles(hexc("7dff8a"), "heal"), fps=12, loop=False, pivot=(0.5, 0.0))
    sh.add_clip("shield", sparkles(hexc("7ac8ff"), "shield"), fps=12, loop=False, pivot=(0.5, 0.0))
    sh.add_clip("gold", sparkles(hexc("ffd84a"), "gold"), fps=12, loop=False, pivot=(0.5, 0.0))
    # heal and shield splatter particles (the heal orb bursts)
    for name, c in (("healsplatter", hexc("7dff8a")), ("shieldsplatter", hexc("7ac8ff"))):
        img = new_image(8, 8)
        d = ImageDraw.Draw(img)
        poly(d, star_points(4, 4, 3.5, 1.2, 4), c)
        sh.add_single(name, img, (0.5, 0.5))
    lv = []
    for i in range(8):
        t = (i + 1) / 8
        img = new_image(64, 64)
        d = ImageDraw.Draw(img)
        c = (32, 40)
        for k in range(10):
            a = k * 2 * math.pi / 10
            r0, r1 = 6 + t * 20, 10 + t * 26
            d.line([add(c, (math.cos(a) * r0, math.sin(a) * r0 * 0.8)), add(c, (math.cos(a) * r1, math.sin(a) * r1 * 0.8))],
                   fill=rgba(with_alpha(hexc("ffe060"), int(255 * (1 - t * 0.7)))), width=2)
        d.rectangle([30, 40 - t * 36, 34, 40], fill=rgba(with_alpha(hexc("fff8c0"), int(220 * (1 - t)))))
        if i < 5:
            poly(d, star_points(32, 40 - t * 30, 5, 2, 5), hexc("fff0a0"))
        lv.append(img)
    sh.add_clip("levelup", lv, fps=14, loop=False, pivot=(0.5, 0.0))
    spawn = []
    for i in range(6):
        t = (i + 1) / 6
        img = new_image(48, 64)
        d = ImageDraw.Draw(img)
        w = 20 * math.sin(t * math.pi)
        d.rectangle([24 - w, 0, 24 + w, 63], fill=(200, 240, 255, int(200 * (1 - t * 0.5))))
        d.rectangle([24 - w / 3, 0, 24 + w / 3, 63], fill=(255, 255, 255, 230))
        d.ellipse([24 - 20 * t, 56, 24 + 20 * t, 63], outline=(255, 255, 255, 200), width=1)
        spawn.append(img)
    sh.add_clip("spawn", spawn, fps=12, loop=False, pivot=(0.5, 0.0))
    sh.add_clip("despawn", spawn[::-1], fps=12, loop=False, pivot=(0.5, 0.0))
    # after-image streak for fast movement (the ghost itself is the current frame, tinted)
    trail = []
    for i in range(3):
        img = new_image(32, 48)
        d = ImageDraw.Draw(img)
        for k in range(4):
            y = 10 + k * 9
            d.line([(30 - i * 4, y), (6 + k * 2, y)], fill=(255, 240, 220, 120 - i * 30), width=2)
        trail.append(img)
    sh.add_clip("afterimage", trail, fps=12, loop=False, pivot=(0.5, 0.0))
    sh.add_clip("itemsparkle", spark_frames(hexc("fff0c0"), n=4, size=12), fps=12, pivot=(0.5, 0.5))
    sh.save()


# ---------------------------------------------------------------- status icons

def status_icon(name):
    img = new_image(16, 16)
    d = ImageDraw.Draw(img)
    bg = {"Status-Poison": hexc("3a8a2a"), "Status-Bleed": hexc("a81a2a"), "Status-MoveSlow": hexc("6a7a4a"),
          "Status-Freeze": hexc("3a8ac8"), "Status-CurseOfThorns": hexc("6a2a8a"), "Status-Burning": hexc("d85a1a"),
          "Buff-AttackSpeedUp": hexc("c83a3a"), "Buff-AttackUp": hexc("d8902a"), "Buff-MovementUp": hexc("2a9ab8"),
          "Status-HealAura": hexc("2a9a5a"), "Status-HealCart": hexc("5a9a2a"), "Status-Invisible": hexc("5a4a7a"),
          "Status-Berserk": hexc("a81a1a"), "Status-Shielded": hexc("3a6ad8")}[name]
    buff = name.startswith("Buff-")
    # buffs are round, harmful states are diamonds: the shape tells them apart
    if buff or name in ("Status-HealAura", "Status-HealCart", "Status-Shielded"):
        d.ellipse([0, 0, 15, 15], fill=rgba(bg))
    else:
        poly(d, [(8, 0), (15, 8), (8, 15), (0, 8)], bg)
    W = WHITE
    if name == "Status-Poison":
        d.ellipse([5, 4, 10, 9], fill=rgba(W))
        d.rectangle([6, 9, 9, 11], fill=rgba(W))
        d.point((6, 6), fill=rgba(bg))
        d.point((9, 6), fill=rgba(bg))
    elif name == "Status-Bleed":
        poly(d, [(8, 3), (11, 9), (8, 12), (5, 9)], W)
    elif name == "Status-MoveSlow":
        d.ellipse([4, 6, 11, 11], fill=rgba(W))
        d.line([(11, 10), (13, 7)], fill=rgba(W), width=1)
        d.rectangle([3, 11, 12, 11], fill=rgba(W))
    elif name == "Status-Freeze":
        for a in range(3):
            ang = a * math.pi / 3
            d.line([(8 - 4 * math.cos(ang), 8 - 4 * math.sin(ang)), (8 + 4 * math.cos(ang), 8 + 4 * math.sin(ang))], fill=rgba(W), width=1)
    elif name == "Status-CurseOfThorns":
        for a in range(5):
            ang = a * 2 * math.pi / 5
            d.line([(8, 8), (8 + 5 * math.cos(ang), 8 + 5 * math.sin(ang))], fill=rgba(W), width=1)
        disc(d, (8, 8), 1.5, W)
    elif name == "Status-Burning":
        poly(d, [(5, 12), (6, 7), (8, 9), (9, 3), (11, 8), (11, 12)], W)
    elif name == "Buff-AttackSpeedUp":
        thick_line(d, (4, 11), (10, 5), 1, W)
        poly(d, [(10, 2), (13, 6), (7, 6)], W)
        poly(d, [(12, 6), (14, 9), (10, 9)], W)
    elif name == "Buff-AttackUp":
        thick_line(d, (4, 12), (11, 5), 2, W)
        poly(d, [(11, 2), (14, 6), (8, 6)], W)
    elif name == "Buff-MovementUp":
        poly(d, [(3, 9), (8, 9), (8, 12), (13, 12), (13, 9), (10, 6), (4, 6)], W)
        d.line([(3, 4), (7, 4)], fill=rgba(W), width=1)
    elif name in ("Status-HealAura", "Status-HealCart"):
        d.rectangle([7, 3, 8, 12], fill=rgba(W))
        d.rectangle([3, 7, 12, 8], fill=rgba(W))
        if name == "Status-HealCart":
            d.point((4, 13), fill=rgba(W))
            d.point((11, 13), fill=rgba(W))
    elif name == "Status-Invisible":
        d.ellipse([3, 5, 12, 10], outline=rgba(W), width=1)
        d.point((7, 7), fill=rgba(W))
        d.line([(3, 12), (12, 3)], fill=rgba(W), width=1)
    elif name == "Status-Berserk":
        poly(d, [(4, 4), (12, 4), (12, 9), (8, 13), (4, 9)], W)
        d.point((6, 7), fill=rgba(bg))
        d.point((10, 7), fill=rgba(bg))
    elif name == "Status-Shielded":
        poly(d, [(4, 4), (12, 4), (12, 9), (8, 13), (4, 9)], W)
    return add_outline(img)


STATUS_NAMES = ["Status-Poison", "Status-Bleed", "Status-MoveSlow", "Status-Freeze", "Status-CurseOfThorns",
                "Status-Burning", "Status-Berserk", "Status-Shielded", "Status-HealAura", "Status-HealCart",
                "Status-Invisible", "Buff-AttackSpeedUp", "Buff-AttackUp", "Buff-MovementUp"]


def status_sheet():
    sh = Sheet("Effects", "Status", max_width=256, kind="icons")
    for n in STATUS_NAMES:
        sh.add_single(n, status_icon(n), (0.5, 0.5))
    # the tints that sit over an afflicted body
    for name, c in (("overlay_freeze", hexc("8ad8ff")), ("overlay_burn", hexc("ff7a2a")), ("overlay_poison", hexc("7ad84a"))):
        frames = []
        for i in range(4):
            img = new_image(24, 32)
            d = ImageDraw.Draw(img)
            r = rng(name + str(i))
            for _ in range(5):
                x, y = r.randrange(3, 21), r.randrange(4, 30)
                disc(d, (x, y - i * 2), 1.5, with_alpha(c, 200))
            frames.append(img)
        sh.add_clip(name, frames, fps=8, pivot=(0.5, 0.0))
    sh.save()


# ---------------------------------------------------------------- ambient

def ambient_sheet():
    sh = Sheet("Effects", "Ambient", max_width=256, kind="effects")
    leaves = []
    for i in range(4):
        img = new_image(8, 8)
        d = ImageDraw.Draw(img)
        a = i * 45
        p0 = add((4, 4), vec(a, 3))
        p1 = add((4, 4), vec(a + 180, 3))
        thick_line(d, p0, p1, 2.5, hexc("6ab83a"))
        d.point((int(p0[0]), int(p0[1])), fill=rgba(hexc("3a7a2a")))
        leaves.append(img)
    sh.add_clip("leaf", leaves, fps=6, pivot=(0.5, 0.5))
    sand = []
    for i in range(2):
        img = new_image(4, 4)
        d = ImageDraw.Draw(img)
        d.rectangle([1, 1, 1 + i, 2], fill=rgba(hexc("f0d8a0")))
        sand.append(img)
    sh.add_clip("sand", sand, fps=6, pivot=(0.5, 0.5))
    flakes = []
    for i in range(4):
        img = new_image(7, 7)
        d = ImageDraw.Draw(img)
        for k in range(3):
            ang = k * math.pi / 3 + i * 0.3
            d.line([(3 - 3 * math.cos(ang), 3 - 3 * math.sin(ang)), (3 + 3 * math.cos(ang), 3 + 3 * math.sin(ang))], fill=WHITE, width=1)
        flakes.append(img)
    sh.add_clip("snowflake", flakes, fps=6, pivot=(0.5, 0.5))
    ff = []
    for i in range(4):
        img = new_image(6, 6)
        d = ImageDraw.Draw(img)
        disc(d, (3, 3), 2.5, with_alpha(hexc("e8ff8a"), [60, 120, 200, 120][i]))
        d.point((3, 3), fill=WHITE)
        ff.append(img)
    sh.add_clip("firefly", ff, fps=6, pivot=(0.5, 0.5))
    sh.save()


# ---------------------------------------------------------------- player projectiles and ability effects

def arrow_img(length=20, shaft=hexc("c8a070"), head=hexc("d8e0e8"), fletch=hexc("e53935"), glow=None):
    img = new_image(length + 4, 9)
    d = ImageDraw.Draw(img)
    if glow:
        d.rectangle([0, 2, length, 6], fill=rgba(with_alpha(glow, 90)))
    d.line([(2, 4), (length - 3, 4)], fill=rgba(shade(shaft, 1.1)), width=1)
    poly(d, [(length - 4, 1), (length + 2, 4), (length - 4, 7)], head)
    d.line([(1, 2), (5, 4)], fill=rgba(fletch), width=1)
    d.line([(1, 6), (5, 4)], fill=rgba(fletch), width=1)
    return add_outline(img)


def spin(draw_fn, n=4, size=16):
    frames = []
    for i in range(n):
        img = new_image(size, size)
        d = ImageDraw.Draw(img)
        draw_fn(d, i * 2 * math.pi / n / (2 if n > 4 else 1), size / 2)
        frames.append(add_outline(img))
    return frames


def projectiles_sheet():
    sh = Sheet("Characters", "Projectiles", max_width=512, kind="projectiles")
    C = (0.5, 0.5)
    # Kyudo's basic arrow flies straight; Shair's orb is lobbed
    sh.add_single("kyudo_arrow", arrow_img(), C)
    orb = []
    for i in range(4):
        img = new_image(16, 16)
        d = ImageDraw.Draw(img)
        disc(d, (8, 8), 6, with_alpha(hexc("7fe8ff"), 90))
        disc(d, (8, 8), 4, hexc("7fe8ff"))
        disc(d, (7, 7), 1.5, WHITE)
        for k in range(2):
            a = i * 1.57 + k * 3.14
            disc(d, (8 + math.cos(a) * 6, 8 + math.sin(a) * 6), 1, hexc("ffc83d"))
        orb.append(img)
    sh.add_clip("shair_orb", orb, fps=12, pivot=C)
    # Kyudo's M1 heavy arrow (horizontal and the vertical variant shot downwards when airborne)
    big = scale_nearest(arrow_img(22, fletch=hexc("ffb300"), glow=hexc("ffe08a")), 2)
    sh.add_single("kyudo_m1_arrow", big, C)
    sh.add_single("kyudo_m1_arrow_vertical", big.rotate(-90, expand=True), C)
    # Kyudo's M2: the volley that rises and the arrows that rain down
    sh.add_single("kyudo_m2_volley", arrow_img(18, glow=hexc("fff0c0")).rotate(90, expand=True), C)
    sh.add_single("kyudo_m2_rain", arrow_img(18, glow=hexc("fff0c0")).rotate(-90, expand=True), C)
    # Shair's M1 wand that hovers and fires a beam, and the beam flash
    wand = []
    for i in range(4):
        img = new_image(16, 32)
        d = ImageDraw.Draw(img)
        d.line([(8, 10), (8, 30)], fill=rgba(hexc("6d4c33")), width=2)
        disc(d, (8, 7 + (i % 2)), 5, with_alpha(hexc("ffc83d"), 100))
        poly(d, star_points(8, 7 + (i % 2), 4, 1.8, 5, rot=i * 0.3), hexc("ffe070"))
        wand.append(add_outline(img))
    sh.add_clip("shair_wand", wand, fps=8, pivot=(0.5, 0.0))
    beam = []
    for i in range(5):
        img = new_image(24, 96)
        d = ImageDraw.Draw(img)
        w = [3, 8, 11, 7, 3][i]
        d.rectangle([12 - w, 0, 12 + w, 95], fill=rgba(with_alpha(hexc("7fe8ff"), 120)))
        d.rectangle([12 - w // 2, 0, 12 + w // 2, 95], fill=(255, 255, 255, 220))
        beam.append(img)
    sh.add_clip("shair_beam", beam, fps=14, loop=False, pivot=(0.5, 0.0))
    # Shair's M2 creature: a small winged devil
    def devil(i, attack=False):
        img = new_image(32, 32)
        d = ImageDraw.Draw(img)
        flap = [0, 3, 5, 3][i % 4]
        body = hexc("c0304a")
        poly(d, [(12, 14), (2, 8 + flap), (4, 18), (12, 18)], shade(body, 0.7))
        poly(d, [(20, 14), (30, 8 + flap), (28, 18), (20, 18)], shade(body, 0.7))
        disc(d, (16, 17), 6, body)
        disc(d, (16, 10), 5, body)
        poly(d, [(12, 7), (11, 1), (14, 5)], hexc("f2ead8"))
        poly(d, [(20, 7), (21, 1), (18, 5)], hexc("f2ead8"))
        d.rectangle([17, 9, 18, 10], fill=rgba(hexc("ffe060")))
        d.line([(16, 22), (12, 28), (14, 29)], fill=rgba(shade(body, 0.8)), width=1)
        if attack:
            disc(d, (25, 17), 3, hexc("ff9a3a"))
        return add_outline(img)
    sh.add_clip("shair_devil_idle", [devil(i) for i in range(4)], fps=10, pivot=C)
    sh.add_clip("shair_devil_attack", [devil(i, attack=i in (1, 2)) for i in range(4)], fps=12, loop=False, pivot=C)
    fb = []
    for i in range(4):
        img = new_image(12, 12)
        d = ImageDraw.Draw(img)
        disc(d, (6, 6), 5, with_alpha(hexc("ff7a2a"), 120))
        disc(d, (6, 6), 3, hexc("ffb03a"))
        disc(d, (5, 5), 1, WHITE)
        fb.append(img)
    sh.add_clip("shair_devil_fireball", fb, fps=12, pivot=C)
    # Falchion's M2 blade wave and Rashidun's M1 shockwave glide forward
    wave = []
    for i in range(4):
        img = new_image(32, 48)
        d = ImageDraw.Draw(img)
        crescent(d, (2, 24), 22, 20, 160, 8 - (i % 2), with_alpha(hexc("ff9a8a"), 220))
        crescent(d, (2, 24), 18, 35, 145, 4, (255, 255, 255, 230))
        wave.append(img)
    sh.add_clip("falchion_bladewave", wave, fps=12, pivot=C)
    shock = []
    for i in range(4):
        img = new_image(40, 32)
        d = ImageDraw.Draw(img)
        for k in range(3):
            h = [22, 16, 10][k] + (i + k) % 2 * 3
            x = 28 - k * 9
            poly(d, [(x - 5, 31), (x, 31 - h), (x + 5, 31)], with_alpha(hexc("ffd27a"), 230 - k * 50))
        d.rectangle([0, 28, 39, 31], fill=rgba(with_alpha(hexc("c8a070"), 180)))
        shock.append(img)
    sh.add_clip("rashidun_shockwave", shock, fps=12, pivot=(0.5, 0.0))
    # Dual's M2: a ring of spinning blades that hunts enemies
    def blades(d, a, c):
        for k in range(4):
            ang = a + k * math.pi / 2
            p = (c + math.cos(ang) * 9, c + math.sin(ang) * 9)
            thick_line(d, p, (p[0] + math.cos(ang + 1.6) * 6, p[1] + math.sin(ang + 1.6) * 6), 2, hexc("d8e6f0"))
        disc(d, (c, c), 3, hexc("ff8a1f"))
    sh.add_clip("dual_bladestorm", spin(blades, n=4, size=32), fps=16, pivot=C)
    sh.add_clip("stomp_impact", ring_frames(hexc("ffd27a"), n=5, size=64), fps=16, loop=False, pivot=(0.5, 0.5))
    sh.save()


def item_attacks_sheet():
    sh = Sheet("Effects", "ItemAttacks", max_width=512, kind="projectiles")
    C = (0.5, 0.5)

    def boomerang(d, a, c):
        for k in (0, 1):
            ang = a + k * math.pi * 0.55
            thick_line(d, (c, c), (c + math.cos(ang) * 7, c + math.sin(ang) * 7), 3, hexc("d88a3a"))
    sh.add_clip("Projectiles-Boomerang", spin(boomerang), fps=16, pivot=C)

    def shuriken(d, a, c):
        poly(d, star_points(c, c, 7, 2, 4, rot=a), hexc("8a9aaa"))
        disc(d, (c, c), 1.5, hexc("2a2a34"))
    sh.add_clip("Projectiles-Shuriken", spin(shuriken), fps=16, pivot=C)
    ball = new_image(14, 14)
    d = ImageDraw.Draw(ball)
    disc(d, (7, 7), 5.5, hexc("4a4a54"))
    disc(d, (5, 5), 1.5, hexc("8a8a94"))
    sh.add_single("Projectiles-Cannon Ball", add_outline(ball), C)
    wisp = []
    for i in range(4):
        img = new_image(16, 16)
        d = ImageDraw.Draw(img)
        disc(d, (9, 8), 6, with_alpha(hexc("ff5a8a"), 90))
        disc(d, (9, 8), 4, hexc("ff5a8a"))
        for k in range(3):
            disc(d, (4 - k, 8 + (k + i) % 3 - 1), 2 - k * 0.5, with_alpha(hexc("ff5a8a"), 160 - k * 40))
        disc(d, (10, 7), 1.2, WHITE)
        wisp.append(img)
    sh.add_clip("Projectiles-Wisp", wisp, fps=12, pivot=C)
    sh.add_single("Projectiles-Arrow", arrow_img(16, fletch=hexc("8a5a30")), C)
    sh.add_single("Frozen Bow", arrow_img(18, shaft=hexc("9fe6ff"), head=hexc("e8fbff"), fletch=hexc("6fc8ff"), glow=hexc("bff0ff")), C)
    sh.add_single("Projectiles-Arrow-Troops Archer", arrow_img(16, fletch=hexc("3a6ad8")), C)
    thorn = new_image(12, 8)
    d = ImageDraw.Draw(thorn)
    poly(d, [(0, 3), (11, 4), (0, 5)], hexc("9ac86a"))
    sh.add_single("Projectiles-Thorns", add_outline(thorn), C)
    # falling strikes: the hammer and spear that drop from above, and their blasts
    ham = new_image(20, 28)
    d = ImageDraw.Draw(ham)
    d.rectangle([8, 0, 11, 16], fill=rgba(hexc("9a6a3a")))
    d.rectangle([2, 14, 17, 26], fill=rgba(hexc("8a96a2")))
    d.rectangle([2, 14, 17, 16], fill=rgba(hexc("c8d2dc")))
    sh.add_single("mjolnir_falling", add_outline(ham), (0.5, 0.0))
    bolt = []
    for i in range(4):
        img = new_image(24, 96)
        d = ImageDraw.Draw(img)
        pts = [(12, 0)]
        r = rng("bolt%d" % i)
        for y in range(12, 97, 12):
            pts.append((12 + r.randrange(-6, 7), y))
        d.line(pts, fill=rgba(hexc("fff68a")), width=3)
        d.line(pts, fill=WHITE, width=1)
        bolt.append(img)
    sh.add_clip("mjolnir_lightning", bolt, fps=16, pivot=(0.5, 0.0))
    sh.add_clip("Explosions-Circle-Mjolnir", explosion_frames(WHITE, hexc("fff06a"), size=64), fps=16, loop=False, pivot=C)
    spear = new_image(12, 40)
    d = ImageDraw.Draw(spear)
    d.line([(6, 0), (6, 30)], fill=rgba(hexc("6a8aa8")), width=2)
    poly(d, [(2, 28), (6, 39), (10, 28)], hexc("bff0ff"))
    sh.add_single("frozenspear_falling", add_outline(spear), (0.5, 0.0))
    sh.add_clip("Explosions-Circle-Ice Frozen Spear", explosion_frames(WHITE, hexc("7ad8ff"), size=64, smoke=hexc("c8e8ff")), fps=16, loop=False, pivot=C)
    # the Dynamite charge left by a slide, and the cursed corpses' blasts
    dyn = []
    for i in range(2):
        img = new_image(12, 16)
        d = ImageDraw.Draw(img)
        d.rectangle([3, 5, 8, 15], fill=rgba(hexc("c0392b")))
        d.line([(6, 5), (8, 1)], fill=rgba(hexc("3a2a1a")), width=1)
        img = add_outline(img)
        d = ImageDraw.Draw(img)
        poly(d, star_points(9, 1.5, 2.5 - i, 1, 4), hexc("ffe060"))
        dyn.append(img)
    sh.add_clip("Dynamite", dyn, fps=10, pivot=(0.5, 0.0))
    sh.add_clip("Explosions-Circle-Dynamite Player", explosion_frames(hexc("fff2a0"), hexc("ff7a2a"), size=56), fps=16, loop=False, pivot=C)
    sh.add_clip("Explosions-Circle-Curse of Dynamite Player", explosion_frames(hexc("ffb0ff"), hexc("c83a6a"), size=56), fps=16, loop=False, pivot=C)
    sh.add_clip("Explosions-Circle-Ice Curse of Boreas", explosion_frames(WHITE, hexc("5a9aff"), size=56, smoke=hexc("c8e8ff")), fps=16, loop=False, pivot=C)
    wire = []
    for i in range(4):
        img = new_image(48, 48)
        d = ImageDraw.Draw(img)
        r = 8 + i * 5
        d.ellipse([24 - r, 24 - r, 24 + r, 24 + r], outline=rgba(hexc("b8c0c8")), width=1)
        for k in range(8):
            a = k * math.pi / 4 + i * 0.2
            p = (24 + math.cos(a) * r, 24 + math.sin(a) * r)
            d.line([(p[0] - 2, p[1] - 2), (p[0] + 2, p[1] + 2)], fill=rgba(hexc("e8f0f8")), width=1)
        wire.append(img)
    sh.add_clip("Barbed Wire", wire, fps=14, loop=False, pivot=C)
    bw = []
    for i in range(4):
        img = new_image(24, 40)
        d = ImageDraw.Draw(img)
        crescent(d, (0, 20), 18, 20, 160, 6, with_alpha(hexc("8ad8ff"), 220 - i * 20))
        bw.append(img)
    sh.add_clip("bladewave", bw, fps=12, pivot=C)
    # auras left by dying enemies: healing (Weeping Fig) and shielding (Furnace)
    for name, c in (("weepingfig_aura", hexc("7dff8a")), ("furnace_aura", hexc("ffb03a"))):
        frames = []
        for i in range(4):
            img = new_image(64, 64)
            d = ImageDraw.Draw(img)
            d.ellipse([2, 2, 61, 61], fill=rgba(with_alpha(c, 40 + (i % 2) * 10)), outline=rgba(with_alpha(c, 160)), width=1)
            for k in range(5):
                a = k * 1.26 + i * 0.3
                poly(d, star_points(32 + math.cos(a) * 18, 32 + math.sin(a) * 18 - i * 2, 2.5, 1, 4), with_alpha(c, 220))
            frames.append(img)
        sh.add_clip(name, frames, fps=8, pivot=C)
    # the Soul Stealer Staff's head and its pulling aura
    staff = []
    for i in range(4):
        img = new_image(24, 24)
        d = ImageDraw.Draw(img)
        disc(d, (12, 12), 10, with_alpha(hexc("c08aff"), 60 + i * 15))
        disc(d, (12, 12), 5, hexc("6a2a9a"))
        disc(d, (12, 12), 2.5, hexc("e8d0ff"))
        staff.append(img)
    sh.add_clip("SoulStealerHeadStaff", staff, fps=8, pivot=C)
    sh.add_single("soulsteal_aura", ring_frames(hexc("c08aff"), n=1, size=96, flat=False)[0], C)
    # launcher flash for item projectiles
    sh.add_clip("launcher", spark_frames(hexc("fff0c0"), n=4, size=20), fps=16, loop=False, pivot=C)
    sh.save()


def generate():
    dust_sheet()
    combat_sheet()
    magic_sheet()
    status_sheet()
    ambient_sheet()
    projectiles_sheet()
    item_attacks_sheet()
