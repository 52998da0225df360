#!/usr/bin/env python3
"""Writes the hero, hoverboard and worn-item models from one compact recipe each:

  content/templates/hero.json          the seven heroes (Hero001..Hero007)
  content/templates/hero_boards.json   the ten hoverboards (Hoverboard001..Hoverboard010)
  content/templates/hero_worn.json     the worn items (shoes, magnet, jetpack, hoverbike)
  content/clips/hero_menu.json         each hero's own menu clips (hero 001 keeps the shared ones)
  content/sounds.json                  each hero's voice, "voiceHero001".."voiceHero007" (the other
                                       recipes of the file are left as they are)

Every hero is built on the shared bone set of content/clips/README.md. Two bodies exist: "N01" (the
standard build, items on the bones themselves and the board on the mount "N01") and "N02" (the broad
build, with its own mount bones "BoardMount", "FootL", "FootR", "HandR" and "Pack"). Every worn model
and board carries an ItemAddHero row for each body.

Run from the repository root after changing a recipe: python3 tools/heroes/make_heroes.py
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
LAYER = "KTZ-Hero"

# ---------------------------------------------------------------------------------------------
# Bodies: where each worn model sits. (bone, localPoint, localAngle, localScale)
BODIES = {
    "N01": {
        "Skis": ("N01", [0, 0, 0], [0, 0, 0], [1, 1, 1]),
        "ShoeLeft": ("ShinL", [0, -0.45, 0], [0, 0, 0], [1, 1, 1]),
        "ShoeRight": ("ShinR", [0, -0.45, 0], [0, 0, 0], [1, 1, 1]),
        "Magnet": ("ForearmR", [0, -0.3, 0.06], [0, 0, 0], [0.8, 0.8, 0.8]),
        "Rocket": ("Spine", [0, 0.3, 0], [0, 0, 0], [1, 1, 1]),
        "Cable": ("N01", [0, 0, 0], [0, 0, 0], [1, 1, 1]),
    },
    "N02": {
        "Skis": ("BoardMount", [0, 0, 0], [0, 0, 0], [1.1, 1, 1.05]),
        "ShoeLeft": ("FootL", [0, -0.04, 0], [0, 0, 0], [1.25, 1.1, 1.1]),
        "ShoeRight": ("FootR", [0, -0.04, 0], [0, 0, 0], [1.25, 1.1, 1.1]),
        "Magnet": ("HandR", [0, -0.02, 0.06], [0, 0, 0], [0.95, 0.95, 0.95]),
        "Rocket": ("Pack", [0, 0, -0.05], [0, 0, 0], [1.2, 1.1, 1.2]),
        "Cable": ("BoardMount", [0, 0, 0], [0, 0, 0], [1.1, 1, 1.05]),
    },
}


def rows(item):
    return [{"codeBody": body, "nameBoneAdd": p[item][0], "localPoint": p[item][1], "localAngle": p[item][2],
             "localScale": p[item][3]} for body, p in BODIES.items()]


def mesh(shape, size, color, center=None, segments=None, lit=True):
    m = {"type": "MeshRenderer", "shape": shape, "size": size}
    if center is not None:
        m["center"] = center
    m["color"] = color
    if segments is not None:
        m["segments"] = segments
    if not lit:
        m["lit"] = False
    return m


def node(name, position=None, components=None, children=None, rotation=None, scale=None, active=None):
    n = {"name": name, "layer": LAYER}
    if position is not None:
        n["position"] = position
    if rotation is not None:
        n["rotation"] = rotation
    if scale is not None:
        n["scale"] = scale
    if active is not None:
        n["active"] = active
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


# ---------------------------------------------------------------------------------------------
# Hoverboards. deck: shape (capsule or box), width, length; colours; stripes (x offsets); glow.
BOARDS = [
    # code, cost, deck shape, width, length, deck, stripe, stripes, glow, extra
    ("001", 0, "capsule", 0.56, 1.5, "#FF6FB5", "#FFFFFF", [0.0], "#6FF3FF", None),
    ("002", 3000, "capsule", 0.6, 1.6, "#1B1F3B", "#9B5DE5", [-0.12, 0.12], "#B8F2FF", "stars"),
    ("003", 5000, "box", 0.58, 1.5, "#3A86FF", "#FFBE0B", [0.0], "#FFFFFF", "nose"),
    ("004", 8000, "capsule", 0.62, 1.64, "#FFD60A", "#111111", [-0.16, 0.0, 0.16], "#FFF3B0", "bolt"),
    ("005", 12000, "capsule", 0.52, 1.52, "#00F5D4", "#F15BB5", [0.0], "#F15BB5", "rails"),
    ("006", 16000, "capsule", 0.58, 1.68, "#E0E1DD", "#4361EE", [-0.1, 0.1], "#4CC9F0", "fins"),
    ("007", 20000, "box", 0.66, 1.58, "#6F4518", "#F8F9FA", [0.0], "#E63946", "skull"),
    ("008", 28000, "capsule", 0.64, 1.72, "#D00000", "#FFBA08", [-0.14, 0.14], "#FF7B00", "fins"),
    ("009", 36000, "box", 0.6, 1.62, "#CAF0F8", "#0077B6", [-0.12, 0.0, 0.12], "#90E0EF", "nose"),
    ("010", 50000, "capsule", 0.68, 1.76, "#FFC300", "#FFFFFF", [0.0], "#FFF1A8", "rails"),
]


def sparks(side):
    s = -1 if side == "Left" else 1
    colors = ["#FFD23F", "#FF9F1C", "#FFF6A0", "#FFD23F", "#FF9F1C", "#FFF6A0", "#FFD23F"]
    points = [(0.12, 0.03, -0.05), (0.1, 0.1, -0.12), (0.06, 0.05, -0.16), (0.15, 0.0, -0.1),
              (0.08, 0.14, -0.06), (0.03, 0.09, -0.17), (0.13, 0.07, -0.02)]
    return {"name": "Sparks" + side, "position": [0.27 * s, 0, -0.5],
            "components": [{"type": "ParticleBurst", "duration": 0.45, "speed": 4.0}],
            "children": [{"name": "Spark%d" % i, "position": [round(p[0] * s, 3), p[1], p[2]],
                          "components": [mesh("box", [0.07, 0.07, 0.07], c, lit=False)]}
                         for i, (p, c) in enumerate(zip(points, colors))]}


def board_template(index, recipe):
    code, cost, shape, width, length, deck, stripe, stripes, glow, extra = recipe
    half = length / 2
    children = [{"name": "Deck", "rotation": [90, 0, 0], "scale": [1, 1, 0.16],
                 "components": [mesh(shape, [width, length, width], deck, segments=16 if shape != "box" else None)]}]
    for i, x in enumerate(stripes):
        children.append({"name": "Stripe" if i == 0 else "Stripe%d" % i, "position": [x, 0.05, 0],
                         "components": [mesh("box", [0.14 if len(stripes) == 1 else 0.07, 0.02, length * 0.8], stripe)]})
    pad = round(half * 0.56, 3)
    children.append({"name": "PadFront", "position": [0, -0.06, pad],
                     "components": [mesh("cylinder", [0.3, 0.04, 0], glow, segments=12, lit=False)]})
    children.append({"name": "PadBack", "position": [0, -0.06, -pad],
                     "components": [mesh("cylinder", [0.3, 0.04, 0], glow, segments=12, lit=False)]})
    if extra == "nose":
        children.append({"name": "Nose", "position": [0, 0.03, half - 0.05],
                         "components": [mesh("wedge", [width * 0.9, 0.08, 0.3], stripe)]})
    elif extra == "fins":
        for s, side in ((-1, "L"), (1, "R")):
            children.append({"name": "Fin" + side, "position": [s * width * 0.45, 0.1, -half * 0.7],
                             "components": [mesh("wedge", [0.04, 0.22, 0.36], stripe)]})
    elif extra == "rails":
        for s, side in ((-1, "L"), (1, "R")):
            children.append({"name": "Rail" + side, "position": [s * width * 0.47, 0, 0],
                             "components": [mesh("box", [0.04, 0.04, length * 0.7], glow, lit=False)]})
    elif extra == "stars":
        for i, (x, z) in enumerate(((-0.16, 0.45), (0.18, 0.1), (-0.1, -0.3), (0.14, -0.5))):
            children.append({"name": "Star%d" % i, "position": [x, 0.05, z],
                             "components": [mesh("sphere", [0.07, 0.07, 0.07], "#FFFFFF", segments=8, lit=False)]})
    elif extra == "bolt":
        children.append({"name": "Bolt", "position": [0, 0.06, 0.15], "rotation": [0, 35, 0],
                         "components": [mesh("box", [0.1, 0.02, 0.5], "#111111")]})
    elif extra == "skull":
        children.append({"name": "Skull", "position": [0, 0.07, 0.2],
                         "components": [mesh("sphere", [0.22, 0.04, 0.22], "#F8F9FA", segments=12)]})
    children += [sparks("Left"), sparks("Right")]
    return {"name": "Hoverboard" + code, "components": [
        {"type": "SkisController", "idSkis": code, "costSkis": cost, "noteSkis": index},
        {"type": "ItemAddHero", "setupItem": rows("Skis")},
        {"type": "PlaySparksSkis", "parLeft": "./SparksLeft", "parRight": "./SparksRight"},
        {"type": "MagnetController", "typeMagnet": "hoverboard", "radiusMagnet": 10, "speedMove": 0.6, "radiusEnd": 0.6}],
        "children": children}


def back_looks():
    """The rows of the board carried on the back: its deck and first stripe in each board's look."""
    deck_rows, stripe_rows = [], []
    for code, _, shape, width, length, deck, stripe, _, _, _ in BOARDS:
        w, l = round(width * 0.465, 3), round(length * 0.535, 3)
        deck_rows.append({"id": code, "mesh": {"shape": shape, "size": [w, l, w], "segments": 12}, "material": deck})
        stripe_rows.append({"id": code, "mesh": {"shape": "box", "size": [0.06, round(l * 0.78, 3), 0.01]},
                            "material": stripe})
    return deck_rows, stripe_rows


# ---------------------------------------------------------------------------------------------
# Heroes. Each recipe: code, name, body, cost, skin, shirt, pants, shoes, build factors and extras.
HEROES = [
    dict(code="001", body="N01", cost=0, skin="#F1C27D", shirt="#E4572E", pants="#2E4A7D", shoes="#F4F1EA",
         torso=0.44, limb=1.0, head=0.34, extras=["cap"], cap="#2E86DE"),
    dict(code="002", body="N01", cost=5000, skin="#FFE0BD", shirt="#C77DFF", pants="#4EA8DE", shoes="#FFFFFF",
         torso=0.38, limb=0.9, head=0.33, extras=["ponytail", "helmet"], hair="#F6D55C", cap="#FF4D6D",
         idle=dict(arm=(-10, 25), head=(0, 15, 6), hip=0.95), action="wave"),
    dict(code="003", body="N02", cost=10000, skin="#C68642", shirt="#6A994E", pants="#7F5539", shoes="#BC6C25",
         torso=0.48, limb=1.1, head=0.34, extras=["longhair", "headband", "feather"], hair="#1B1B1B", cap="#D62828",
         idle=dict(arm=(-30, 10), head=(-5, -12, 0), hip=0.94), action="bow"),
    dict(code="004", body="N01", cost=15000, skin="#EAC086", shirt="#F8F9FA", pants="#F8F9FA", shoes="#222222",
         torso=0.46, limb=1.0, head=0.33, extras=["spikes", "belt", "headband"], hair="#111111", cap="#E63946",
         idle=dict(arm=(-60, 30), head=(4, 0, 0), hip=0.9), action="punch"),
    dict(code="005", body="N02", cost=25000, skin="#8D5524", shirt="#FFFFFF", pants="#F1E3B0", shoes="#D4A017",
         torso=0.5, limb=1.15, head=0.35, extras=["nemes", "collar"], hair="#1D4E89", cap="#D4A017",
         idle=dict(arm=(-20, 80), head=(-6, 0, 0), hip=0.95), action="pose"),
    dict(code="006", body="N02", cost=35000, skin="#F3D5B5", shirt="#1A1A1A", pants="#3A0CA3", shoes="#C1121F",
         torso=0.52, limb=1.15, head=0.34, extras=["mohawk", "shades", "guitar"], hair="#F72585", cap="#111111",
         idle=dict(arm=(-45, 40), head=(-8, 20, -8), hip=0.93), action="rock"),
    dict(code="007", body="N01", cost=50000, skin="#A0522D", shirt="#FFD166", pants="#06D6A0", shoes="#118AB2",
         torso=0.4, limb=0.88, head=0.36, extras=["curls", "backpack"], hair="#3D2B1F", cap="#EF476F",
         idle=dict(arm=(-15, 15), head=(6, -15, 10), hip=0.96), action="jump"),
]


def head_parts(h):
    """The head's renderers and children: face, hair, hats."""
    size = h["head"]
    comps = [mesh("sphere", [size, size, size], h["skin"], center=[0, 0.16, 0], segments=16)]
    kids = []
    ex = h["extras"]
    if "cap" in ex:
        comps.append(mesh("cylinder", [0.36, 0.08, 0.36], h["cap"], center=[0, 0.3, 0.02], segments=16))
    if "helmet" in ex:
        comps.append(mesh("sphere", [size + 0.05, size + 0.05, size + 0.05], h["cap"], center=[0, 0.22, -0.02], segments=16))
    if "ponytail" in ex:
        kids.append(node("Ponytail", [0, 0.2, -0.2], [mesh("capsule", [0.12, 0.34, 0.12], h["hair"], center=[0, -0.08, 0], segments=10)],
                         rotation=[30, 0, 0]))
    if "longhair" in ex:
        comps.append(mesh("box", [0.34, 0.46, 0.1], h["hair"], center=[0, 0.06, -0.15]))
        comps.append(mesh("sphere", [size + 0.02, size * 0.7, size + 0.02], h["hair"], center=[0, 0.28, -0.02], segments=16))
    if "headband" in ex:
        comps.append(mesh("cylinder", [size + 0.02, 0.05, size + 0.02], h["cap"], center=[0, 0.24, 0], segments=16))
    if "feather" in ex:
        kids.append(node("Feather", [0.06, 0.32, -0.14], [mesh("box", [0.05, 0.3, 0.02], "#F4F1DE", center=[0, 0.15, 0])],
                         rotation=[-15, 0, -12]))
    if "spikes" in ex:
        for i, x in enumerate((-0.1, 0.0, 0.1)):
            kids.append(node("Spike%d" % i, [x, 0.3, -0.02], [mesh("wedge", [0.09, 0.16, 0.2], h["hair"])], rotation=[-20, 0, x * 120]))
    if "nemes" in ex:
        comps.append(mesh("box", [0.42, 0.2, 0.36], h["cap"], center=[0, 0.27, -0.02]))
        kids.append(node("NemesStripes", [0, 0.27, -0.02], [mesh("box", [0.43, 0.05, 0.37], h["hair"])]))
        kids.append(node("NemesFlapL", [-0.2, 0.02, 0.02], [mesh("box", [0.07, 0.34, 0.16], h["cap"])]))
        kids.append(node("NemesFlapR", [0.2, 0.02, 0.02], [mesh("box", [0.07, 0.34, 0.16], h["cap"])]))
    if "mohawk" in ex:
        kids.append(node("Mohawk", [0, 0.34, -0.02], [mesh("box", [0.06, 0.22, 0.34], h["hair"], center=[0, 0.06, 0])]))
    if "shades" in ex:
        comps.append(mesh("box", [0.3, 0.07, 0.05], h["cap"], center=[0, 0.19, 0.16]))
    if "curls" in ex:
        for i, (x, y, z) in enumerate(((-0.13, 0.24, -0.04), (0.13, 0.24, -0.04), (0, 0.33, -0.02), (-0.08, 0.3, -0.14),
                                      (0.08, 0.3, -0.14), (0, 0.2, -0.18))):
            kids.append(node("Curl%d" % i, [x, y, z], [mesh("sphere", [0.17, 0.17, 0.17], h["hair"], segments=10)]))
    return comps, kids


def hero_template(index, h):
    body = h["body"]
    broad = body == "N02"
    limb = h["limb"]
    skin, shirt, pants = h["skin"], h["shirt"], h["pants"]
    ex = h["extras"]

    def arm(side):
        x = -0.22 if side == "L" else 0.22
        kids = []
        forearm_kids = []
        if broad and side == "R":
            forearm_kids.append(node("HandR", [0, -0.28, 0]))
        kids.append(node("Forearm" + side, [0, -0.3, 0],
                         [mesh("capsule", [round(0.13 * limb, 3), 0.34, round(0.13 * limb, 3)], skin, center=[0, -0.14, 0], segments=12)],
                         forearm_kids or None))
        return node("Arm" + side, [x, 0.5, 0],
                    [mesh("capsule", [round(0.15 * limb, 3), 0.36, round(0.15 * limb, 3)], shirt, center=[0, -0.15, 0], segments=12)], kids)

    def leg(side):
        x = -0.1 if side == "L" else 0.1
        shin_kids = [node("Foot" + side, [0, -0.45, 0])] if broad else None
        shin = node("Shin" + side, [0, -0.45, 0],
                    [mesh("capsule", [round(0.17 * limb, 3), 0.5, round(0.17 * limb, 3)], pants, center=[0, -0.22, 0], segments=12),
                     mesh("box", [round(0.16 * limb, 3), 0.08, 0.28], h["shoes"], center=[0, -0.41, 0.05])], shin_kids)
        return node("Leg" + side, [x, 0, 0],
                    [mesh("capsule", [round(0.19 * limb, 3), 0.52, round(0.19 * limb, 3)], pants, center=[0, -0.22, 0], segments=12)],
                    [shin])

    head_comps, head_kids = head_parts(h)
    deck_rows, stripe_rows = back_looks()
    skis_back = node("SkisBack", [0, 0.3, -0.25 - (0.03 if broad else 0)], rotation=[0, 0, 35], active=False, children=[
        node("Deck", scale=[1, 1, 0.25],
             components=[mesh("capsule", [0.26, 0.8, 0], "#FF6FB5", segments=12)],
             children=[node("Look", components=[{"type": "ChangeMeshHoverboard", "listHoverboard": deck_rows}])]),
        node("Stripe", [0, 0, -0.035], [mesh("box", [0.06, 0.62, 0.01], "#FFFFFF")],
             children=[node("Look", components=[{"type": "ChangeMeshHoverboard", "listHoverboard": stripe_rows}])]),
    ])
    spine_kids = [skis_back, node("Head", [0, 0.6, 0], head_comps, head_kids or None), arm("L"), arm("R")]
    if broad:
        spine_kids.append(node("Pack", [0, 0.3, 0]))
    spine_comps = [mesh("capsule", [h["torso"], 0.62, h["torso"]], shirt, center=[0, 0.27, 0], segments=16)]
    if "collar" in ex:
        spine_comps.append(mesh("cylinder", [h["torso"] + 0.06, 0.06, h["torso"] * 0.7], h["cap"], center=[0, 0.5, 0], segments=16))
    if "guitar" in ex:
        spine_kids.append(node("Guitar", [0.04, 0.25, -0.3], [mesh("capsule", [0.34, 0.46, 0.1], "#C1121F", segments=12),
                                                             mesh("box", [0.06, 0.5, 0.04], "#3D2B1F", center=[0, 0.42, 0])],
                               rotation=[0, 0, -30]))
    if "backpack" in ex:
        spine_kids.append(node("Backpack", [0, 0.28, -0.24], [mesh("box", [0.34, 0.4, 0.16], h["cap"]),
                                                               mesh("box", [0.26, 0.14, 0.06], "#FFFFFF", center=[0, -0.08, -0.1])]))
    hips_comps = [mesh("box", [round(0.36 * (1.1 if broad else 1.0), 3), 0.2, 0.24], pants)]
    if "belt" in ex:
        hips_comps.append(mesh("box", [0.4, 0.06, 0.28], "#111111", center=[0, 0.08, 0]))
    if "nemes" in ex:
        hips_comps.append(mesh("wedge", [0.44, 0.34, 0.3], pants, center=[0, -0.14, 0]))
    hips = node("Hips", [0, 0.95, 0], hips_comps,
                [node("Spine", [0, 0.1, 0], spine_comps, spine_kids), leg("L"), leg("R")])
    mount = "BoardMount" if broad else "N01"
    clips = hero_clip_fields(h)
    controller = {"type": "HeroController", "idHero": h["code"], "codeBody": body, "costHero": h["cost"], "noteHero": index,
                  "aniHero": ".", "pointCheckRay": "./PointCheckRay", "pointShowHero": "./PointShowHero",
                  "myCollider": "./Collider", "speedMoveLeftRight": 10, "speedMoveBack": 10, "speedJumpNormal": 7,
                  "speedJumpPower": 8, "speedJumpRocket": 5, "speedJumpJumper": 8, "speedJumpCable": 5,
                  "speedJumpBonus": 5, "speedBalloonFly": 10, "timeFlying": 3,
                  "jumpRocketHeight": 26.2, "jumpJumperHeight": 26.2, "jumpCableHeight": 26.2,
                  "listObjectHide": ["./Base/Hips/Spine/SkisBack"]}
    controller.update(clips)
    return {"name": "Hero" + h["code"], "layer": LAYER, "components": [
        {"type": "Rigidbody", "interpolate": True, "freezeRotation": True},
        {"type": "ClipPlayer"},
        {"type": "CheckUseSkis", "boneControllSkis": "./" + mount, "meshShowSkis": "./Base/Hips/Spine/SkisBack"},
        controller,
        {"type": "ShadowFixed", "pointRaycast": "./PointCheckRay"}],
        "children": [
            {"name": "Collider", "layer": LAYER, "position": [0, 0.975, 0], "scale": [0.8, 1.95, 0.8],
             "components": [{"type": "BoxCollider"}]},
            {"name": "ItemTrigger", "layer": LAYER, "position": [0, 0.975, 0],
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1.2, 2.0, 1.2]}]},
            node("PointCheckRay", [0, 0.5, 0]),
            node("PointShowHero", [0, 0, 0]),
            node(mount, [0, 0, 0]),
            node("Base", [0, 0, 0], children=[hips]),
        ]}


SHARED_CLIPS = {
    "aniIdleMenu": "idleMenu", "aniRunNormal": "runNormal", "aniRunMagnet": "runMagnet", "aniRunSkis": "runSkis",
    "aniRunSkisMagnet": "runSkisMagnet", "aniRunRocket": "runRocket", "aniRunRocketMagnet": "runRocketMagnet",
    "aniRunCable": "runCable", "aniRunCableMagnet": "runCableMagnet", "aniRunJumper": "runJumper",
    "aniRunBonus": "runBonus", "aniFallNormal": "fallNormal", "aniFallMagnet": "fallMagnet", "aniFallSkis": "fallSkis",
    "aniFallSkisMagnet": "fallSkisMagnet", "aniFallRocket": "fallRocket", "aniFallCable": "fallCable",
    "aniFallJumper": "fallJumper", "aniLeftNormal": "leftNormal", "aniLeftMagnet": "leftMagnet", "aniLeftSkis": "leftSkis",
    "aniLeftSkisMagnet": "leftSkisMagnet", "aniLeftRocket": "leftRocket", "aniLeftRocketMagnet": "leftRocketMagnet",
    "aniRightNormal": "rightNormal", "aniRightMagnet": "rightMagnet", "aniRightSkis": "rightSkis",
    "aniRightSkisMagnet": "rightSkisMagnet", "aniRightRocket": "rightRocket", "aniRightRocketMagnet": "rightRocketMagnet",
    "aniCallSkis": "callSkis", "aniMoveUp": "moveUp", "aniMoveDown": "moveDown", "aniDriver": "driver",
    "aniSideLeft": "sideLeft", "aniSideRight": "sideRight", "aniLeftSkisWall": "leftSkisWall",
    "aniRightSkisWall": "rightSkisWall", "aniLeftSkisWallMagnet": "leftSkisWallMagnet",
    "aniRightSkisWallMagnet": "rightSkisWallMagnet", "aniDieFront": "dieFront", "aniDieBack": "dieBack",
    "aniDieBackScene": "dieBackScene", "aniDieCatch": "dieCatch", "aniActionMenu": "actionMenu",
    "aniOhNoMenu": "ohNoMenu",
}
SHARED_LISTS = ["aniJumpNormal", "aniJumpPower", "aniJumpMagnet", "aniJumpMagnetPower", "aniJumpSkis",
                "aniJumpSkisPower", "aniJumpSkisMagnet", "aniJumpSkisMagnetPower", "aniLeftCable",
                "aniLeftCableMagnet", "aniRightCable", "aniRightCableMagnet", "aniDownNormal", "aniDownMagnet",
                "aniDownSkis", "aniDownSkisMagnet"]


def hero_clip_fields(h):
    fields = dict(SHARED_CLIPS)
    if "idle" in h:
        fields["aniIdleMenu"] = "idleMenu" + h["code"]
        fields["aniActionMenu"] = "actionMenu" + h["code"]
    for name in SHARED_LISTS:
        fields[name] = [name[3].lower() + name[4:]]
    return fields


# ---------------------------------------------------------------------------------------------
# Each hero's own menu clips: an idle stance and a looping action in the main menu.
def idle_clip(h):
    arm_l, arm_r = h["idle"]["arm"]
    hx, hy, hz = h["idle"]["head"]
    hip = h["idle"]["hip"]
    return {"name": "idleMenu" + h["code"], "length": 2.4, "loop": True, "tracks": [
        {"bone": "Hips", "position": [[0, [0, hip, 0]], [1.2, [0, hip - 0.015, 0]], [2.4, [0, hip, 0]]]},
        {"bone": "Spine", "rotation": [[0, [2, 0, 0]], [1.2, [-2, 4, 0]], [2.4, [2, 0, 0]]]},
        {"bone": "Head", "rotation": [[0, [hx, hy, hz]], [1.2, [hx - 3, -hy, hz]], [2.4, [hx, hy, hz]]]},
        {"bone": "ArmL", "rotation": [[0, [arm_l * 0.3, 0, -8 - abs(arm_l) * 0.2]], [1.2, [arm_l * 0.3, 0, -12 - abs(arm_l) * 0.2]],
                                      [2.4, [arm_l * 0.3, 0, -8 - abs(arm_l) * 0.2]]]},
        {"bone": "ForearmL", "rotation": [[0, [arm_l, 0, 0]]]},
        {"bone": "ArmR", "rotation": [[0, [-arm_r * 0.3, 0, 8 + arm_r * 0.2]], [1.2, [-arm_r * 0.3, 0, 12 + arm_r * 0.2]],
                                      [2.4, [-arm_r * 0.3, 0, 8 + arm_r * 0.2]]]},
        {"bone": "ForearmR", "rotation": [[0, [-arm_r, 0, 0]]]},
        {"bone": "LegL", "rotation": [[0, [0, 0, -4]]]},
        {"bone": "LegR", "rotation": [[0, [0, 0, 4]]]},
    ]}


ACTIONS = {
    # Bone rotations at the two ends of a back-and-forth loop, plus a hip height pair.
    "wave": dict(hips=(0.95, 0.94), tracks={"ArmR": ([-10, 0, 150], [-10, 0, 120]), "ForearmR": ([-20, 0, 0], [-60, 0, 0]),
                                             "ArmL": ([0, 0, -8], [0, 0, -10]), "Head": ([0, 10, 8], [0, 14, -4]),
                                             "LegL": ([0, 0, -4], [0, 0, -4]), "LegR": ([0, 0, 6], [0, 0, 6])}),
    "bow": dict(hips=(0.95, 0.92), tracks={"Spine": ([0, 0, 0], [25, 0, 0]), "Head": ([0, 0, 0], [10, 0, 0]),
                                            "ArmL": ([-20, 0, -10], [-40, 0, -10]), "ArmR": ([-20, 0, 10], [-40, 0, 10]),
                                            "ForearmL": ([-70, 0, 0], [-90, 0, 0]), "ForearmR": ([-70, 0, 0], [-90, 0, 0])}),
    "punch": dict(hips=(0.86, 0.86), tracks={"ArmR": ([-80, 0, 10], [-85, 0, 5]), "ForearmR": ([-90, 0, 0], [0, 0, 0]),
                                              "ArmL": ([-70, 0, -15], [-40, 0, -15]), "ForearmL": ([0, 0, 0], [-110, 0, 0]),
                                              "LegL": ([-30, 0, -12], [-30, 0, -12]), "ShinL": ([30, 0, 0], [30, 0, 0]),
                                              "LegR": ([20, 0, 12], [20, 0, 12]), "ShinR": ([25, 0, 0], [25, 0, 0]),
                                              "Spine": ([0, -20, 0], [0, 15, 0])}),
    "pose": dict(hips=(0.95, 0.95), tracks={"ArmL": ([0, 0, -90], [0, 0, -90]), "ForearmL": ([0, 0, 90], [0, 0, 70]),
                                             "ArmR": ([0, 0, 90], [0, 0, 90]), "ForearmR": ([0, 0, -90], [0, 0, -70]),
                                             "Head": ([0, -20, 0], [0, 20, 0])}),
    "rock": dict(hips=(0.93, 0.9), tracks={"ArmR": ([-30, 0, 100], [-30, 0, 160]), "ForearmR": ([-40, 0, 0], [-10, 0, 0]),
                                            "ArmL": ([-50, 0, -20], [-50, 0, -25]), "ForearmL": ([-60, 0, 0], [-80, 0, 0]),
                                            "Head": ([-10, 0, -10], [20, 0, 10]), "Spine": ([-6, 0, 0], [8, 0, 0]),
                                            "LegL": ([0, 0, -12], [0, 0, -12]), "LegR": ([0, 0, 12], [0, 0, 12])}),
    "jump": dict(hips=(0.95, 1.15), tracks={"ArmL": ([0, 0, -20], [0, 0, -150]), "ArmR": ([0, 0, 20], [0, 0, 150]),
                                             "LegL": ([0, 0, -4], [-20, 0, -14]), "ShinL": ([0, 0, 0], [40, 0, 0]),
                                             "LegR": ([0, 0, 4], [-20, 0, 14]), "ShinR": ([0, 0, 0], [40, 0, 0]),
                                             "Head": ([0, 0, 0], [-10, 0, 0])}),
}


def action_clip(h):
    a = ACTIONS[h["action"]]
    length = 1.6
    tracks = [{"bone": "Hips", "position": [[0, [0, a["hips"][0], 0]], [length / 2, [0, a["hips"][1], 0]],
                                            [length, [0, a["hips"][0], 0]]]}]
    for bone, (start, mid) in a["tracks"].items():
        tracks.append({"bone": bone, "rotation": [[0, start], [length / 2, mid], [length, start]]})
    return {"name": "actionMenu" + h["code"], "length": length, "loop": True, "tracks": tracks}


# ---------------------------------------------------------------------------------------------
# Worn items: the models the hero wears while an item runs.
def worn_templates():
    sneaker = {"type": "MagnetController", "typeMagnet": "sneaker", "radiusMagnet": 10, "speedMove": 0.6, "radiusEnd": 0.6}
    shoe = lambda item: {"name": "Worn" + item, "components": [{"type": "ItemAddHero", "setupItem": rows(item)}, sneaker],
                         "children": [{"name": "Sole", "position": [0, 0.05, 0.04],
                                       "components": [mesh("box", [0.16, 0.1, 0.3], "#2ECC71")]}]}
    return [
        shoe("ShoeLeft"), shoe("ShoeRight"),
        {"name": "WornMagnet", "components": [
            {"type": "ItemAddHero", "setupItem": rows("Magnet")},
            {"type": "MagnetController", "typeMagnet": "magnet", "radiusMagnet": 10, "speedMove": 0.6, "radiusEnd": 0.6}],
         "children": [
            {"name": "Horseshoe", "position": [0, 0, 0], "components": [mesh("box", [0.32, 0.12, 0.12], "#E74C3C")]},
            {"name": "PoleLeft", "position": [-0.12, -0.12, 0], "components": [mesh("box", [0.08, 0.14, 0.12], "#ECF0F1")]},
            {"name": "PoleRight", "position": [0.12, -0.12, 0], "components": [mesh("box", [0.08, 0.14, 0.12], "#ECF0F1")]}]},
        {"name": "WornRocket", "components": [{"type": "ItemAddHero", "setupItem": rows("Rocket")}], "children": [
            {"name": "TankLeft", "position": [-0.14, 0, -0.2], "components": [mesh("capsule", [0.18, 0.6, 0.18], "#95A5A6")]},
            {"name": "TankRight", "position": [0.14, 0, -0.2], "components": [mesh("capsule", [0.18, 0.6, 0.18], "#95A5A6")]}]},
        {"name": "WornCable", "components": [{"type": "ItemAddHero", "setupItem": rows("Cable")}], "children": [
            {"name": "Deck", "position": [0, 0, 0], "rotation": [90, 0, 0], "scale": [1, 1, 0.22],
             "components": [mesh("capsule", [0.72, 1.6, 0], "#8E44AD", segments=16)]},
            {"name": "Nose", "position": [0, 0.12, 0.62], "components": [mesh("wedge", [0.5, 0.16, 0.4], "#F1C40F")]},
            {"name": "Stripe", "position": [0, 0.085, -0.1], "components": [mesh("box", [0.16, 0.02, 0.9], "#FFFFFF")]},
            {"name": "Bar", "position": [0, 0.45, 0.55], "components": [mesh("cylinder", [0.06, 0.9, 0.06], "#2C3E50")]},
            {"name": "Handles", "position": [0, 0.9, 0.55], "rotation": [0, 0, 90],
             "components": [mesh("capsule", [0.07, 0.6, 0.07], "#2C3E50")]},
            {"name": "JetLeft", "position": [-0.24, -0.1, -0.55], "rotation": [90, 0, 0],
             "components": [mesh("cylinder", [0.2, 0.3, 0], "#6FF3FF", segments=12, lit=False)]},
            {"name": "JetRight", "position": [0.24, -0.1, -0.55], "rotation": [90, 0, 0],
             "components": [mesh("cylinder", [0.2, 0.3, 0], "#6FF3FF", segments=12, lit=False)]}]},
    ]


# ---------------------------------------------------------------------------------------------
# Voices: a short call per hero, syllable by syllable. Each syllable: start, length, pitch at its start
# and end (Hz); the voice's brightness (low-pass cut-off at the start and end of a syllable), its buzz
# ("saw" for a rough voice, "square" for a nasal one, "triangle" for a soft one) and its vibrato.
VOICES = {
    "001": dict(wave="saw", bright=(1800, 900), vibrato=(6, 2), syllables=[(0, 0.16, 260, 300), (0.2, 0.3, 330, 250)]),
    "002": dict(wave="triangle", bright=(3200, 1600), vibrato=(7, 4), syllables=[(0, 0.14, 380, 440), (0.18, 0.32, 520, 420)]),
    "003": dict(wave="triangle", bright=(2400, 1200), vibrato=(5, 3),
                syllables=[(0, 0.12, 340, 360), (0.15, 0.12, 380, 400), (0.3, 0.3, 420, 330)]),
    "004": dict(wave="square", bright=(1500, 700), vibrato=(0, 0), syllables=[(0, 0.09, 280, 300), (0.12, 0.22, 360, 220)]),
    "005": dict(wave="saw", bright=(1200, 600), vibrato=(4, 3), syllables=[(0, 0.2, 170, 190), (0.25, 0.38, 200, 150)]),
    "006": dict(wave="saw", bright=(2600, 800), vibrato=(9, 8), syllables=[(0, 0.12, 200, 260), (0.15, 0.5, 300, 180)]),
    "007": dict(wave="square", bright=(3600, 2000), vibrato=(8, 5),
                syllables=[(0, 0.1, 460, 520), (0.13, 0.1, 520, 580), (0.26, 0.24, 600, 480)]),
}


def voice_recipe(code, v):
    notes = []
    for start, length, f0, f1 in v["syllables"]:
        env = {"attack": 0.015, "decay": 0.05, "sustain": 0.8, "release": round(min(0.08, length / 3), 3)}
        buzz = {"start": start, "duration": length, "wave": v["wave"], "frequency": f0, "endFrequency": f1, "volume": 0.42,
                "envelope": env, "lowPass": v["bright"][0], "lowPassEnd": v["bright"][1]}
        if v["vibrato"][0]:
            buzz["vibratoRate"], buzz["vibratoDepth"] = v["vibrato"]
        notes.append(buzz)
        notes.append({"start": start, "duration": length, "wave": "sine", "frequency": f0 * 2, "endFrequency": f1 * 2,
                      "volume": 0.12, "envelope": env})
        notes.append({"start": start, "duration": 0.03, "wave": "noise", "frequency": 44100, "volume": 0.12,
                      "envelope": {"attack": 0.002, "decay": 0.02, "sustain": 0.3, "release": 0.01}, "lowPass": 5000})
    return {"name": "voiceHero" + code, "notes": notes}


def write_voices():
    """Puts the voice recipes at the end of content/sounds.json, in its one-note-a-line layout."""
    path = ROOT / "content/sounds.json"
    text = path.read_text(encoding="utf-8")
    head = text.rstrip()
    assert head.endswith("]\n}") or head.endswith("]\r\n}"), "content/sounds.json must end its recipe list"
    # Drop the voices written before, then add the current ones.
    marker = '\n    {"name": "voiceHero'
    cut = head.find(marker)
    body = head[:cut] if cut >= 0 else head[:head.rfind("]")]
    body = body.rstrip().rstrip(",")
    lines = []
    for h in HEROES:
        r = voice_recipe(h["code"], VOICES[h["code"]])
        notes = ",\n".join("       " + json.dumps(n) for n in r["notes"])
        lines.append('    {"name": "%s",\n     "notes": [\n%s\n     ]}' % (r["name"], notes))
    path.write_text(body + ",\n" + ",\n".join(lines) + "\n  ]\n}\n", encoding="utf-8")


def dumps(value, indent=0):
    """JSON with every list or object that fits in one line of about 130 characters kept on one line."""
    flat = json.dumps(value, ensure_ascii=False)
    if len(flat) + indent <= 130 or not isinstance(value, (list, dict)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dumps(v, indent + 2) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + dumps(v, indent + 2) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def write(path, doc):
    text = dumps(doc) + "\n"
    (ROOT / path).write_text(text, encoding="utf-8")


def main():
    write("content/templates/hero.json", {"templates": [hero_template(i, h) for i, h in enumerate(HEROES)]})
    write("content/templates/hero_boards.json", {"templates": [board_template(i, b) for i, b in enumerate(BOARDS)]})
    write("content/templates/hero_worn.json", {"templates": worn_templates()})
    clips = []
    for h in HEROES:
        if "idle" in h:
            clips += [idle_clip(h), action_clip(h)]
    write("content/clips/hero_menu.json", {"clips": clips})
    write_voices()


if __name__ == "__main__":
    main()
