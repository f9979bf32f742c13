"""Village mode: buildings by level (whole and destroyed), the worker and
soldier troops, the trees, stones and bushes they work, and the resource
bundles."""
import math
from dataclasses import replace

from PIL import Image, ImageDraw

from .common import (Sheet, add_outline, disc, hexc, mix, new_image, poly, rgba, rng, shade,
                     star_points, thick_line, with_alpha)
from .figure import Look, Pose, add_smear, render_figure

# Troops wear the village's blue so they read as allies: neither the warm
# player nor the dark enemies.
ALLY = hexc("3a6ad8")
ALLY2 = hexc("2a4a8a")

BUILDINGS = {
    # name: (width, height, wall colour, roof colour, emblem)
    "TownHall": (128, 112, hexc("d8c8a8"), hexc("a83a2a"), "banner"),
    "Barracks": (112, 88, hexc("a8a8b0"), hexc("5a5a7a"), "swords"),
    "House-Farmer": (80, 72, hexc("e8d8b0"), hexc("c8902a"), "wheat"),
    "House-Lumberjack": (80, 72, hexc("b8885a"), hexc("6a4a2a"), "axe"),
    "House-Miner": (80, 72, hexc("9a9aa8"), hexc("4a4a5a"), "pick"),
    "Wood Warehouse": (96, 72, hexc("a87a4a"), hexc("5a3a20"), "log"),
    "Stone Warehouse": (96, 72, hexc("8a8a98"), hexc("3a3a4a"), "stone"),
    "Food Warehouse": (96, 72, hexc("d8c090"), hexc("7a9a3a"), "apple"),
    "Wall": (40, 96, hexc("8a8a98"), hexc("6a6a78"), "none"),
}
LEVELS = 3


def emblem(d, kind, c, s=1):
    x, y = c
    if kind == "banner":
        d.rectangle([x - 6, y - 8, x + 6, y + 8], fill=rgba(ALLY))
        poly(d, star_points(x, y - 1, 4, 1.8, 5), hexc("f2c230"))
    elif kind == "swords":
        thick_line(d, (x - 6, y + 6), (x + 6, y - 6), 2, hexc("d8e0e8"))
        thick_line(d, (x + 6, y + 6), (x - 6, y - 6), 2, hexc("d8e0e8"))
    elif kind == "wheat":
        for k in (-3, 0, 3):
            d.line([(x + k, y + 7), (x + k, y - 5)], fill=rgba(hexc("c8a040")), width=1)
            disc(d, (x + k, y - 5), 2, hexc("e8c050"))
    elif kind == "axe":
        d.line([(x - 5, y + 6), (x + 4, y - 5)], fill=rgba(hexc("6a4a2a")), width=2)
        poly(d, [(x + 1, y - 7), (x + 8, y - 4), (x + 4, y + 1)], hexc("c8d0d8"))
    elif kind == "pick":
        d.line([(x, y + 7), (x, y - 5)], fill=rgba(hexc("6a4a2a")), width=2)
        d.arc([x - 8, y - 8, x + 8, y + 2], 200, 340, fill=rgba(hexc("c8d0d8")), width=2)
    elif kind == "log":
        for k in range(3):
            disc(d, (x - 5 + k * 5, y + 3 - (k % 2) * 5), 3, hexc("c8904a"))
            disc(d, (x - 5 + k * 5, y + 3 - (k % 2) * 5), 1, hexc("8a5a30"))
    elif kind == "stone":
        poly(d, [(x - 7, y + 6), (x - 4, y - 4), (x + 5, y - 5), (x + 8, y + 6)], hexc("b8c0c8"))
    elif kind == "apple":
        disc(d, (x, y + 1), 5, hexc("d83a3a"))
        d.line([(x, y - 4), (x + 2, y - 7)], fill=rgba(hexc("4a8a2a")), width=2)


def building(name, level, destroyed=False):
    w, h, wall, roof, em = BUILDINGS[name]
    W, H = w + 8, h + 8
    img = new_image(W, H)
    d = ImageDraw.Draw(img)
    base = H - 1
    r = rng("b%s%d" % (name, level))
    if name == "Wall":
        stone = wall if level > 1 else hexc("8a6a4a")
        top = base - h + 8 * (LEVELS - level)
        d.rectangle([4, top, W - 5, base], fill=rgba(stone))
        for y in range(top + 6, base, 8):
            d.line([(4, y), (W - 5, y)], fill=rgba(shade(stone, 0.7)), width=1)
        if level == 1:
            for x in range(6, W - 5, 7):
                poly(d, [(x - 3, top), (x, top - 6), (x + 3, top)], shade(stone, 1.1))
        else:
            for x in range(4, W - 5, 10):
                d.rectangle([x, top - 6, x + 5, top], fill=rgba(shade(stone, 1.15)))
        if level == 3:
            d.rectangle([W // 2 - 3, top + 10, W // 2 + 3, top + 24], fill=rgba(ALLY))
    else:
        body_h = int(h * [0.42, 0.55, 0.68][level - 1])
        top = base - body_h
        if level == 1:
            roof = hexc("a08a4a")     # a thatched roof before the first upgrade
        x0, x1 = 4, W - 5
        if level >= 2:
            d.rectangle([x0 - 1, base - 10, x1 + 1, base], fill=rgba(hexc("7a7a88")))
        d.rectangle([x0, top, x1, base - (10 if level >= 2 else 0)], fill=rgba(wall))
        for k in range(0, x1 - x0, 10):
            d.line([(x0 + k, top), (x0 + k, base)], fill=rgba(shade(wall, 0.88)), width=1)
        # roof
        roof_top = base - h + [14, 6, 0][level - 1]
        if level == 3:
            # an upper floor window row
            for wx in range(x0 + 8, x1 - 8, 14):
                d.rectangle([wx, top + 24, wx + 6, top + 30], fill=rgba(hexc("f2e08a")))
        poly(d, [(x0 - 5, top + 2), (W / 2, roof_top + (0 if level == 3 else 6)), (x1 + 5, top + 2)], roof)
        poly(d, [(x0 - 5, top + 2), (W / 2, roof_top + (0 if level == 3 else 6)), (W / 2, top + 2)], shade(roof, 1.15))
        # door and windows
        dw = 12
        d.rectangle([W / 2 - dw / 2, base - 22, W / 2 + dw / 2, base], fill=rgba(hexc("5a3a20")))
        d.ellipse([W / 2 - dw / 2, base - 28, W / 2 + dw / 2, base - 16], fill=rgba(hexc("5a3a20")))
        for wx in (x0 + 10, x1 - 20):
            d.rectangle([wx, top + 10, wx + 10, top + 20], fill=rgba(hexc("f2e08a")))
            d.line([(wx + 5, top + 10), (wx + 5, top + 20)], fill=rgba(shade(wall, 0.6)), width=1)
        emblem(d, em, (W / 2, top + 12 if em != "banner" else roof_top + 30))
        if level >= 3:
            # a chimney and a flag mark the top level
            d.rectangle([x1 - 14, roof_top + 10, x1 - 8, top], fill=rgba(hexc("8a5a4a")))
            d.line([(W / 2, roof_top + 1), (W / 2, roof_top - 12)], fill=rgba(hexc("4a3a2a")), width=1)
            poly(d, [(W / 2, roof_top - 12), (W / 2 + 9, roof_top - 9), (W / 2, roof_top - 6)], ALLY)
    if destroyed:
        # knock holes in the silhouette, blacken it and pile rubble
        dark = new_image(W, H)
        dd = ImageDraw.Draw(dark)
        for _ in range(6):
            cx, cy = r.randrange(4, W - 4), r.randrange(0, H - 20)
            rr = r.randrange(6, 14)
            dd.ellipse([cx - rr, cy - rr, cx + rr, cy + rr], fill=(255, 255, 255, 255))
        mask = dark.getchannel("A")
        cleared = new_image(W, H)
        img = Image.composite(cleared, img, mask)
        a = img.getchannel("A")
        img = Image.blend(img, Image.new("RGBA", img.size, (40, 30, 30, 255)), 0.45)
        img.putalpha(a)
        d = ImageDraw.Draw(img)
        for _ in range(10):
            x = r.randrange(2, W - 8)
            poly(d, [(x, base), (x + r.randrange(3, 7), base - r.randrange(4, 10)), (x + r.randrange(8, 12), base)],
                 shade(wall, 0.6))
    return add_outline(img)


def wall_background(level):
    img = new_image(160, 64)
    d = ImageDraw.Draw(img)
    c = [hexc("6a5040"), hexc("606070"), hexc("707088")][level - 1]
    top = 64 - 24 - level * 10
    d.rectangle([0, top, 159, 63], fill=rgba(with_alpha(c, 255)))
    for x in range(0, 160, 12):
        d.rectangle([x, top - 5, x + 6, top], fill=rgba(c))
    return img


# ---------------------------------------------------------------- troops

TROOPS = {
    "Farmer": Look(cloth=hexc("c8a060"), cloth2=ALLY2, head="strawhat", headgear=hexc("e8c870"), weapon="hoe", accent=ALLY),
    "Lumberjack": Look(cloth=hexc("b83a2a"), cloth2=ALLY2, head="cap", headgear=hexc("6a3a2a"), weapon="axe", accent=ALLY,
                       beard=hexc("6a3a20")),
    "Miner": Look(cloth=hexc("7a6a5a"), cloth2=ALLY2, head="minerhelm", headgear=hexc("e8c030"), weapon="pickaxe", accent=ALLY),
    "Spear": Look(cloth=ALLY, cloth2=ALLY2, head="helmet", headgear=hexc("a8b0b8"), weapon="spear", accent=hexc("e8e8f0"),
                  armor=hexc("c8d0d8")),
    "Dual": Look(cloth=ALLY, cloth2=ALLY2, head="bandana", headgear=hexc("e8e8f0"), weapon="daggers", accent=hexc("e8e8f0"),
                 build="light"),
    "Healer": Look(cloth=hexc("f0f0f0"), cloth2=ALLY, head="hood", headgear=hexc("f0f0f0"), weapon="staff", robe=True,
                   weapon_glow=hexc("7dff8a"), accent=ALLY, sash=True),
    "Mage": Look(cloth=ALLY, cloth2=ALLY2, head="wizard", headgear=ALLY2, weapon="staff", robe=True,
                 weapon_glow=hexc("ff9a3a"), accent=hexc("e8e8f0")),
    "Archer": Look(cloth=hexc("4a8a4a"), cloth2=ALLY2, head="hood", headgear=ALLY, weapon="bow", accent=ALLY),
}
WORKERS = ("Farmer", "Lumberjack", "Miner")

WALK_T = [25, 12, -5, -22, -10, 10]
WALK_S = [12, 0, -20, -45, -40, -5]


def troop_frame(look, pose, extra=None):
    img, rig = render_figure(look, pose, (64, 64))
    if extra:
        extra(img, rig)
    return img


def carry_load(kind):
    def draw(img, rig):
        d = ImageDraw.Draw(img)
        x, y = rig.sh_b[0] - 6, rig.sh_b[1] - 2
        if kind == "Lumberjack":
            for k in range(3):
                thick_line(d, (x - 2, y - k * 3), (x + 8, y - k * 3), 3, hexc("a0703a"))
        elif kind == "Miner":
            disc(d, (x + 2, y - 2), 4, hexc("9aa0a8"))
            disc(d, (x + 6, y), 3, hexc("b8c0c8"))
        else:
            d.rectangle([x - 2, y - 6, x + 8, y + 1], fill=rgba(hexc("b88a4a")))
            for k in range(3):
                disc(d, (x + k * 3, y - 7), 2, hexc("d83a3a") if k != 1 else hexc("8ad85a"))
    return draw


def troop_sheet(kind):
    look = replace(TROOPS[kind], scale=0.95)
    sh = Sheet("Village", "Troops-" + kind, max_width=512, kind="troop")
    sh.meta = {"troop": kind, "worker": kind in WORKERS}
    rest = dict(upper_f=25, fore_f=70, weapon=140, upper_b=-15, fore_b=15)
    if kind == "Archer":
        rest = dict(upper_f=25, fore_f=40, weapon=40, upper_b=-10, fore_b=10)
    if kind in ("Healer", "Mage"):
        rest = dict(upper_f=30, fore_f=75, weapon=170, upper_b=-10, fore_b=10)
    if kind == "Spear":
        rest = dict(upper_f=30, fore_f=80, weapon=100, upper_b=20, fore_b=70)
    F = lambda pose, **kw: troop_frame(look, pose, **kw)
    sh.add_clip("idle", [F(Pose(hip=(0, [0, 0, 1, 1][i]), lean=3, thigh_f=8, thigh_b=-8, scarf_phase=i / 4, **rest)) for i in range(4)], fps=6)
    walk = []
    for i in range(6):
        j = (i + 3) % 6
        p = dict(rest)
        p["upper_b"] += WALK_T[i] * 0.6
        walk.append(F(Pose(lean=8, hip=(0, [0, -1, -1, 0, -1, -1][i]), thigh_f=WALK_T[i], shin_f=WALK_S[i], thigh_b=WALK_T[j],
                           shin_b=WALK_S[j], scarf_phase=i / 6, **p)))
    sh.add_clip("walk", walk, fps=10)
    if kind in WORKERS:
        work = []
        for i, (u, f, wpn) in enumerate([(170, 175, 200), (150, 160, 180), (80, 70, 90), (40, 30, 50)]):
            work.append(F(Pose(lean=[-4, -2, 18, 24][i], upper_f=u, fore_f=f, weapon=wpn, upper_b=u - 10, fore_b=f - 5,
                               thigh_f=14, thigh_b=-14, shin_b=-8)))
        sh.add_clip("work", work, fps=8, events={2: "strike"})
        carry = []
        for i in range(6):
            j = (i + 3) % 6
            carry.append(F(Pose(lean=12, hip=(0, [0, -1, -1, 0, -1, -1][i]), thigh_f=WALK_T[i], shin_f=WALK_S[i], thigh_b=WALK_T[j],
                                shin_b=WALK_S[j], upper_f=20, fore_f=60, weapon=150, upper_b=150, fore_b=60), extra=carry_load(kind)))
        sh.add_clip("carry", carry, fps=10)
    if kind == "Archer":
        att = [F(Pose(thigh_f=16, thigh_b=-16, shin_b=-8, upper_f=90, fore_f=90, weapon=90, upper_b=70 - 40 * dr,
                      fore_b=150 + 60 * dr, bow_draw=dr, arrow=k < 2)) for k, dr in enumerate((0.3, 1.0, 0.0, 0.0))]
        sh.add_clip("attack", att, fps=8, loop=False, events={2: "shoot"})
    elif kind in ("Healer", "Mage"):
        att = [F(Pose(lean=[-4, -8, 10, 4][k], upper_f=u, fore_f=u + 5, weapon=u + 8, upper_b=-20, fore_b=10,
                      glow=[0.4, 1, 0.3, 0][k])) for k, u in enumerate((130, 170, 100, 60))]
        sh.add_clip("attack", att, fps=8, loop=False, events={2: "strike"})
    elif kind not in WORKERS:
        att = []
        for k, (u, f, w) in enumerate([(160, 175, 200), (90, 90, 110), (30, 20, 40), (25, 70, 140)]):
            img = F(Pose(lean=[-4, 16, 10, 3][k], hip=(2 if k == 1 else 0, 0), upper_f=u, fore_f=f if kind != "Spear" else 90,
                         weapon=w if kind != "Spear" else 90, upper_b=-30 if kind != "Dual" else u - 40, fore_b=10,
                         weapon_b=w - 40 if kind == "Dual" else None, thigh_f=14, thigh_b=-14, shin_b=-8))
            att.append(img)
        sh.add_clip("attack", att, fps=10, loop=False, events={1: "strike"})
    else:
        sh.add_clip("attack", [F(Pose(lean=10, upper_f=90, fore_f=90, weapon=110, thigh_f=14, thigh_b=-14))], fps=4, loop=False)
    sh.add_clip("hurt", [F(Pose(lean=-14, flash=0.8 if i == 0 else 0, upper_f=-30, fore_f=0, upper_b=-60, fore_b=-20,
                                thigh_f=18, thigh_b=-10, weapon=rest.get("weapon"))) for i in range(2)], fps=10, loop=False)
    sh.add_clip("death", [F(Pose(lean=-10, rot=r, lying=r != 0, flash=0.7 if r == 0 else 0, upper_f=-60, fore_f=-40,
                                 upper_b=-100, fore_b=-80, thigh_f=20, thigh_b=-5)) for r in (0, -30, -60, -90)], fps=8, loop=False)
    sh.save()


# ---------------------------------------------------------------- resources

def tree(state):
    img = new_image(64, 96)
    d = ImageDraw.Draw(img)
    trunk = hexc("6a4a2a")
    if state == "stump":
        d.rectangle([26, 84, 37, 95], fill=rgba(trunk))
        d.ellipse([25, 80, 38, 87], fill=rgba(hexc("c8904a")))
        return add_outline(img)
    d.rectangle([27, 50, 36, 95], fill=rgba(trunk))
    d.rectangle([27, 50, 29, 95], fill=rgba(shade(trunk, 1.2)))
    leaves = hexc("3a8a3a") if state == "full" else hexc("5a8a3a")
    n = 5 if state == "full" else 3
    for k, (x, y, r) in enumerate([(32, 30, 20), (18, 44, 13), (46, 44, 13), (24, 22, 12), (42, 20, 12)][:n]):
        disc(d, (x, y), r, shade(leaves, 0.9 + 0.06 * k))
    if state == "worked":
        poly(d, [(36, 70), (40, 74), (36, 78)], hexc("c8904a"))
    return add_outline(img)


def rock(state):
    img = new_image(48, 40)
    d = ImageDraw.Draw(img)
    c = hexc("8a8a98")
    if state == "rubble":
        for x, y, r in [(12, 35, 5), (24, 36, 4), (34, 35, 5)]:
            disc(d, (x, y), r, c)
        return add_outline(img)
    poly(d, [(4, 39), (8, 20), (20, 8), (34, 10), (44, 24), (44, 39)], c)
    poly(d, [(8, 20), (20, 8), (26, 16), (14, 26)], shade(c, 1.2))
    for x, y in [(22, 24), (32, 30)]:
        disc(d, (x, y), 2, hexc("e8e0f0"))
    if state == "worked":
        d.line([(20, 10), (26, 22), (22, 30), (28, 38)], fill=rgba(shade(c, 0.5)), width=1)
    return add_outline(img)


def bush(state):
    img = new_image(40, 32)
    d = ImageDraw.Draw(img)
    c = hexc("3a7a3a")
    for x, y, r in [(12, 22, 9), (26, 20, 10), (19, 14, 9)]:
        disc(d, (x, y), r, c if state != "picked" else hexc("5a7a3a"))
    if state != "picked":
        n = 7 if state == "full" else 3
        for k in range(n):
            disc(d, (8 + (k * 9) % 24, 12 + (k * 5) % 14), 2, hexc("d83a5a"))
    return add_outline(img)


def bundle(kind):
    img = new_image(16, 16)
    d = ImageDraw.Draw(img)
    if kind == "Wood":
        for k in range(3):
            thick_line(d, (2, 12 - k * 3), (13, 12 - k * 3), 3, hexc("a0703a"))
            disc(d, (13, 12 - k * 3), 1.5, hexc("e0b070"))
        d.line([(7, 4), (7, 14)], fill=rgba(hexc("c83a2a")), width=1)
    elif kind == "Stone":
        disc(d, (6, 10), 4, hexc("9aa0a8"))
        disc(d, (11, 11), 3.5, hexc("b8c0c8"))
        disc(d, (9, 6), 3, hexc("8a9098"))
    else:
        d.rectangle([2, 8, 13, 14], fill=rgba(hexc("b88a4a")))
        d.line([(2, 11), (13, 11)], fill=rgba(hexc("8a5a30")), width=1)
        for k in range(3):
            disc(d, (4 + k * 4, 6), 2.5, hexc("d83a3a") if k != 1 else hexc("f2c230"))
    return add_outline(img)


def chips(kind, i):
    img = new_image(8, 8)
    d = ImageDraw.Draw(img)
    c = {"Wood": hexc("c8904a"), "Stone": hexc("9aa0a8"), "Food": hexc("5aa83a")}[kind]
    poly(d, [(1 + i, 6), (4, 1 + i), (7 - i, 5)], c)
    return add_outline(img)


def generate():
    sh = Sheet("Village", "Buildings", max_width=1024, kind="buildings")
    sh.meta = {"levels": LEVELS, "buildings": list(BUILDINGS)}
    for name in BUILDINGS:
        key = name.replace(" ", "").replace("-", "")
        for lv in range(1, LEVELS + 1):
            sh.add_single("%s_lv%d" % (key, lv), building(name, lv), (0.5, 0.0))
            sh.add_single("%s_lv%d_destroyed" % (key, lv), building(name, lv, True), (0.5, 0.0))
    for lv in range(1, LEVELS + 1):
        sh.add_single("wallbackground_lv%d" % lv, wall_background(lv), (0.5, 0.0))
    # build-in-progress scaffold with dust
    scaffold = []
    for i in range(4):
        img = new_image(48, 48)
        d = ImageDraw.Draw(img)
        for x in (6, 40):
            d.line([(x, 47), (x, 6)], fill=rgba(hexc("a0703a")), width=2)
        for y in (14, 30, 46):
            d.line([(6, y), (40, y)], fill=rgba(hexc("a0703a")), width=2)
        d.line([(6, 46), (40, 14)], fill=rgba(hexc("8a5a30")), width=1)
        img = add_outline(img)
        d = ImageDraw.Draw(img)
        for k in range(3):
            disc(d, (10 + ((i * 7 + k * 13) % 28), 40 - ((i * 5 + k * 9) % 30)), 2 + (k % 2), (230, 220, 200, 160))
        scaffold.append(img)
    sh.add_clip("upgrading", scaffold, fps=8, pivot=(0.5, 0.0))
    sh.save()

    for kind in TROOPS:
        troop_sheet(kind)

    rs = Sheet("Village", "Resources", max_width=512, kind="resources")
    for st in ("full", "worked", "stump"):
        rs.add_single("tree_" + st, tree(st), (0.5, 0.0))
    for st in ("full", "worked", "rubble"):
        rs.add_single("stone_" + st, rock(st), (0.5, 0.0))
    for st in ("full", "worked", "picked"):
        rs.add_single("bush_" + st, bush(st), (0.5, 0.0))
    for kind in ("Wood", "Stone", "Food"):
        # "Wood-Resource", "Stone-Resource", "Food-Resource"
        rs.add_single(kind + "-Resource", bundle(kind), (0.5, 0.0))
        rs.add_clip("chips_" + kind.lower(), [chips(kind, i) for i in range(3)], fps=10, pivot=(0.5, 0.5))
    rs.add_single("splinter", chips("Wood", 1), (0.5, 0.5))
    rs.save()
