"""Enemies of the three biomes, their bosses and their projectiles.

Enemies are darker than the player characters, with glowing red or violet
eyes and no warm rim, and are drawn facing right like everything else."""
import math
from dataclasses import replace

from PIL import Image, ImageDraw

from .common import (Sheet, add, add_outline, crescent, disc, hexc, mix, new_image, poly,
                     rgba, scale_nearest, shade, silhouette, star_points, thick_line, vec, with_alpha)
from .figure import Look, Pose, add_smear, render_figure

EYE_RED = hexc("ff3b3b")
EYE_VIOLET = hexc("e05cff")

BIOMES = {
    "Jungle": {"skin": hexc("6f9a3a"), "skin2": hexc("4f6e2a"), "cloth": hexc("6b4a2b"), "cloth2": hexc("4a3320"),
               "accent": hexc("b0302a"), "magic": hexc("b060ff"), "fur": hexc("5a3d26"), "stone": hexc("6b7a5a"),
               "moss": hexc("4f8a3a"), "metal": hexc("c9c1a8"), "wood": hexc("7a5230")},
    "Desert": {"skin": hexc("c9a36a"), "skin2": hexc("a07c48"), "cloth": hexc("7a3b2e"), "cloth2": hexc("4e2a22"),
               "accent": hexc("d84a1b"), "magic": hexc("ff8a3d"), "fur": hexc("9b6a3a"), "stone": hexc("b08a58"),
               "moss": hexc("d8b06a"), "metal": hexc("e0d2b0"), "wood": hexc("8a5a34")},
    "Snow": {"skin": hexc("a9c8d8"), "skin2": hexc("7fa3b8"), "cloth": hexc("3b4a7a"), "cloth2": hexc("27304f"),
             "accent": hexc("7a3bd8"), "magic": hexc("6fe0ff"), "fur": hexc("e6eef4"), "stone": hexc("8aa6c0"),
             "moss": hexc("cfe6f4"), "metal": hexc("d8f0ff"), "wood": hexc("6a5a4a")},
}

# The roster of every biome: sheet name -> (role, description)
ROSTER = {
    "Jungle": {"Melee": "Goblin Brute", "Ranged": "Goblin Archer", "Healer": "Vine Shaman", "Charger": "Wild Boar",
               "Mage": "Swamp Wisp", "Mortar": "Pot Thrower", "Teleporter": "Shade Stalker",
               "Boss": "Ape King", "BossStomping": "Moss Golem"},
    "Desert": {"Melee": "Sand Bandit", "Ranged": "Bone Archer", "Healer": "Sun Priest", "Charger": "Dune Beetle",
               "Mage": "Ember Djinn", "Mortar": "Scarab Bomber", "Teleporter": "Dune Assassin",
               "Boss": "Tomb Pharaoh", "BossStomping": "Sand Golem"},
    "Snow": {"Melee": "Frost Troll", "Ranged": "Ice Archer", "Healer": "Rime Seer", "Charger": "Frost Mammoth",
             "Mage": "Ice Wraith", "Mortar": "Snowball Thrower", "Teleporter": "Blizzard Ninja",
             "Boss": "Great Yeti", "BossStomping": "Ice Golem"},
}

CELL = (64, 64)
BOSS_CELL = (160, 128)


def humanoid_look(biome, role):
    B = BIOMES[biome]
    eye = EYE_RED if role not in ("Mage", "Teleporter", "Healer") else EYE_VIOLET
    base = Look(skin=B["skin"], hair=shade(B["skin2"], 0.6), cloth=B["cloth"], cloth2=B["cloth2"],
                boots=shade(B["cloth2"], 0.6), accent=B["accent"], metal=B["metal"], wood=B["wood"],
                eye=eye, eye_glow=True, head="horns", headgear=shade(B["metal"], 0.8), scale=1.0)
    if biome == "Desert" and role in ("Ranged",):
        base = replace(base, skin=hexc("e4dcc8"), head="skull")
    if role == "Melee":
        w = {"Jungle": "club", "Desert": "scimitar", "Snow": "axe"}[biome]
        return replace(base, build="heavy", weapon=w, armor=shade(B["cloth"], 1.2) if biome != "Jungle" else None)
    if role == "Ranged":
        return replace(base, weapon="bow", head="hood" if biome != "Desert" else "skull",
                       headgear=shade(B["cloth"], 0.8), build="light")
    if role == "Healer":
        return replace(base, weapon="staff", weapon_glow=hexc("7dff8a"), robe=True, head="wizard",
                       headgear=shade(B["cloth"], 0.9), accent=hexc("7dff8a"), sash=True)
    if role == "Mage":
        return replace(base, weapon="staff", weapon_glow=B["magic"], legless=True, head="wizard",
                       headgear=shade(B["accent"], 0.7), cloth=shade(B["accent"], 0.6), cloth2=shade(B["accent"], 0.45),
                       skin=shade(B["magic"], 0.6))
    if role == "Mortar":
        return replace(base, weapon="none", build="heavy", head="cap", headgear=shade(B["cloth"], 0.7))
    if role == "Teleporter":
        return replace(base, weapon="claws", build="light", head="hood", headgear=hexc("2a1f3a"),
                       cloth=hexc("2f2540"), cloth2=hexc("201a2c"), scarf=True, accent=B["accent"])
    if role == "Boss":
        w = {"Jungle": "club", "Desert": "staff", "Snow": "hammer"}[biome]
        look = replace(base, build="huge", weapon=w, scale=1.2, weapon_glow=B["magic"])
        if biome == "Jungle":
            look = replace(look, skin=hexc("4a3a2e"), cloth=hexc("3a2c22"), cloth2=hexc("2c2119"), head="horns",
                           headgear=hexc("c9b58a"), armor=None, beard=hexc("2a2019"))
        if biome == "Desert":
            look = replace(look, head="crown", headgear=hexc("e0b040"), cloth=hexc("e8dcc0"), cloth2=hexc("b89a6a"),
                           skin=hexc("b8a888"), robe=True, armor=hexc("e0b040"), weapon_glow=hexc("40e0c0"))
        if biome == "Snow":
            look = replace(look, skin=hexc("dfe8ee"), cloth=hexc("e8f0f6"), cloth2=hexc("c6d6e2"), head="horns",
                           headgear=hexc("8aa6c0"), hair=hexc("c6d6e2"), beard=hexc("c6d6e2"))
        return look
    if role == "BossStomping":
        st = B["stone"]
        return replace(base, build="huge", weapon="none", scale=1.15, skin=st, cloth=shade(st, 0.9),
                       cloth2=shade(st, 0.75), boots=shade(st, 0.6), head="none", headgear=st,
                       armor=B["moss"], eye=hexc("ffe040") if biome != "Snow" else hexc("6fe0ff"))
    return base


# ---------------------------------------------------------------- humanoid clips

def stance(role):
    if role == "Ranged":
        return dict(upper_f=25, fore_f=40, weapon=40, upper_b=-10, fore_b=10)
    if role in ("Healer", "Mage", "Boss_staff"):
        return dict(upper_f=30, fore_f=70, weapon=170, upper_b=-15, fore_b=10)
    if role == "Teleporter":
        return dict(upper_f=60, fore_f=100, weapon=100, upper_b=40, fore_b=80)
    if role == "Mortar":
        return dict(upper_f=10, fore_f=40, upper_b=-10, fore_b=20)
    if role == "BossStomping":
        return dict(upper_f=5, fore_f=0, upper_b=-5, fore_b=0)
    return dict(upper_f=25, fore_f=70, weapon=140, upper_b=-15, fore_b=15)


WALK_THIGH = [25, 12, -5, -22, -10, 10]
WALK_SHIN = [12, 0, -20, -45, -40, -5]


def h_frame(look, pose, size, smear=None, extra=None):
    base = (size[0] / 2.0, size[1] - 2.0)
    img, rig = render_figure(look, pose, size, base=base)
    if smear:
        a0, a1, radius, thick = smear
        img = add_smear(img, rig.sh_f, radius, a0, a1, thick, with_alpha(mix(look.accent, (255, 255, 255, 255), 0.3), 190))
    if extra:
        extra(img, rig)
    return img


def humanoid_clips(look, role, size, biome):
    st = stance("Boss_staff" if (role == "Boss" and look.weapon == "staff") else role)
    float_y = lambda i: (-6 + round(2 * math.sin(i / 4 * 2 * math.pi))) if look.legless else 0
    clips = {}
    F = lambda pose, **kw: h_frame(look, pose, size, **kw)
    hunch = 10 if role in ("Melee", "Mortar", "Boss", "BossStomping") else 4
    grounded = not look.legless
    clips["idle"] = ([F(Pose(lean=hunch, hip=(0, [0, 0, 1, 1][i] + float_y(i)), grounded=grounded,
                             thigh_f=10, thigh_b=-10, shin_b=-4, scarf_phase=i / 4,
                             **dict(st, upper_f=st["upper_f"] + [0, 2, 4, 2][i]))) for i in range(4)], 6, True, {})
    walk = []
    for i in range(6):
        j = (i + 3) % 6
        p = dict(st)
        p["upper_f"] -= WALK_THIGH[i] * 0.5
        p["upper_b"] += WALK_THIGH[i] * 0.6
        walk.append(F(Pose(lean=hunch + 4, hip=(0, [0, -1, -1, 0, -1, -1][i] + float_y(i)), grounded=grounded,
                           thigh_f=WALK_THIGH[i], shin_f=WALK_SHIN[i], thigh_b=WALK_THIGH[j], shin_b=WALK_SHIN[j],
                           scarf_phase=i / 6, **p)))
    clips["walk"] = (walk, 10, True, {})
    # attacks
    if role == "Ranged":
        frames = []
        for fi, draw in enumerate((0.3, 1.0, 0.0, 0.0)):
            frames.append(F(Pose(lean=0, thigh_f=16, thigh_b=-16, shin_b=-8, upper_f=90, fore_f=90, weapon=90,
                                 upper_b=70 - 40 * draw, fore_b=150 + 60 * draw, bow_draw=draw, arrow=fi < 2)))
        clips["attack"] = (frames, 8, False, {1: "AudioEnemiesRanged", 2: "SpawningProjectiles"})
    elif role in ("Healer", "Mage") or (role == "Boss" and look.weapon == "staff"):
        frames = []
        for fi in range(5):
            u = [120, 160, 175, 100, 60][fi]
            frames.append(F(Pose(lean=[0, -6, -8, 10, 6][fi], hip=(0, float_y(fi)), grounded=grounded,
                                 upper_f=u, fore_f=u + 5, weapon=u + 8, upper_b=-20, fore_b=10,
                                 glow=[0.3, 0.8, 1.0, 0.4, 0][fi], scarf_phase=fi / 5)))
        ev = {} if role == "Healer" else {3: "SpawningProjectiles"}
        clips["attack"] = (frames, 8, False, ev)
    elif role == "Mortar":
        frames = []
        for fi in range(5):
            u = [-30, -60, 120, 160, 40][fi]
            lift = fi in (1, 2)
            def bomb(img, rig, fi=fi):
                if fi < 3:
                    d = ImageDraw.Draw(img)
                    disc(d, rig.hand_f, 3, shade(BIOMES[biome]["stone"], 0.6))
                    disc(d, add(rig.hand_f, (-1, -1)), 1, (255, 230, 120, 255))
            frames.append(F(Pose(lean=[8, -6, -10, 14, 10][fi], upper_f=u, fore_f=u + 10, upper_b=-20, fore_b=0,
                                 thigh_f=16, thigh_b=-16, shin_b=-8), extra=bomb))
        clips["attack"] = (frames, 8, False, {3: "SpawningProjectiles"})
    elif role == "BossStomping":
        # attack: the stomp (a leap and a crushing fall); attack2: a double fist slam
        frames = []
        for fi in range(5):
            frames.append(F(Pose(lean=[12, 4, 0, 20, 16][fi], hip=(0, [3, -2, -10, 4, 2][fi]), grounded=fi not in (1, 2),
                                 upper_f=[20, 150, 170, 60, 30][fi], fore_f=[0, 160, 175, 40, 10][fi],
                                 upper_b=[-20, 140, 165, 40, 10][fi], fore_b=[0, 150, 170, 30, 0][fi],
                                 thigh_f=[30, 10, 30, 40, 30][fi], shin_f=[-20, 0, -20, -10, -10][fi],
                                 thigh_b=[-20, -10, -10, -30, -20][fi], shin_b=-20)))
        clips["attack"] = (frames, 8, False, {1: "Stomping"})
        frames = []
        for fi in range(5):
            u = [160, 175, 90, 40, 20][fi]
            frames.append(F(Pose(lean=[-6, -8, 20, 26, 12][fi], upper_f=u, fore_f=u + 5, upper_b=u - 10, fore_b=u,
                                 thigh_f=20, thigh_b=-20, shin_b=-10),
                            smear=(180, 40, 22, 5) if fi == 2 else None))
        clips["attack2"] = (frames, 10, False, {2: "strike", 3: "SpawningEnemies"})
    else:
        # melee swings: three variants for the six combo triggers
        variants = [((160, 175, 200), (90, 90, 110), (30, 20, 40), (175, 40)),
                    ((10, -10, -40), (110, 130, 160), (160, 175, 190), (20, 170)),
                    ((-30, 40, 60), (90, 90, 95), (80, 85, 90), (80, 100))]
        reach = 14 * look.scale if role != "Teleporter" else 8 * look.scale
        for vi, (w, s, f, sm) in enumerate(variants):
            frames = []
            for fi, key in enumerate((w, w, s, f, None)):
                if key is None:
                    frames.append(F(Pose(lean=hunch, **st)))
                    continue
                u, fo, wp = key
                strike = fi == 2
                frames.append(F(Pose(lean=hunch + (14 if strike else -4), hip=(2 if strike else 0, 0), upper_f=u, fore_f=fo,
                                     weapon=wp, upper_b=st["upper_b"] - 20, fore_b=st["fore_b"],
                                     thigh_f=16 if strike else 8, thigh_b=-16 if strike else -8, shin_b=-8,
                                     flash=0.0),
                                smear=(sm[0], sm[1], reach + 6 * look.scale, 4 * look.scale) if strike else None))
            name = "attack" if vi == 0 else "attack%d" % (vi + 1)
            clips[name] = (frames, 10, False, {2: "strike"})
    # jump (slope hop), hurt, death
    clips["jump"] = ([F(Pose(lean=hunch, grounded=False, hip=(0, -2), thigh_f=50, shin_f=-10, thigh_b=10, shin_b=-40,
                             **dict(st, upper_f=120, upper_b=-120)))], 4, False, {})
    hurt = []
    for i in range(2):
        hurt.append(F(Pose(lean=-16 + i * 6, hip=(-2, float_y(i)), grounded=grounded, flash=0.8 if i == 0 else 0,
                           upper_f=-30, fore_f=0, upper_b=-60, fore_b=-20, thigh_f=20, thigh_b=-10,
                           **{k: v for k, v in st.items() if k.startswith("weapon")})))
    clips["hurt"] = (hurt, 10, False, {})
    death = []
    for i in range(5):
        if look.legless:
            a = [1.0, 0.8, 0.55, 0.3, 0.0][i]
            death.append(F(Pose(lean=-10 - i * 6, hip=(0, -6 + i * 2), grounded=False, alpha=max(a, 0.05), flash=0.6 if i == 0 else 0,
                                upper_f=-40, fore_f=-20, upper_b=-80, fore_b=-40)))
        else:
            rot = [0, -25, -55, -85, -90][i]
            death.append(F(Pose(lean=-12, rot=rot, lying=i > 0, flash=0.7 if i == 0 else 0, upper_f=-60, fore_f=-40,
                                upper_b=-100, fore_b=-80, thigh_f=20, thigh_b=-5, shin_b=-10,
                                alpha=1.0 if i < 4 else 0.85)))
    clips["death"] = (death, 8, False, {})
    return clips


# ---------------------------------------------------------------- quadruped chargers

def beast(biome, phase, mode, size=(80, 64), flash=0.0, rot=0.0, lying=False):
    """A side-view charging beast: boar, beetle or mammoth."""
    B = BIOMES[biome]
    W, H = size
    img = new_image(W, H)
    d = ImageDraw.Draw(img)
    ground = H - 2
    if biome == "Jungle":
        body_c, belly, tusk = hexc("5a3d26"), hexc("7a5636"), hexc("f0e6c8")
        bw, bh, leg = 30, 17, 8
    elif biome == "Desert":
        body_c, belly, tusk = hexc("8a4a2a"), hexc("b86a3a"), hexc("f0c060")
        bw, bh, leg = 32, 14, 7
    else:
        body_c, belly, tusk = hexc("c8d6e0"), hexc("e8f0f6"), hexc("f4f0e0")
        bw, bh, leg = 34, 20, 9
    bob = [0, -1, 0, -1][phase % 4] if mode in ("walk", "charge") else 0
    cx = W / 2 - 2
    cy = ground - leg - bh / 2 + bob
    # legs
    swing = {"walk": 18, "charge": 34}.get(mode, 0)
    angles = [math.sin((phase / 4 + k * 0.5 + (0.25 if k >= 2 else 0)) * 2 * math.pi) * swing for k in range(4)]
    hips = [(cx + bw / 2 - 6, cy + bh / 2 - 3), (cx + bw / 2 - 10, cy + bh / 2 - 3),
            (cx - bw / 2 + 6, cy + bh / 2 - 3), (cx - bw / 2 + 10, cy + bh / 2 - 3)]
    for k in (1, 3, 0, 2):
        color = shade(body_c, 0.65) if k in (1, 3) else shade(body_c, 0.85)
        h = hips[k]
        foot = add(h, vec(angles[k], leg + 3))
        thick_line(d, h, foot, 4, color)
        thick_line(d, foot, add(foot, (1.5, 0)), 3, shade(body_c, 0.4))
    # body
    d.ellipse([cx - bw / 2, cy - bh / 2, cx + bw / 2, cy + bh / 2], fill=rgba(body_c))
    d.ellipse([cx - bw / 2 + 4, cy, cx + bw / 2 - 4, cy + bh / 2], fill=rgba(belly))
    if biome == "Desert":
        # a beetle's shell split and its horn
        d.line([(cx - bw / 2 + 2, cy - 2), (cx + bw / 2 - 6, cy - 4)], fill=rgba(shade(body_c, 0.6)), width=1)
        d.ellipse([cx - bw / 2 + 4, cy - bh / 2 + 2, cx + 2, cy - 2], fill=rgba(shade(body_c, 1.25)))
    elif biome == "Jungle":
        for i in range(5):
            x = cx - 8 + i * 4
            d.line([(x, cy - bh / 2 + 1), (x - 2, cy - bh / 2 - 3)], fill=rgba(shade(body_c, 0.55)), width=2)
    else:
        for i in range(6):
            x = cx - bw / 2 + 4 + i * 5
            d.line([(x, cy + bh / 2 - 2), (x - 1, cy + bh / 2 + 2)], fill=rgba(shade(body_c, 0.85)), width=2)
    # head
    hx = cx + bw / 2 + (2 if mode == "charge" else 0)
    hy = cy + (3 if mode == "charge" else 0)
    hr = bh * 0.42
    d.ellipse([hx - hr - 2, hy - hr, hx + hr + 2, hy + hr], fill=rgba(shade(body_c, 0.92)))
    if biome == "Jungle":
        d.ellipse([hx + hr - 1, hy - 1, hx + hr + 5, hy + 5], fill=rgba(hexc("8a5a4a")))
        poly(d, [(hx + hr, hy + 3), (hx + hr + 7, hy - 4), (hx + hr + 2, hy + 4)], tusk)
        poly(d, [(hx - 2, hy - hr), (hx - 5, hy - hr - 5), (hx + 1, hy - hr + 1)], shade(body_c, 0.7))
    elif biome == "Desert":
        poly(d, [(hx + hr - 1, hy - 2), (hx + hr + 10, hy - 10), (hx + hr + 3, hy + 1)], tusk)
        thick_line(d, (hx + 2, hy - hr), (hx + 8, hy - hr - 6), 1, shade(body_c, 0.5))
    else:
        # trunk and tusks
        pts = [(hx + hr, hy), (hx + hr + 4, hy + 5), (hx + hr + 3, hy + 11)]
        thick_line(d, pts[0], pts[1], 4, shade(body_c, 0.85))
        thick_line(d, pts[1], pts[2], 3, shade(body_c, 0.85))
        poly(d, [(hx + hr - 2, hy + 4), (hx + hr + 9, hy + 1), (hx + hr + 8, hy - 2), (hx + hr - 1, hy + 1)], tusk)
        d.ellipse([hx - 6, hy - hr - 1, hx + 1, hy + 3], fill=rgba(shade(body_c, 0.8)))
    # eye
    ex, ey = int(hx + 2), int(hy - 2)
    d.rectangle([ex, ey, ex + 1, ey], fill=rgba(EYE_RED))
    # tail
    thick_line(d, (cx - bw / 2, cy - 2), (cx - bw / 2 - 4, cy - 4 + bob), 2, shade(body_c, 0.7))
    if mode == "stun":
        for k in range(3):
            a = phase * 1.2 + k * 2.1
            sx = hx + math.cos(a) * 6
            sy = hy - hr - 5 + math.sin(a) * 2
            poly(d, star_points(sx, sy, 2.5, 1, 4), hexc("ffe860"))
    if rot:
        img = img.rotate(-rot, resample=Image.NEAREST, center=(cx, cy))
        if lying:
            bb = img.getbbox()
            moved = new_image(W, H)
            moved.paste(img, (0, int(ground + 1 - bb[3])))
            img = moved
    img = add_outline(img)
    if flash:
        a = img.getchannel("A")
        img = Image.blend(img, Image.new("RGBA", img.size, (255, 255, 255, 255)), flash)
        img.putalpha(a)
    if mode == "charge":
        d2 = ImageDraw.Draw(img)
        for k in range(3):
            y = int(cy - 4 + k * 5)
            d2.line([(2 + k * 2, y), (12 + k * 2, y)], fill=(255, 240, 220, 150), width=1)
    return img


def beast_clips(biome):
    clips = {}
    clips["idle"] = ([beast(biome, i, "idle") for i in range(2)], 4, True, {})
    clips["walk"] = ([beast(biome, i, "walk") for i in range(4)], 8, True, {})
    clips["attack"] = ([beast(biome, 0, "idle"), beast(biome, 1, "charge")], 8, False, {1: "strike"})
    clips["charge"] = ([beast(biome, i, "charge") for i in range(4)], 14, True, {})
    clips["stun"] = ([beast(biome, i, "stun") for i in range(4)], 8, True, {})
    clips["jump"] = ([beast(biome, 1, "walk")], 4, False, {})
    clips["hurt"] = ([beast(biome, 0, "idle", flash=0.8), beast(biome, 0, "idle")], 10, False, {})
    clips["death"] = ([beast(biome, 0, "idle", flash=0.7), beast(biome, 0, "idle", rot=-30, lying=True),
                       beast(biome, 0, "idle", rot=-90, lying=True), beast(biome, 0, "idle", rot=-180, lying=True)], 8, False, {})
    return clips


# ---------------------------------------------------------------- projectiles

def enemy_projectiles(biome):
    B = BIOMES[biome]
    sh = Sheet("Enemies/" + biome, "Projectiles", max_width=512, kind="projectiles")

    def arrow(fire):
        img = new_image(20, 8)
        d = ImageDraw.Draw(img)
        d.line([(2, 4), (15, 4)], fill=rgba(B["wood"]), width=1)
        poly(d, [(14, 1), (19, 4), (14, 7)], B["metal"] if not fire else hexc("ffb030"))
        d.line([(1, 2), (4, 4)], fill=rgba(B["accent"]), width=1)
        d.line([(1, 6), (4, 4)], fill=rgba(B["accent"]), width=1)
        img = add_outline(img)
        if fire:
            d = ImageDraw.Draw(img)
            for k in range(3):
                disc(d, (6 - k * 2, 4 + (k % 2)), 2 - k * 0.5, with_alpha(hexc("ff8020"), 200 - k * 50))
        return img

    # Facing right; "Projectiles-Enemy-Arrow" and "-Arrow-Fire"
    sh.add_clip("arrow", [arrow(False)], fps=1, loop=False, pivot=(0.5, 0.5))
    sh.add_clip("arrowfire", [arrow(True)], fps=1, loop=False, pivot=(0.5, 0.5))

    def orb(i, color, r=5, size=16):
        img = new_image(size, size)
        d = ImageDraw.Draw(img)
        c = (size / 2, size / 2)
        disc(d, c, r + 2, with_alpha(color, 90))
        disc(d, c, r, color)
        disc(d, add(c, (-1.5, -1.5)), r * 0.45, shade(color, 1.6))
        for k in range(3):
            a = i * 0.9 + k * 2.1
            disc(d, add(c, (math.cos(a) * (r + 1), math.sin(a) * (r + 1))), 1, shade(color, 1.4))
        return img

    # "Projectiles-Enemy": the mage's bolt
    sh.add_clip("magebolt", [orb(i, B["magic"]) for i in range(4)], fps=12, pivot=(0.5, 0.5))

    def bomb(i):
        img = new_image(14, 14)
        d = ImageDraw.Draw(img)
        disc(d, (7, 8), 4.5, shade(B["stone"], 0.5))
        disc(d, (5.5, 6.5), 1.5, shade(B["stone"], 0.9))
        thick_line(d, (9, 4), (11, 2), 1, B["wood"])
        img = add_outline(img)
        d = ImageDraw.Draw(img)
        disc(d, (12, 1.5), 1.5 if i % 2 == 0 else 1, hexc("ffe060"))
        return img
    sh.add_clip("mortarbomb", [bomb(i) for i in range(2)], fps=10, pivot=(0.5, 0.5))

    def boulder(i):
        img = new_image(28, 28)
        d = ImageDraw.Draw(img)
        pts = star_points(14, 14, 11, 9, 7, rot=i * 0.45)
        poly(d, pts, B["stone"])
        disc(d, (11, 11), 3, shade(B["stone"], 1.2))
        disc(d, (17, 17), 2, shade(B["stone"], 0.75))
        return add_outline(img)
    # the bosses' heavy projectile
    sh.add_clip("bossprojectile", [boulder(i) for i in range(4)], fps=10, pivot=(0.5, 0.5))
    sh.add_clip("bossorb", [orb(i, B["magic"], r=8, size=24) for i in range(4)], fps=12, pivot=(0.5, 0.5))

    def pot(kind):
        img = new_image(14, 14)
        d = ImageDraw.Draw(img)
        body = hexc("a0522d") if kind == "fire" else hexc("6a9ec8")
        disc(d, (7, 8), 5, body)
        d.rectangle([5, 2, 9, 4], fill=rgba(shade(body, 0.7)))
        disc(d, (7, 8), 2, hexc("ffb030") if kind == "fire" else hexc("d8f8ff"))
        return add_outline(img)
    # the thrown obstacles and the hazards they leave ("Fire" and "Ice")
    sh.add_clip("thrownfire", [pot("fire")], fps=1, loop=False, pivot=(0.5, 0.5))
    sh.add_clip("thrownice", [pot("ice")], fps=1, loop=False, pivot=(0.5, 0.5))

    def patch(kind, i):
        img = new_image(32, 20)
        d = ImageDraw.Draw(img)
        if kind == "fire":
            for k in range(5):
                x = 4 + k * 6
                h = 8 + ((k * 7 + i * 5) % 7)
                poly(d, [(x - 3, 19), (x + ((i + k) % 3) - 1, 19 - h), (x + 3, 19)], hexc("ff7a1a"))
                poly(d, [(x - 1.5, 19), (x, 19 - h * 0.55), (x + 1.5, 19)], hexc("ffe070"))
        else:
            for k in range(5):
                x = 4 + k * 6
                h = 6 + ((k * 5) % 6)
                poly(d, [(x - 3, 19), (x, 19 - h), (x + 3, 19)], hexc("bff0ff"))
                d.line([(x, 19 - h + 2), (x, 18)], fill=(255, 255, 255, 255), width=1)
        img = add_outline(img)
        return img
    sh.add_clip("firepatch", [patch("fire", i) for i in range(4)], fps=10, pivot=(0.5, 0.0))
    sh.add_clip("icepatch", [patch("ice", 0)], fps=1, loop=False, pivot=(0.5, 0.0))

    def blast(i, color):
        img = new_image(40, 40)
        d = ImageDraw.Draw(img)
        r = [6, 12, 16, 18][i]
        disc(d, (20, 20), r, with_alpha(color, [255, 230, 170, 90][i]))
        disc(d, (20, 20), r * 0.6, with_alpha(shade(color, 1.5), [255, 220, 120, 40][i]))
        return img
    sh.add_clip("explosion", [blast(i, B["accent"]) for i in range(4)], fps=14, loop=False, pivot=(0.5, 0.5))
    sh.save()


# ---------------------------------------------------------------- sheets

def build_enemy(biome, role):
    name = role
    sh = Sheet("Enemies/" + biome, name, max_width=1024 if role.startswith("Boss") else 512, kind="enemy")
    sh.meta = {"biome": biome, "role": role, "displayName": ROSTER[biome][role]}
    if role == "Charger":
        clips = beast_clips(biome)
    else:
        look = humanoid_look(biome, role)
        size = (BOSS_CELL[0] // 2, BOSS_CELL[1] // 2) if role.startswith("Boss") else CELL
        if role == "Melee":
            size = (72, 64)
        clips = humanoid_clips(look, role, size, biome)
        if role.startswith("Boss"):
            # bosses are drawn at the normal pixel density and doubled, so
            # they read as big, chunky and clearly different from the crowd
            clips = {k: ([scale_nearest(f, 2) for f in frames], fps, loop, ev)
                     for k, (frames, fps, loop, ev) in clips.items()}
    for clip, (frames, fps, loop, ev) in clips.items():
        sh.add_clip(clip, frames, fps=fps, loop=loop, events=ev)
    # the dark silhouette that a shadow spawner fades in before the enemy appears
    idle0 = clips["idle"][0][0]
    shadow = silhouette(idle0, (40, 20, 60, 255))
    sh.add_clip("shadow", [shadow], fps=1, loop=False)
    sh.save()


def generate():
    for biome in BIOMES:
        for role in ROSTER[biome]:
            build_enemy(biome, role)
        enemy_projectiles(biome)
