"""A small skeletal renderer for side-view humanoids: player characters,
enemies and troops are all drawn from a Look (what they wear and hold) and
a Pose per frame (where the limbs point).

Angles are measured from straight down and turn towards +x, the facing
direction: 0 points down, 90 forward, 180 up, -90 backward."""
import math
from dataclasses import dataclass, field, replace
from typing import Optional, Tuple

from PIL import Image, ImageDraw

from .common import (OUTLINE, add, add_outline, crescent, disc, mix, new_image,
                     poly, rgba, shade, thick_line, vec, with_alpha)


@dataclass
class Look:
    skin: tuple = (236, 188, 150, 255)
    hair: tuple = (60, 40, 30, 255)
    cloth: tuple = (80, 110, 160, 255)      # torso
    cloth2: tuple = (50, 60, 90, 255)       # legs
    boots: tuple = (60, 44, 36, 255)
    accent: tuple = (255, 150, 40, 255)     # scarf / sash / rim
    armor: Optional[tuple] = None           # shoulder pads / chest plate
    metal: tuple = (200, 210, 220, 255)     # weapon blade
    wood: tuple = (130, 90, 50, 255)        # shafts, bows
    eye: tuple = (30, 20, 20, 255)
    eye_glow: bool = False                  # enemies: eyes drawn bright
    build: str = "normal"                   # light, normal, heavy, huge
    head: str = "hair"                      # hair hood kasa helmet turban wizard horns skull none bandana
    headgear: tuple = (120, 120, 120, 255)
    scarf: bool = False
    cape: Optional[tuple] = None
    sash: bool = False
    weapon: str = "none"                    # daggers falchion bow spear scimitar staff club axe pickaxe hoe sword claws
    weapon_glow: tuple = (120, 220, 255, 255)
    shield: Optional[tuple] = None
    beard: Optional[tuple] = None
    rim: Optional[tuple] = None             # light edge on the facing side
    robe: bool = False                      # long robe instead of trousers
    tail: bool = False
    scale: float = 1.0
    legless: bool = False                   # floating mages and ghosts


@dataclass
class Pose:
    lean: float = 0.0                       # torso lean, + forward
    hip: Tuple[float, float] = (0.0, 0.0)   # hip offset from the standing spot
    thigh_f: float = 6.0
    shin_f: float = 0.0
    thigh_b: float = -6.0
    shin_b: float = -2.0
    upper_f: float = 10.0
    fore_f: float = 30.0
    upper_b: float = -10.0
    fore_b: float = 10.0
    weapon: Optional[float] = None          # absolute weapon angle, default along the forearm
    weapon_b: Optional[float] = None        # second weapon (dual blades)
    smear: Optional[Tuple[float, float]] = None  # slash arc from angle a0 to a1
    smear_color: tuple = (255, 255, 240, 200)
    grounded: bool = True
    rot: float = 0.0                        # whole-body rotation (flips, falling over)
    flash: float = 0.0                      # white hurt flash 0..1
    alpha: float = 1.0
    scarf_phase: float = 0.0
    head_tilt: float = 0.0
    bow_draw: float = 0.0                   # bow string pulled back 0..1
    arrow: bool = False                     # nocked arrow on the bow
    glow: float = 0.0                       # weapon glow (staffs, casts)
    squash: float = 0.0
    lying: bool = False                     # death pose resting on the ground


def proportions(look):
    s = look.scale
    b = {"light": 0.92, "normal": 1.0, "heavy": 1.08, "huge": 1.15}[look.build]
    w = {"light": 0.85, "normal": 1.0, "heavy": 1.3, "huge": 1.5}[look.build]
    return {
        "thigh": 7.0 * s * b, "shin": 7.0 * s * b,
        "torso": 12.0 * s * b, "head": 5.2 * s,
        "upper": 6.0 * s * b, "fore": 6.0 * s * b,
        "leg_w": 4.0 * s * (0.9 + 0.25 * (w - 1)), "arm_w": 3.0 * s * (0.9 + 0.3 * (w - 1)),
        "hip_w": 3.6 * s * w, "sh_w": 4.4 * s * w,
    }


def _perp(angle):
    """Unit vector to the side of a direction (towards +x for an upward
    direction)."""
    a = math.radians(angle)
    return (math.cos(a), -math.sin(a))


class Rig:
    """Joint positions of one pose."""

    def __init__(self, look, pose, base):
        P = proportions(look)
        self.P = P
        hx = base[0] + pose.hip[0] * look.scale
        hy = base[1] - (P["thigh"] + P["shin"]) + pose.hip[1] * look.scale
        self.hip = (hx, hy)
        up = 180 - pose.lean
        self.up = up
        self.shoulder = add(self.hip, vec(up, P["torso"]))
        self.neck = add(self.hip, vec(up, P["torso"] + 1.0 * look.scale))
        self.head = add(self.hip, vec(up + pose.head_tilt, P["torso"] + P["head"] + 0.5 * look.scale))
        self.knee_f = add(self.hip, vec(pose.thigh_f, P["thigh"]))
        self.foot_f = add(self.knee_f, vec(pose.shin_f, P["shin"]))
        self.knee_b = add(self.hip, vec(pose.thigh_b, P["thigh"]))
        self.foot_b = add(self.knee_b, vec(pose.shin_b, P["shin"]))
        sh_f = add(self.shoulder, _perp(up), 0.8 * look.scale)
        sh_b = add(self.shoulder, _perp(up), -1.2 * look.scale)
        self.sh_f = add(sh_f, vec(up, -1.0 * look.scale))
        self.sh_b = add(sh_b, vec(up, -1.0 * look.scale))
        self.elbow_f = add(self.sh_f, vec(pose.upper_f, P["upper"]))
        self.hand_f = add(self.elbow_f, vec(pose.fore_f, P["fore"]))
        self.elbow_b = add(self.sh_b, vec(pose.upper_b, P["upper"]))
        self.hand_b = add(self.elbow_b, vec(pose.fore_b, P["fore"]))

    def shift(self, dx, dy):
        for k, v in list(self.__dict__.items()):
            if isinstance(v, tuple) and len(v) == 2 and k != "P":
                setattr(self, k, (v[0] + dx, v[1] + dy))


# ---------------------------------------------------------------- weapons

def draw_weapon(d, look, kind, hand, angle, pose, back=False):
    s = look.scale
    metal = look.metal
    dark = shade(metal, 0.6)
    wood = look.wood
    if back:
        metal = shade(metal, 0.85)
    if kind == "dagger":
        tip = add(hand, vec(angle, 8 * s))
        thick_line(d, add(hand, vec(angle, 1.5 * s)), tip, 2 * s, metal)
        thick_line(d, add(hand, vec(angle + 90, 2 * s)), add(hand, vec(angle - 90, 2 * s)), 1.2 * s, dark)
    elif kind == "falchion":
        base = add(hand, vec(angle, 2 * s))
        tip = add(hand, vec(angle, 16 * s))
        side = vec(angle + 90, 1)
        pts = [add(base, side, 1.5 * s), add(add(hand, vec(angle, 12 * s)), side, 3.8 * s),
               add(tip, side, 1.5 * s), tip, add(base, side, -1.2 * s)]
        poly(d, pts, metal)
        thick_line(d, add(base, side, -0.8 * s), add(tip, side, -0.2 * s), 1, shade(metal, 1.3))
        thick_line(d, add(hand, vec(angle + 90, 3 * s)), add(hand, vec(angle - 90, 3 * s)), 2 * s, look.accent if not back else dark)
        thick_line(d, hand, add(hand, vec(angle, -3 * s)), 2 * s, shade(wood, 0.7))
    elif kind == "scimitar":
        pts = []
        side = vec(angle + 90, 1)
        for i in range(9):
            t = i / 8
            p = add(hand, vec(angle, (2 + 12 * t) * s))
            p = add(p, side, (2.5 * math.sin(t * math.pi * 0.9)) * s)
            pts.append(p)
        for i in range(len(pts) - 1):
            thick_line(d, pts[i], pts[i + 1], (2.6 - 1.4 * i / 8) * s, metal)
        thick_line(d, add(hand, vec(angle + 90, 2.5 * s)), add(hand, vec(angle - 90, 2.5 * s)), 1.5 * s, (220, 180, 60, 255))
    elif kind == "sword":
        tip = add(hand, vec(angle, 13 * s))
        thick_line(d, add(hand, vec(angle, 2 * s)), tip, 2.2 * s, metal)
        thick_line(d, add(hand, vec(angle + 90, 2.5 * s)), add(hand, vec(angle - 90, 2.5 * s)), 1.5 * s, dark)
    elif kind == "spear":
        back_end = add(hand, vec(angle, -9 * s))
        tip = add(hand, vec(angle, 19 * s))
        thick_line(d, back_end, tip, 1.6 * s, wood)
        side = vec(angle + 90, 1)
        head0 = add(hand, vec(angle, 18 * s))
        poly(d, [add(head0, side, 2 * s), add(head0, vec(angle, 6 * s)), add(head0, side, -2 * s)], metal)
        disc(d, add(hand, vec(angle, 17 * s)), 1.2 * s, look.accent)
    elif kind == "bow":
        # A tall bow held upright across the aim direction; the string is
        # pulled towards the back hand while drawing.
        side = angle + 90
        top = add(hand, vec(side, 13 * s))
        bot = add(hand, vec(side, -11 * s))
        pts = []
        for i in range(11):
            t = i / 10
            p = (top[0] + (bot[0] - top[0]) * t, top[1] + (bot[1] - top[1]) * t)
            bulge = math.sin(t * math.pi) * 4.0 * s
            p = add(p, vec(angle, bulge))
            pts.append(p)
        for i in range(10):
            thick_line(d, pts[i], pts[i + 1], 2 * s if 3 < i < 7 else 1.5 * s, wood)
        pull = add(hand, vec(angle, -(2 + 8 * pose.bow_draw) * s))
        d.line([top, pull, bot], fill=rgba((235, 230, 210, 255)), width=1)
        if pose.arrow:
            thick_line(d, pull, add(pull, vec(angle, 16 * s)), 1, (190, 160, 110, 255))
            tip = add(pull, vec(angle, 16 * s))
            side_v = vec(angle + 90, 1)
            poly(d, [add(tip, side_v, 1.4), add(tip, vec(angle, 3)), add(tip, side_v, -1.4)], metal)
    elif kind == "staff":
        back_end = add(hand, vec(angle, -7 * s))
        tip = add(hand, vec(angle, 13 * s))
        thick_line(d, back_end, tip, 1.8 * s, wood)
        g = look.weapon_glow
        r = (2.6 + pose.glow * 1.5) * s
        if pose.glow > 0:
            disc(d, tip, r + 2 * s, with_alpha(g, 90))
        disc(d, tip, r, g)
        disc(d, add(tip, (-0.6 * s, -0.6 * s)), max(1, r * 0.4), shade(g, 1.6))
    elif kind == "club":
        tip = add(hand, vec(angle, 11 * s))
        thick_line(d, hand, tip, 2 * s, wood)
        disc(d, tip, 3 * s, shade(wood, 0.85))
        for k in (-1, 1):
            disc(d, add(tip, vec(angle + 90 * k, 2.5 * s)), 1 * s, (200, 200, 200, 255))
    elif kind == "axe":
        tip = add(hand, vec(angle, 11 * s))
        thick_line(d, add(hand, vec(angle, -2 * s)), tip, 1.6 * s, wood)
        side = vec(angle + 90, 1)
        h0 = add(hand, vec(angle, 8 * s))
        poly(d, [h0, add(h0, side, 4 * s), add(add(h0, side, 4.5 * s), vec(angle, 4 * s)), add(h0, vec(angle, 3.5 * s))], metal)
    elif kind == "pickaxe":
        tip = add(hand, vec(angle, 11 * s))
        thick_line(d, add(hand, vec(angle, -2 * s)), tip, 1.6 * s, wood)
        side = vec(angle + 90, 1)
        a = add(tip, side, 5 * s)
        b = add(tip, side, -5 * s)
        d.line([add(a, vec(angle, -2 * s)), tip, add(b, vec(angle, -2 * s))], fill=rgba(metal), width=max(1, int(2 * s)))
    elif kind == "hoe":
        tip = add(hand, vec(angle, 12 * s))
        thick_line(d, add(hand, vec(angle, -3 * s)), tip, 1.5 * s, wood)
        thick_line(d, tip, add(tip, vec(angle + 90, 4 * s)), 2 * s, metal)
    elif kind == "claws":
        for k in (-1, 0, 1):
            thick_line(d, hand, add(hand, vec(angle + 14 * k, 5 * s)), 1, shade(metal, 1.1))
    elif kind == "hammer":
        tip = add(hand, vec(angle, 12 * s))
        thick_line(d, add(hand, vec(angle, -2 * s)), tip, 2 * s, wood)
        side = vec(angle + 90, 1)
        c = tip
        poly(d, [add(add(c, side, 5 * s), vec(angle, 3 * s)), add(add(c, side, -5 * s), vec(angle, 3 * s)),
                 add(add(c, side, -5 * s), vec(angle, -3 * s)), add(add(c, side, 5 * s), vec(angle, -3 * s))], metal)


# ---------------------------------------------------------------- heads

def draw_head(d, look, rig, pose, front):
    s = look.scale
    hc = rig.head
    r = rig.P["head"]
    up = rig.up + pose.head_tilt
    fwd = vec(up - 90, 1)        # points to the face
    skin = look.skin
    if look.head == "skull":
        skin = (225, 220, 200, 255)
    disc(d, hc, r, skin)
    kind = look.head
    hg = look.headgear
    # hair / headgear base
    if kind in ("hair", "bandana"):
        poly(d, [add(hc, vec(up - 100, r)), add(hc, vec(up - 40, r + 0.8)), add(hc, vec(up + 20, r + 1)),
                 add(hc, vec(up + 80, r + 0.5)), add(hc, vec(up + 120, r)), add(hc, vec(up + 40, r * 0.2))], look.hair)
        knot = add(hc, vec(up + 35, r + 1.5))
        disc(d, knot, 1.6 * s, look.hair)
        if kind == "bandana":
            band0 = add(hc, vec(up - 70, r * 0.7))
            band1 = add(hc, vec(up + 70, r * 0.75))
            thick_line(d, band0, band1, 2 * s, hg)
            tail = add(band1, vec(up + 100, 1))
            w = math.sin(pose.scarf_phase * 2 * math.pi)
            thick_line(d, band1, add(band1, (-5 * s, (1.5 + w * 1.5) * s)), 1.3 * s, hg)
            thick_line(d, band1, add(band1, (-4 * s, (3 + w) * s)), 1, shade(hg, 0.8))
    elif kind == "hood":
        disc(d, hc, r + 1.0 * s, hg)
        poly(d, [add(hc, vec(up + 60, r + 1)), add(hc, vec(up + 110, r + 3.5 * s)), add(hc, vec(up + 150, r))], hg)
        face = add(hc, vec(up - 90, r * 0.45))
        disc(d, face, r * 0.62, skin)
        # mask over the lower face
        poly(d, [add(face, vec(up - 10, r * 0.7)), add(face, vec(up - 120, r * 0.9)), add(face, vec(up + 40, r * 0.4))], shade(hg, 0.7))
    elif kind == "helmet":
        disc(d, hc, r + 0.8 * s, hg)
        slit0 = add(hc, vec(up - 70, r * 0.1))
        slit1 = add(hc, vec(up - 95, r + 0.8 * s))
        thick_line(d, slit0, slit1, 1.2 * s, (20, 20, 30, 255))
        plume_base = add(hc, vec(up + 10, r + 0.5))
        w = math.sin(pose.scarf_phase * 2 * math.pi)
        poly(d, [plume_base, add(plume_base, (-6 * s, (1 + w) * s)), add(plume_base, (-2 * s, -3 * s))], look.accent)
    elif kind == "kasa":
        brim_c = add(hc, vec(up, r * 0.55))
        peak = add(hc, vec(up, r + 4.5 * s))
        left = add(brim_c, vec(up - 90, r + 4.5 * s))
        right = add(brim_c, vec(up + 90, r + 4.5 * s))
        poly(d, [left, peak, right], hg)
        thick_line(d, left, right, 1, shade(hg, 0.7))
    elif kind == "turban":
        # wrapped cloth over the crown; the face stays visible
        poly(d, [add(hc, vec(up - 95, r * 0.9)), add(hc, vec(up - 60, r + 1.2 * s)), add(hc, vec(up - 10, r + 2.2 * s)),
                 add(hc, vec(up + 40, r + 2.0 * s)), add(hc, vec(up + 95, r + 0.8 * s)), add(hc, vec(up + 120, r * 0.6)),
                 add(hc, vec(up, r * 0.15))], hg)
        thick_line(d, add(hc, vec(up - 88, r * 0.95)), add(hc, vec(up + 70, r + 1.2 * s)), 1, shade(hg, 0.78))
        disc(d, add(hc, vec(up - 55, r + 0.6 * s)), 1.2 * s, look.accent)
    elif kind == "wizard":
        disc(d, hc, r + 1 * s, hg)
        tip_dir = up + 25 + 10 * math.sin(pose.scarf_phase * 2 * math.pi)
        poly(d, [add(hc, vec(up - 70, r + 1)), add(hc, vec(tip_dir, r + 8 * s)), add(hc, vec(up + 90, r + 1))], hg)
        face = add(hc, vec(up - 90, r * 0.4))
        disc(d, face, r * 0.6, skin)
        thick_line(d, add(hc, vec(up - 80, r + 0.8)), add(hc, vec(up + 80, r + 0.8)), 1, look.accent)
    elif kind == "horns":
        poly(d, [add(hc, vec(up - 30, r * 0.7)), add(hc, vec(up - 10, r + 5 * s)), add(hc, vec(up + 5, r * 0.8))], hg)
        poly(d, [add(hc, vec(up + 40, r * 0.7)), add(hc, vec(up + 60, r + 4 * s)), add(hc, vec(up + 70, r * 0.7))], shade(hg, 0.8))
        poly(d, [add(hc, vec(up - 100, r)), add(hc, vec(up + 20, r + 0.5)), add(hc, vec(up + 120, r)), add(hc, vec(up + 40, 0))], look.hair)
    elif kind == "skull":
        thick_line(d, add(hc, vec(up - 60, r * 0.8)), add(hc, vec(up - 120, r * 0.7)), 1, (90, 80, 70, 255))
    elif kind == "cap":
        poly(d, [add(hc, vec(up - 100, r)), add(hc, vec(up - 20, r + 1)), add(hc, vec(up + 80, r + 0.6)), add(hc, vec(up + 110, r)),
                 add(hc, vec(up + 10, r * 0.2))], hg)
        thick_line(d, add(hc, vec(up - 95, r * 0.9)), add(hc, vec(up - 110, r + 3 * s)), 1.4 * s, hg)
    elif kind == "strawhat":
        brim_c = add(hc, vec(up, r * 0.6))
        thick_line(d, add(brim_c, vec(up - 90, r + 3 * s)), add(brim_c, vec(up + 90, r + 3 * s)), 1.6 * s, hg)
        disc(d, add(hc, vec(up, r * 0.85)), r * 0.75, hg)
    elif kind == "crown":
        # the headcloth falling behind the head, then a golden band and spikes
        poly(d, [add(hc, vec(up + 40, r)), add(hc, vec(up + 150, r + 3 * s)), add(hc, vec(up + 100, r * 0.3))], look.accent)
        thick_line(d, add(hc, vec(up - 75, r * 0.8)), add(hc, vec(up + 75, r * 0.8)), 2 * s, hg)
        for a in (-40, 0, 40):
            b0 = add(hc, vec(up + a - 12, r * 0.8))
            b1 = add(hc, vec(up + a + 12, r * 0.8))
            poly(d, [b0, add(hc, vec(up + a, r + 3.5 * s)), b1], hg)
    elif kind == "none":
        # a blocky stone head
        d.rectangle([hc[0] - r, hc[1] - r, hc[0] + r, hc[1] + r * 0.8], fill=rgba(hg))
        d.rectangle([hc[0] - r, hc[1] - r, hc[0] - r * 0.2, hc[1] + r * 0.8], fill=rgba(shade(hg, 0.8)))
    elif kind == "minerhelm":
        poly(d, [add(hc, vec(up - 100, r + 0.5)), add(hc, vec(up - 30, r + 1.2)), add(hc, vec(up + 40, r + 1.2)),
                 add(hc, vec(up + 100, r + 0.5)), add(hc, vec(up, r * 0.1))], hg)
        disc(d, add(hc, vec(up - 60, r + 0.6)), 1.3 * s, (255, 240, 150, 255))
    # beard
    if look.beard:
        poly(d, [add(hc, vec(up - 150, r * 0.3)), add(hc, vec(-30 + up - 180, r + 2.5 * s)), add(hc, vec(up - 60, r * 0.8))], look.beard)
    # eye
    if True:
        eye = add(add(hc, vec(up - 90, r * 0.55)), vec(up, 0.6 * s))
        ec = look.eye
        ex, ey = int(round(eye[0])), int(round(eye[1]))
        if look.eye_glow:
            d.rectangle([ex - 1, ey, ex, ey], fill=rgba(ec))
        else:
            d.rectangle([ex, ey - (1 if s > 1.2 else 0), ex, ey], fill=rgba(ec))


def draw_scarf(d, look, rig, pose):
    s = look.scale
    base = add(rig.neck, vec(rig.up - 90, -1.0 * s))
    w = pose.scarf_phase * 2 * math.pi
    speed = 1.0
    pts = [base]
    for i in range(1, 5):
        pts.append((base[0] - i * 2.6 * s * speed, base[1] + (i * 0.9 + 1.4 * math.sin(w + i * 1.1)) * s))
    for i in range(len(pts) - 1):
        thick_line(d, pts[i], pts[i + 1], max(1.5, (2.6 - i * 0.35) * s), look.accent)
    disc(d, rig.neck, 2.0 * s, look.accent)


def draw_cape(d, look, rig, pose):
    s = look.scale
    w = math.sin(pose.scarf_phase * 2 * math.pi)
    top_b = add(rig.sh_b, vec(rig.up + 90, 1.5 * s))
    top_f = add(rig.neck, vec(rig.up - 90, 0.5 * s))
    bottom = add(rig.hip, vec(rig.up + 180, 3 * s))
    tail = (bottom[0] - (6 + 2 * w) * s, bottom[1] + 1 * s)
    mid = (rig.hip[0] - (5 + w) * s, rig.hip[1] - 2 * s)
    poly(d, [top_f, top_b, mid, tail, add(bottom, (1 * s, 0))], look.cape)
    poly(d, [top_b, mid, tail], shade(look.cape, 0.75))


# ---------------------------------------------------------------- body

def _limb(d, a, b, c, w, color, joint=True):
    thick_line(d, a, b, w, color)
    thick_line(d, b, c, w * 0.92, color)
    if joint:
        disc(d, b, w / 2.0, color)


def _boot(d, look, knee, foot, w):
    s = look.scale
    thick_line(d, add(foot, (0, -1.2 * s)), add(foot, (2.4 * s, 0.2 * s)), w, look.boots)


def render_figure(look, pose, size=(64, 64), base=None, weapon_kind=None):
    """Draws one frame. `base` is the spot between the feet when standing
    (default: bottom centre). Returns an RGBA image with the outline."""
    W, H = size
    if base is None:
        base = (W / 2.0, H - 2.0)
    rig = Rig(look, pose, base)
    P = rig.P
    if pose.grounded and not look.legless:
        lowest = max(rig.foot_f[1], rig.foot_b[1]) + P["leg_w"] / 2.0 - 0.5
        rig.shift(0, base[1] - lowest)
    elif look.legless and pose.grounded:
        pass
    layer = new_image(W, H)
    d = ImageDraw.Draw(layer)
    s = look.scale
    cloth = look.cloth
    cloth_dark = shade(cloth, 0.72)
    pants = look.cloth2
    pants_dark = shade(pants, 0.72)
    skin = look.skin
    skin_dark = shade(skin, 0.8)
    wk = weapon_kind or look.weapon

    # cape and scarf sit behind everything
    if look.cape:
        draw_cape(d, look, rig, pose)
    if look.tail:
        t0 = add(rig.hip, vec(rig.up + 90, 2 * s))
        thick_line(d, t0, add(t0, (-6 * s, 2 * s + 2 * math.sin(pose.scarf_phase * 6.28) * s)), 2 * s, cloth_dark)

    # back arm and its weapon
    if wk == "daggers":
        draw_weapon(d, look, "dagger", rig.hand_b, pose.weapon_b if pose.weapon_b is not None else pose.fore_b + 70, pose, back=True)
    _limb(d, rig.sh_b, rig.elbow_b, rig.hand_b, P["arm_w"], shade(cloth, 0.62))
    disc(d, rig.hand_b, 1.3 * s, skin_dark)
    if look.shield:
        sc = add(rig.hand_b, vec(90, 1.5 * s))
        disc(d, sc, 4.5 * s, look.shield)
        disc(d, sc, 1.6 * s, shade(look.shield, 1.4))

    # legs
    if look.legless:
        # a robe that tapers into wisps
        top_l = add(rig.hip, vec(rig.up + 90, P["hip_w"]))
        top_r = add(rig.hip, vec(rig.up - 90, P["hip_w"]))
        w = math.sin(pose.scarf_phase * 2 * math.pi)
        bottom = (rig.hip[0] - 3 * s + w * s, rig.hip[1] + 11 * s)
        poly(d, [top_l, top_r, (rig.hip[0] + 4 * s, rig.hip[1] + 7 * s), bottom, (rig.hip[0] - 5 * s, rig.hip[1] + 6 * s)], pants)
    elif look.robe:
        _limb(d, rig.hip, rig.knee_b, rig.foot_b, P["leg_w"], pants_dark)
        _boot(d, look, rig.knee_b, rig.foot_b, P["leg_w"] * 0.8)
        _limb(d, rig.hip, rig.knee_f, rig.foot_f, P["leg_w"], pants)
        _boot(d, look, rig.knee_f, rig.foot_f, P["leg_w"] * 0.8)
        # the robe skirt covers the thighs
        l = add(rig.hip, vec(rig.up + 90, P["hip_w"] + 0.5))
        r = add(rig.hip, vec(rig.up - 90, P["hip_w"] + 0.5))
        kf = add(rig.hip, vec(pose.thigh_f, P["thigh"] * 1.05))
        kb = add(rig.hip, vec(pose.thigh_b, P["thigh"] * 1.05))
        lo = [kf, kb]
        lo.sort(key=lambda p: p[0])
        poly(d, [l, r, (lo[1][0] + 1.5 * s, lo[1][1]), (lo[0][0] - 1.5 * s, lo[0][1])], cloth)
        thick_line(d, (lo[0][0] - 1 * s, lo[0][1]), (lo[1][0] + 1 * s, lo[1][1]), 1, look.accent if look.sash else cloth_dark)
    else:
        _limb(d, rig.hip, rig.knee_b, rig.foot_b, P["leg_w"], pants_dark)
        _boot(d, look, rig.knee_b, rig.foot_b, P["leg_w"] * 0.85)

    # torso
    up = rig.up
    pv = _perp(up)
    hl = add(rig.hip, pv, -P["hip_w"])
    hr = add(rig.hip, pv, P["hip_w"])
    sl = add(rig.shoulder, pv, -P["sh_w"])
    sr = add(rig.shoulder, pv, P["sh_w"])
    poly(d, [hl, hr, sr, sl], cloth)
    # a darker back half gives the body some volume
    poly(d, [hl, add(rig.hip, pv, -P["hip_w"] * 0.2), add(rig.shoulder, pv, -P["sh_w"] * 0.2), sl], cloth_dark)
    if look.armor:
        poly(d, [add(rig.shoulder, pv, -P["sh_w"] * 0.9), add(rig.shoulder, pv, P["sh_w"] * 0.95),
                 add(add(rig.shoulder, pv, P["sh_w"] * 0.9), vec(up, -5 * s)), add(add(rig.shoulder, pv, -P["sh_w"] * 0.6), vec(up, -6 * s))], look.armor)
        disc(d, add(rig.sh_f, vec(up, 0.5 * s)), 2.4 * s, shade(look.armor, 1.15))
    if look.sash:
        thick_line(d, add(add(rig.hip, pv, -P["hip_w"]), vec(up, 1.5 * s)), add(add(rig.hip, pv, P["hip_w"]), vec(up, 1.5 * s)), 2 * s, look.accent)
    else:
        thick_line(d, add(add(rig.hip, pv, -P["hip_w"]), vec(up, 1 * s)), add(add(rig.hip, pv, P["hip_w"]), vec(up, 1 * s)), 1.3 * s, shade(look.boots, 0.9))

    # front leg
    if not look.legless and not look.robe:
        _limb(d, rig.hip, rig.knee_f, rig.foot_f, P["leg_w"], pants)
        _boot(d, look, rig.knee_f, rig.foot_f, P["leg_w"] * 0.85)

    # neck, scarf and head
    thick_line(d, rig.shoulder, rig.neck, 2.5 * s, skin_dark)
    draw_head(d, look, rig, pose, True)
    if look.scarf:
        draw_scarf(d, look, rig, pose)

    # front arm and weapon
    weapon_angle = pose.weapon if pose.weapon is not None else pose.fore_f + 60
    behind = wk in ("bow",)
    if wk == "daggers":
        draw_weapon(d, look, "dagger", rig.hand_f, weapon_angle, pose)
    elif wk not in ("none", "") and not behind:
        draw_weapon(d, look, wk, rig.hand_f, weapon_angle, pose)
    _limb(d, rig.sh_f, rig.elbow_f, rig.hand_f, P["arm_w"], cloth if not look.armor else mix(cloth, look.armor, 0.3))
    disc(d, rig.hand_f, 1.4 * s, skin)
    if behind:
        # the bow sits in the front hand, drawn over the arm, string to the back hand
        draw_weapon(d, look, "bow", rig.hand_f, weapon_angle, pose)

    img = layer
    if pose.rot:
        cx = (rig.hip[0] + rig.neck[0]) / 2.0
        cy = (rig.hip[1] + rig.neck[1]) / 2.0
        img = img.rotate(-pose.rot, resample=Image.NEAREST, center=(cx, cy))
        if pose.lying:
            # keep the body on the floor after turning it over
            bbox = img.getbbox()
            if bbox:
                dy = int(base[1] + 1 - bbox[3])
                moved = new_image(W, H)
                moved.paste(img, (0, dy))
                img = moved
    if look.rim:
        img = rim_light(img, look.rim)
    img = add_outline(img)
    if pose.flash > 0:
        white = Image.new("RGBA", img.size, (255, 255, 255, 255))
        a = img.getchannel("A")
        flashed = Image.blend(img, white, pose.flash)
        flashed.putalpha(a)
        img = flashed
    if pose.alpha < 1:
        a = img.getchannel("A").point(lambda v: int(v * pose.alpha))
        img.putalpha(a)
    return img, rig


def rim_light(img, color):
    """Lightens the pixels on the facing (+x) edge of every shape: a warm rim
    that makes the player characters pop against enemies."""
    w, h = img.size
    src = img.load()
    out = img.copy()
    po = out.load()
    for y in range(h):
        for x in range(w - 1):
            p = src[x, y]
            if p[3] > 40 and src[x + 1, y][3] <= 40:
                po[x, y] = mix(p, color, 0.55)
    return out


def add_smear(img, center, radius, a0, a1, thickness, color):
    """Draws a slash arc on top of a finished frame (no outline)."""
    layer = new_image(*img.size)
    d = ImageDraw.Draw(layer)
    crescent(d, center, radius, a0, a1, thickness, color)
    crescent(d, center, radius - thickness * 0.35, a0 + (a1 - a0) * 0.15, a1, thickness * 0.45, with_alpha((255, 255, 255, 255), min(255, color[3] + 40)))
    out = img.copy()
    out.alpha_composite(layer)
    return out
