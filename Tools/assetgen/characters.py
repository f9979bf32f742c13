"""The six playable characters, their skins and their projectiles and
ability effects."""
import math
from dataclasses import replace

from PIL import ImageDraw

from .common import (Sheet, add, add_outline, crescent, disc, hexc, mix, new_image,
                     poly, rgba, shade, thick_line, vec, with_alpha)
from .figure import Look, Pose, add_smear, render_figure

CELL = (64, 64)
WIDE = (96, 64)      # attacks and abilities: room for the weapon's reach
PLAYER_SCALE = 1.12
WARM_RIM = hexc("ffcf80")

# What each character wears and holds. Every player has a warm scarf, sash or
# plume and a warm rim light so that they never read as an enemy.
LOOKS = {
    "Dual": Look(cloth=hexc("2e4a5a"), cloth2=hexc("24333b"), boots=hexc("1e262b"), head="hood",
                 headgear=hexc("35525f"), scarf=True, accent=hexc("ff8a1f"), weapon="daggers",
                 build="light", rim=WARM_RIM, metal=hexc("d8e6f0")),
    "Falchion": Look(cloth=hexc("6b4636"), cloth2=hexc("4a3128"), boots=hexc("2f2420"), head="helmet",
                     headgear=hexc("a3aab0"), armor=hexc("b7c2c9"), cape=hexc("c0392b"), accent=hexc("e74c3c"),
                     weapon="falchion", build="heavy", rim=WARM_RIM, metal=hexc("dfe6ea")),
    "Kyudo": Look(cloth=hexc("f1ede4"), cloth2=hexc("2c3e8c"), boots=hexc("3b2b22"), head="bandana",
                  headgear=hexc("e53935"), hair=hexc("1f1b1b"), accent=hexc("e53935"), sash=True, weapon="bow",
                  rim=WARM_RIM, wood=hexc("8a5a2b")),
    "Rashidun": Look(cloth=hexc("efe6cf"), cloth2=hexc("8b6a4f"), boots=hexc("5a3e2b"), head="turban",
                     headgear=hexc("f7f3ea"), beard=hexc("3b2418"), sash=True, accent=hexc("ffb300"),
                     weapon="scimitar", build="heavy", robe=True, rim=WARM_RIM, skin=hexc("c68c5a")),
    "Shair": Look(cloth=hexc("5e2a84"), cloth2=hexc("43195f"), boots=hexc("2d1a3a"), head="wizard",
                  headgear=hexc("6f34a0"), accent=hexc("ffc83d"), scarf=True, weapon="staff", robe=True,
                  weapon_glow=hexc("7fe8ff"), rim=WARM_RIM, wood=hexc("6d4c33")),
    "Sojutsu": Look(cloth=hexc("1f5fae"), cloth2=hexc("23303a"), boots=hexc("1d2329"), head="kasa",
                    headgear=hexc("d8b66a"), scarf=True, accent=hexc("ff9a1f"), weapon="spear", rim=WARM_RIM),
}

STYLE = {"Dual": "blade", "Falchion": "blade", "Rashidun": "blade", "Sojutsu": "spear",
         "Kyudo": "bow", "Shair": "staff"}
RANGED = {"Kyudo", "Shair"}

# Skin recolours: (cloth, cloth2, headgear, armor, metal); None keeps the default.
SKINS = {
    1: {"name": "Gold", "cloth": hexc("d4a62a"), "cloth2": hexc("6b4a1a"), "headgear": hexc("f0c540"),
        "armor": hexc("f5d76e"), "metal": hexc("fff1b0")},
    2: {"name": "Crystal", "cloth": hexc("7b5cd6"), "cloth2": hexc("3d2a7a"), "headgear": hexc("a58cf0"),
        "armor": hexc("c8b8ff"), "metal": hexc("b8f4ff")},
    3: {"name": "Ember", "cloth": hexc("d9622b"), "cloth2": hexc("5a2a1a"), "headgear": hexc("f08a3c"),
        "armor": hexc("f0a070"), "metal": hexc("ffd8b0")},
    4: {"name": "Shadow", "cloth": hexc("2a2a33"), "cloth2": hexc("15151b"), "headgear": hexc("3a3a46"),
        "armor": hexc("55556a"), "metal": hexc("9aa0b8")},
}
# Kyudo's third skin is ice blue, as the skin effect tints expect.
SKIN_OVERRIDES = {("Kyudo", 3): {"name": "Ice", "cloth": hexc("cfefff"), "cloth2": hexc("2a6fa8"),
                                 "headgear": hexc("6fc8ff"), "metal": hexc("e0f8ff")}}


def skin_look(name, index):
    look = replace(LOOKS[name], scale=PLAYER_SCALE)
    if index == 0:
        return look
    sk = dict(SKINS[index])
    sk.update(SKIN_OVERRIDES.get((name, index), {}))
    changes = {k: v for k, v in sk.items() if k in ("cloth", "cloth2", "headgear", "metal")}
    if look.armor is not None and "armor" in sk:
        changes["armor"] = sk["armor"]
    if name == "Rashidun" and index in (1, 2):
        changes["headgear"] = mix(sk["headgear"], (255, 255, 255, 255), 0.4)
    return replace(look, **changes)


# ---------------------------------------------------------------- frame helper

def frame(look, pose, base=None, smear=None, extra=None, size=None):
    size = size or _CELL_NOW[0]
    if base is not None and size[0] != CELL[0]:
        base = (base[0] + (size[0] - CELL[0]) / 2.0, base[1])
    img, rig = render_figure(look, pose, size, base=base)
    if smear:
        a0, a1, radius, thick = smear
        color = with_alpha(mix(look.accent, (255, 255, 255, 255), 0.55), 190)
        img = add_smear(img, rig.sh_f, radius, a0, a1, thick, color)
    if extra:
        extra(img, rig)
    return img


# The cell size used by `frame` while a clip is drawn.
_CELL_NOW = [CELL]


class wide_cells:
    def __enter__(self):
        _CELL_NOW[0] = WIDE

    def __exit__(self, *a):
        _CELL_NOW[0] = CELL


def speed_lines(color, n=3, y0=40, length=10, x0=10):
    def draw(img, rig):
        d = ImageDraw.Draw(img)
        for i in range(n):
            y = y0 + i * 5
            x = x0 + (i % 2) * 3
            d.line([(x, y), (x + length - i * 2, y)], fill=with_alpha(color, 160), width=1)
    return draw


def glow_at(point_fn, color, r):
    def draw(img, rig):
        d = ImageDraw.Draw(img)
        p = point_fn(rig)
        disc(d, p, r + 2, with_alpha(color, 70))
        disc(d, p, r, with_alpha(color, 200))
        disc(d, p, max(1, r // 2), (255, 255, 255, 230))
    return draw


# ---------------------------------------------------------------- poses

def hold(style):
    """Arm and weapon angles of the resting stance per weapon style."""
    if style == "blade":
        return dict(upper_f=20, fore_f=60, weapon=135, upper_b=-15, fore_b=20, weapon_b=160)
    if style == "spear":
        return dict(upper_f=30, fore_f=80, weapon=105, upper_b=20, fore_b=70)
    if style == "bow":
        return dict(upper_f=25, fore_f=40, weapon=40, upper_b=-10, fore_b=10)
    return dict(upper_f=35, fore_f=80, weapon=172, upper_b=-10, fore_b=10)   # staff


def idle(style, i):
    b = [0, 0, 1, 1][i]
    p = hold(style)
    p["upper_f"] += b * 3
    p["upper_b"] -= b * 2
    return Pose(hip=(0, b), lean=2, thigh_f=8, shin_f=2, thigh_b=-8, shin_b=-4, scarf_phase=i / 4, **p)


RUN_THIGH = [40, 22, -2, -30, -18, 12]
RUN_SHIN = [22, -8, -40, -72, -82, -20]
RUN_BOB = [0, -1, -2, 0, -1, -2]


def run(style, i):
    j = (i + 3) % 6
    p = hold(style)
    swing = RUN_THIGH[i]
    p["upper_f"] = p["upper_f"] - swing * 0.6
    p["fore_f"] = p["fore_f"] - swing * 0.3
    p["upper_b"] = p["upper_b"] + swing * 0.8
    p["fore_b"] = p["fore_b"] + swing * 0.8 + 40
    if style == "blade":
        p["weapon"] = 110 - swing * 0.3
        p["weapon_b"] = -150
    if style == "spear":
        p["weapon"] = 100
        p["upper_f"] = 30
        p["fore_f"] = 85
    if style == "staff":
        p["weapon"] = 150
    return Pose(lean=14, hip=(0, RUN_BOB[i]), thigh_f=RUN_THIGH[i], shin_f=RUN_SHIN[i],
                thigh_b=RUN_THIGH[j], shin_b=RUN_SHIN[j], scarf_phase=i / 6, **p)


def jump(style, i):
    p = hold(style)
    p.update(upper_f=130 + i * 10, fore_f=150, upper_b=-140, fore_b=-120)
    if style == "blade":
        p["weapon"] = 160
    return Pose(lean=6, thigh_f=60 - i * 10, shin_f=-10, thigh_b=20, shin_b=-40, grounded=False,
                hip=(0, -3), scarf_phase=i / 2, **p)


def fall(style, i):
    p = hold(style)
    p.update(upper_f=110 + i * 12, fore_f=140 + i * 10, upper_b=-120 - i * 10, fore_b=-150)
    return Pose(lean=-4, thigh_f=20, shin_f=5, thigh_b=-15, shin_b=-25, grounded=False,
                hip=(0, -2), scarf_phase=0.5 + i / 2, **p)


def doublejump(style, i):
    p = hold(style)
    p.update(upper_f=60, fore_f=120, upper_b=-60, fore_b=20)
    return Pose(lean=20, thigh_f=90, shin_f=-20, thigh_b=60, shin_b=-40, grounded=False,
                hip=(0, -8), rot=i * 90, scarf_phase=i / 4, **p)


def wallslide(style, i):
    p = hold(style)
    p.update(upper_f=150, fore_f=160, upper_b=-70 - i * 8, fore_b=-40)
    if style == "blade":
        p["weapon"] = -150
    return Pose(lean=-8, hip=(7, -3 + i), thigh_f=70, shin_f=10, thigh_b=30, shin_b=-20,
                grounded=False, scarf_phase=i / 2, **p)


def wallclimb(style, i):
    up_f = [170, 120, 100, 140][i]
    up_b = [110, 165, 150, 110][i]
    p = hold(style)
    p.update(upper_f=up_f, fore_f=up_f + 8, upper_b=up_b, fore_b=up_b + 6)
    if style == "blade":
        p["weapon"] = -160
        p["weapon_b"] = -160
    return Pose(lean=0, hip=(7, -3 - [0, 2, 3, 1][i]), thigh_f=[90, 40, 30, 70][i], shin_f=[20, -20, -30, 0][i],
                thigh_b=[30, 80, 70, 20][i], shin_b=[-30, 10, 0, -40][i], grounded=False, scarf_phase=i / 4, **p)


def slide(style, i):
    p = hold(style)
    p.update(upper_f=-60, fore_f=-40, upper_b=-90, fore_b=-70)
    if style == "blade":
        p["weapon"] = -120
        p["weapon_b"] = -110
    if style == "spear":
        p["weapon"] = -95
    if style == "staff":
        p["weapon"] = -100
    return Pose(lean=55, hip=(2, 7), thigh_f=95, shin_f=80, thigh_b=-40, shin_b=-100,
                scarf_phase=i / 3, **p)


def ledgehang(style, i):
    p = hold(style)
    p.update(upper_f=172, fore_f=178, upper_b=168, fore_b=176)
    if style == "blade":
        p["weapon"] = -170
        p["weapon_b"] = -170
    if style == "spear":
        p["weapon"] = 30
    return Pose(lean=-6, hip=(4, -4 + i * 0), thigh_f=-6 + i * 4, shin_f=-12 + i * 3, thigh_b=-14, shin_b=-20,
                grounded=False, scarf_phase=i / 2, **p)


def ledgeclimb(style, i):
    """Pulls up from the hang to standing 0.6 units higher and 0.16 units
    further in, where the motor places the character at the end."""
    p = hold(style)
    if i == 0:
        p.update(upper_f=165, fore_f=175, upper_b=160, fore_b=170)
        return Pose(lean=-4, hip=(4, -8), thigh_f=40, shin_f=-10, thigh_b=-10, shin_b=-20, grounded=False, **p)
    if i == 1:
        p.update(upper_f=120, fore_f=175, upper_b=110, fore_b=170)
        return Pose(lean=10, hip=(5, -15), thigh_f=70, shin_f=0, thigh_b=10, shin_b=-30, grounded=False, **p)
    if i == 2:
        p.update(upper_f=60, fore_f=150, upper_b=40, fore_b=140)
        return Pose(lean=25, hip=(6, -20), thigh_f=95, shin_f=10, thigh_b=10, shin_b=-40, grounded=False, **p)
    return Pose(lean=6, thigh_f=10, shin_f=2, thigh_b=-10, shin_b=-6, scarf_phase=0.5, **p)


LEDGE_TOP = (37.0, 62.0 - 19.0)   # standing spot after the climb


# Attack arcs for blades: (windup, strike, follow) arm angles and a smear.
BLADE_ATTACKS = [
    # overhead cut down the front
    dict(w=(160, 175, 200), s=(100, 95, 120), f=(40, 30, 60), smear=(175, 45), lean=(-4, 14, 10), step=(0, 3, 4)),
    # rising cut
    dict(w=(10, -10, -60), s=(110, 130, 160), f=(165, 175, 190), smear=(25, 170), lean=(6, 4, -4), step=(0, 2, 2)),
    # straight thrust
    dict(w=(-20, 60, 90), s=(90, 90, 92), f=(80, 80, 85), smear=(80, 100), lean=(-6, 20, 14), step=(-1, 5, 4)),
    # wide horizontal sweep
    dict(w=(-60, -30, 0), s=(80, 85, 95), f=(150, 160, 175), smear=(10, 165), lean=(-8, 8, 4), step=(0, 2, 3)),
    # heavy chop from high behind
    dict(w=(190, 200, 220), s=(120, 115, 135), f=(20, 10, 30), smear=(205, 20), lean=(-10, 18, 16), step=(0, 4, 5)),
    # finisher: full circle
    dict(w=(-90, -70, -40), s=(90, 95, 110), f=(200, 210, 230), smear=(-60, 230), lean=(-6, 10, 0), step=(0, 4, 6)),
]

SPEAR_ATTACKS = [
    dict(w=(40, 80, 95), s=(90, 92, 95), f=(85, 88, 92), smear=(85, 100), lean=(-8, 22, 16), step=(-2, 7, 5)),
    dict(w=(150, 160, 160), s=(100, 100, 105), f=(40, 50, 55), smear=(165, 40), lean=(-4, 12, 10), step=(0, 3, 3)),
    dict(w=(60, 100, 115), s=(110, 112, 115), f=(100, 105, 108), smear=(105, 120), lean=(-6, 28, 20), step=(-1, 6, 5)),
    dict(w=(-40, 0, 20), s=(85, 90, 90), f=(150, 160, 170), smear=(15, 170), lean=(-6, 8, 2), step=(0, 2, 2)),
    dict(w=(30, 60, 60), s=(150, 160, 160), f=(140, 150, 150), smear=(60, 160), lean=(-4, 4, 0), step=(0, 1, 1)),
    dict(w=(40, 70, 90), s=(90, 90, 90), f=(90, 90, 90), smear=(82, 98), lean=(-10, 30, 24), step=(-3, 10, 9)),
]


def melee_attack(name, style, k):
    spec = (BLADE_ATTACKS if style == "blade" else SPEAR_ATTACKS)[k]
    look = LOOKS[name]
    frames = []
    reach = 12 + (16 if name == "Falchion" else 18 if style == "spear" else 13 if name == "Rashidun" else 8)
    for fi, key in enumerate(("w", "s", "f", "r")):
        if key == "r":
            p = idle(style, 0)
            p.lean = 4
            frames.append(p)
            continue
        up, fore, wpn = spec[key]
        lean = spec["lean"][fi]
        step = spec["step"][fi]
        legs = dict(thigh_f=8 + step * 3, shin_f=0, thigh_b=-8 - step * 3, shin_b=-6)
        hb = hold(style)
        pose = Pose(lean=lean, hip=(step, 0), upper_f=up, fore_f=fore, weapon=wpn if style != "spear" else fore,
                    upper_b=hb["upper_b"] - 20, fore_b=hb["fore_b"], scarf_phase=fi / 4, **legs)
        if name == "Dual":
            # the back blade follows half a beat later
            pose.weapon_b = wpn - 40 if key != "w" else -150
            pose.upper_b = up - 50 if key == "s" else hb["upper_b"]
            pose.fore_b = fore - 30 if key == "s" else hb["fore_b"]
        if style == "spear":
            pose.upper_b = up - 10
            pose.fore_b = fore
        frames.append((pose, spec["smear"] if key == "s" else None, reach))
    out = []
    for f in frames:
        if isinstance(f, Pose):
            out.append(frame(look, f))
        else:
            pose, sm, r = f
            smear = (sm[0], sm[1], r, 5 if style == "blade" else 3) if sm else None
            out.append(frame(look, pose, smear=smear))
    return out


def bow_attack(name, k):
    look = LOOKS[name]
    aim = [90, 82, 98, 90, 88, 84][k]
    crouch = [0, 0, 0, 4, 0, 0][k]
    hop = [0, 0, 0, 0, 0, -3][k]
    out = []
    for fi, draw in enumerate((0.3, 1.0, 0.0, 0.0)):
        arrow = fi < 2
        pose = Pose(lean=-2, hip=(0, crouch + hop), thigh_f=18 + crouch * 3, shin_f=-crouch * 4, thigh_b=-16, shin_b=-10,
                    upper_f=aim, fore_f=aim, weapon=aim, upper_b=aim - 20 - 40 * draw, fore_b=aim + 60 + 60 * draw,
                    bow_draw=draw, arrow=arrow, scarf_phase=fi / 4)
        if fi == 3:
            pose = idle("bow", 1)
        out.append(frame(look, pose))
    return out


def staff_attack(name, k):
    look = LOOKS[name]
    lift = [150, 170, 140, 160, 175, 150][k]
    throw = [80, 95, 70, 90, 100, 85][k]
    out = []
    for fi in range(4):
        if fi == 0:
            pose = Pose(lean=-6, upper_f=lift, fore_f=lift + 10, weapon=lift + 15, upper_b=-30, fore_b=0, glow=0.6)
        elif fi == 1:
            pose = Pose(lean=10, hip=(1, 0), upper_f=lift - 30, fore_f=lift - 20, weapon=lift - 10, upper_b=-40,
                        fore_b=-10, glow=1.0, thigh_f=16, thigh_b=-14)
        elif fi == 2:
            pose = Pose(lean=14, hip=(2, 0), upper_f=throw, fore_f=throw, weapon=throw + 10, upper_b=-50, fore_b=-20,
                        glow=0.0, thigh_f=18, thigh_b=-16)
        else:
            pose = idle("staff", 1)
        out.append(frame(look, pose))
    return out


def hurt(style, i, name):
    p = hold(style)
    p.update(upper_f=-30, fore_f=10, upper_b=-60, fore_b=-30)
    pose = Pose(lean=-18 + i * 8, hip=(-2 + i, 0), thigh_f=20, shin_f=0, thigh_b=-12, shin_b=-8,
                flash=0.75 if i == 0 else 0.0, scarf_phase=i / 2, **p)
    return frame(LOOKS[name], pose)


def death(style, i, name, look=None):
    look = look or LOOKS[name]
    p = hold(style)
    if i == 0:
        pose = Pose(lean=-18, flash=0.7, upper_f=-40, fore_f=0, upper_b=-70, fore_b=-30, **{k: v for k, v in p.items() if k.startswith("weapon")})
        return frame(look, pose)
    rot = [0, -20, -45, -75, -90, -90][i]
    pose = Pose(lean=-10, rot=rot, lying=True, upper_f=-60 - i * 10, fore_f=-40, upper_b=-100, fore_b=-80,
                thigh_f=30 - i * 4, shin_f=10, thigh_b=0, shin_b=-10, grounded=True,
                **{k: v for k, v in p.items() if k.startswith("weapon")})
    return frame(look, pose)


# ---------------------------------------------------------------- abilities

def abilities(name, look):
    """Per-character M1 and M2 clips, returned as {clip: (frames, fps, loop, events)}."""
    style = STYLE[name]
    clips = {}
    F = lambda pose, **kw: frame(look, pose, **kw)
    if name == "Dual":
        # M1: a rising spinning dash with both blades out
        m1 = []
        for i in range(6):
            pose = Pose(lean=30, upper_f=90, fore_f=100, weapon=110, upper_b=-90, fore_b=-80, weapon_b=-100,
                        thigh_f=70, shin_f=-10, thigh_b=40, shin_b=-50, grounded=False, hip=(0, -6),
                        rot=i * 60, scarf_phase=i / 6)
            img = F(pose)
            if i in (1, 2, 3, 4):
                img = add_smear(img, (48, 30), 22, i * 60 - 40, i * 60 + 120, 5, with_alpha(mix(look.accent, (255, 255, 255, 255), 0.5), 170))
            m1.append(img)
        clips["m1"] = (m1, 14, False, {0: "DualM1Audio"})
        # M2: a crouch and a vanishing throw; the character is hidden while it lasts
        m2 = []
        for i in range(6):
            a = [1.0, 1.0, 0.7, 0.45, 0.2, 0.0][i]
            pose = Pose(lean=20 + i * 4, hip=(0, 3 + i), upper_f=90 + i * 10, fore_f=110, weapon=120, upper_b=60, fore_b=90,
                        weapon_b=100, thigh_f=40, shin_f=-20, thigh_b=-30, shin_b=-60, alpha=a, scarf_phase=i / 6)
            m2.append(F(pose))
        clips["m2"] = (m2, 12, False, {1: "DualM2Audio", 2: "DualM2Effect"})
    elif name == "Falchion":
        # M1: a two-handed power cleave
        m1 = []
        seq = [(200, 210, 230, -12, 0), (190, 200, 220, -14, 0), (120, 110, 130, 16, 4), (60, 40, 60, 22, 6),
               (20, 10, 30, 20, 6), (20, 30, 60, 8, 4)]
        for i, (u, f, w, lean, step) in enumerate(seq):
            pose = Pose(lean=lean, hip=(step, 1 if i > 2 else 0), upper_f=u, fore_f=f, weapon=w, upper_b=u - 20, fore_b=f - 10,
                        thigh_f=14 + step * 2, thigh_b=-14 - step * 2, shin_b=-10, scarf_phase=i / 6)
            sm = (215, 30, 30, 7) if i == 2 else (150, 20, 28, 5) if i == 3 else None
            m1.append(F(pose, smear=sm))
        clips["m1"] = (m1, 12, False, {2: "strike"})
        # M2: a back-step and a horizontal sweep that sends the blade wave
        m2 = []
        seq = [(-40, -20, -30, -14, -3), (-70, -40, -60, -18, -5), (60, 80, 90, 14, -2), (100, 95, 100, 18, 0),
               (140, 150, 160, 10, 0), (40, 60, 100, 4, 0)]
        for i, (u, f, w, lean, step) in enumerate(seq):
            pose = Pose(lean=lean, hip=(step, 0), upper_f=u, fore_f=f, weapon=w, upper_b=-30, fore_b=10,
                        thigh_f=20, thigh_b=-20, shin_b=-20, scarf_phase=i / 6)
            sm = (-20, 150, 34, 8) if i == 3 else None
            m2.append(F(pose, smear=sm))
        clips["m2"] = (m2, 12, False, {3: "FalchionM2SpawningBladeWave"})
    elif name == "Kyudo":
        # M1: a heavy charged shot (aimed down when airborne: same frames)
        m1 = []
        for i in range(6):
            draw = [0.2, 0.6, 1.0, 1.0, 0.0, 0.0][i]
            pose = Pose(lean=-6, hip=(0, 2), thigh_f=30, shin_f=-10, thigh_b=-20, shin_b=-30, upper_f=90, fore_f=90, weapon=90,
                        upper_b=70 - 40 * draw, fore_b=150 + 60 * draw, bow_draw=draw, arrow=i < 4, scarf_phase=i / 6)
            ex = glow_at(lambda rig: add(rig.hand_f, (12, 0)), hexc("ffe08a"), 2 + i) if i in (2, 3) else None
            m1.append(F(pose, extra=ex))
        clips["m1"] = (m1, 10, False, {4: "M1Kyudo"})
        # M2: a leap and a volley shot straight up that rains down
        m2 = []
        for i in range(6):
            draw = [0.0, 0.5, 1.0, 0.0, 0.0, 0.0][i]
            pose = Pose(lean=-10, hip=(0, -4 - i), grounded=False, thigh_f=50, shin_f=-20, thigh_b=10, shin_b=-50,
                        upper_f=165, fore_f=165, weapon=165, upper_b=150 - 30 * draw, fore_b=-20 + 20 * draw,
                        bow_draw=draw, arrow=i < 3, scarf_phase=i / 6)
            m2.append(F(pose))
        clips["m2"] = (m2, 10, False, {1: "M2KyudoEffects", 3: "M2Kyudo"})
    elif name == "Rashidun":
        # M1: a ground slam that sends a rolling shockwave forward
        m1 = []
        seq = [(170, 180, 190, -10, 0), (185, 200, 210, -14, -2), (110, 100, 110, 18, 2), (50, 30, 40, 30, 6),
               (40, 25, 35, 30, 6), (30, 40, 80, 10, 2)]
        for i, (u, f, w, lean, dip) in enumerate(seq):
            pose = Pose(lean=lean, hip=(2 if i > 2 else 0, dip), upper_f=u, fore_f=f, weapon=w, upper_b=u - 30, fore_b=f - 20,
                        thigh_f=30, shin_f=-10 if i > 2 else 0, thigh_b=-20, shin_b=-20)
            sm = (200, 40, 24, 7) if i == 2 else None
            m1.append(F(pose, smear=sm))
        clips["m1"] = (m1, 12, False, {2: "RashidunM1Effects", 3: "RashidunM1Audio"})
        # M2 on the ground: a shoulder charge
        m2 = []
        for i in range(4):
            pose = Pose(lean=38, hip=(2, 3), upper_f=60, fore_f=120, weapon=150, upper_b=-40, fore_b=10,
                        thigh_f=RUN_THIGH[i * 2 % 6] + 10, shin_f=RUN_SHIN[i * 2 % 6], thigh_b=RUN_THIGH[(i * 2 + 3) % 6],
                        shin_b=RUN_SHIN[(i * 2 + 3) % 6], scarf_phase=i / 4)
            m2.append(F(pose, extra=speed_lines(look.accent, y0=30, x0=18)))
        clips["m2"] = (m2, 14, True, {0: "RashidunM2Audio", 1: "RashidunM2SetupColliderSize"})
        # M2 in the air: hang, then plunge blade-first
        st = []
        for i in range(4):
            if i < 2:
                pose = Pose(lean=0, hip=(0, -8), grounded=False, upper_f=175, fore_f=180, weapon=180, upper_b=170, fore_b=175,
                            thigh_f=60, shin_f=-20, thigh_b=30, shin_b=-40, scarf_phase=i / 2)
            else:
                pose = Pose(lean=10, hip=(0, -4), grounded=False, upper_f=20, fore_f=0, weapon=0, upper_b=10, fore_b=0,
                            thigh_f=10, shin_f=0, thigh_b=-10, shin_b=-10, scarf_phase=i / 2)
            st.append(F(pose, extra=speed_lines(look.accent, n=3, y0=6, length=8, x0=44) if i >= 2 else None))
        clips["m2stomp"] = (st, 10, False, {})
    elif name == "Shair":
        # M1: raise the staff and call down the wand
        m1 = []
        for i in range(6):
            u = [120, 150, 175, 178, 175, 120][i]
            pose = Pose(lean=-4, upper_f=u, fore_f=u + 5, weapon=u + 5, upper_b=-30 - i * 5, fore_b=10, glow=[0.3, 0.7, 1, 1, 0.6, 0][i],
                        scarf_phase=i / 6)
            m1.append(F(pose))
        clips["m1"] = (m1, 10, False, {3: "ShairM1SpawningWand"})
        # M2: both arms up, summoning the creature
        m2 = []
        for i in range(6):
            u = [140, 165, 178, 178, 170, 130][i]
            pose = Pose(lean=-8, upper_f=u, fore_f=u, weapon=u + 4, upper_b=u - 15, fore_b=u - 10, glow=[0.5, 1, 1, 1, 0.7, 0.2][i],
                        scarf_phase=i / 6)
            ex = glow_at(lambda rig: (rig.head[0] + 2, rig.head[1] - 16), hexc("ff5c8a"), 2 + min(i, 3)) if 1 <= i <= 4 else None
            m2.append(F(pose, extra=ex))
        clips["m2"] = (m2, 10, False, {3: "ShairM2SpawningDevil"})
    elif name == "Sojutsu":
        # M1: an upward leaping thrust
        m1 = []
        for i in range(6):
            a = [60, 110, 160, 170, 170, 120][i]
            pose = Pose(lean=[-6, 0, 6, 6, 4, 0][i], hip=(0, [2, 0, -6, -10, -8, -4][i]), grounded=i == 0,
                        upper_f=a, fore_f=a, weapon=a, upper_b=a - 15, fore_b=a, thigh_f=[30, 20, 10, 5, 10, 20][i],
                        shin_f=[-20, 0, 0, 0, -10, -20][i], thigh_b=[-20, -10, -20, -25, -20, -10][i], shin_b=-30, scarf_phase=i / 6)
            sm = (90, 175, 28, 4) if i == 2 else None
            m1.append(F(pose, smear=sm))
        clips["m1"] = (m1, 12, False, {2: "strike"})
        # M2: a charging lunge, spear levelled
        m2 = []
        for i in range(4):
            pose = Pose(lean=34, hip=(3, 2), upper_f=85, fore_f=90, weapon=90, upper_b=75, fore_b=90,
                        thigh_f=RUN_THIGH[i * 2 % 6] + 20, shin_f=RUN_SHIN[i * 2 % 6], thigh_b=RUN_THIGH[(i * 2 + 3) % 6],
                        shin_b=RUN_SHIN[(i * 2 + 3) % 6], scarf_phase=i / 4)
            m2.append(F(pose, extra=speed_lines(look.accent, y0=32, x0=16)))
        clips["m2"] = (m2, 14, True, {})
    return clips


# ---------------------------------------------------------------- sheets

def build_sheet(name, skin_index):
    look = skin_look(name, skin_index)
    base_look = LOOKS[name]
    # the clip helpers read LOOKS; swap in the skin while this sheet is drawn
    LOOKS[name] = look
    try:
        style = STYLE[name]
        sheet_name = name if skin_index == 0 else "%s-Skin%d" % (name, skin_index)
        sh = Sheet("Characters", sheet_name, max_width=640, kind="character")
        sh.meta = {"character": "Character-" + name, "skin": skin_index,
                   "skinName": "Default" if skin_index == 0 else SKINS[skin_index]["name"]}
        F = lambda pose, **kw: frame(look, pose, **kw)
        sh.add_clip("idle", [F(idle(style, i)) for i in range(4)], fps=6)
        sh.add_clip("run", [F(run(style, i)) for i in range(6)], fps=12, events={0: "AudioWalk", 3: "AudioWalk"})
        sh.add_clip("jump", [F(jump(style, i)) for i in range(2)], fps=8, loop=False)
        sh.add_clip("fall", [F(fall(style, i)) for i in range(2)], fps=8)
        sh.add_clip("doublejump", [F(doublejump(style, i)) for i in range(4)], fps=16, loop=False)
        sh.add_clip("wallslide", [F(wallslide(style, i)) for i in range(2)], fps=6)
        sh.add_clip("wallclimb", [F(wallclimb(style, i)) for i in range(4)], fps=10)
        sh.add_clip("slide", [F(slide(style, i), extra=speed_lines(look.accent, y0=44, x0=3)) for i in range(3)], fps=12)
        sh.add_clip("ledgehang", [F(ledgehang(style, i)) for i in range(2)], fps=4, events={0: "LedgeHanging"})
        climb = [F(ledgeclimb(style, i)) for i in range(3)] + [F(ledgeclimb(style, 3), base=LEDGE_TOP)]
        sh.add_clip("ledgeclimb", climb, fps=10, loop=False, events={3: "ClimbingLedge"})
        wide = wide_cells()
        wide.__enter__()
        for k in range(6):
            if style in ("blade", "spear"):
                frames = melee_attack(name, style, k)
                ev = {1: "strike"}
            elif style == "bow":
                frames = bow_attack(name, k)
                ev = {2: "SpawningProjectiles"}
            else:
                frames = staff_attack(name, k)
                ev = {2: "SpawningProjectiles"}
            sh.add_clip("attack%d" % (k + 1), frames, fps=14, loop=False, events=ev)
        for clip, (frames, fps, loop, ev) in abilities(name, look).items():
            sh.add_clip(clip, frames, fps=fps, loop=loop, events=ev)
        wide.__exit__()
        sh.add_clip("hurt", [hurt(style, i, name) for i in range(2)], fps=10, loop=False)
        sh.add_clip("death", [death(style, i, name) for i in range(6)], fps=10, loop=False)
        sh.meta["ranged"] = name in RANGED
        sh.save()
        return sh
    finally:
        LOOKS[name] = base_look


def portrait(name, skin_index, size=32):
    """Head-and-shoulders crop of the idle frame, used by HUD head badges."""
    look = skin_look(name, skin_index)
    img = frame(look, idle(STYLE[name], 0))
    bbox = img.getbbox()
    top = bbox[1]
    crop = img.crop((32 - 12, top - 1, 32 + 12, top + 23))
    return crop


def idle_frame(name, skin_index):
    look = skin_look(name, skin_index)
    return frame(look, idle(STYLE[name], 0))


def generate():
    sheets = []
    for name in LOOKS:
        for skin in range(5):
            sheets.append(build_sheet(name, skin))
    return sheets
