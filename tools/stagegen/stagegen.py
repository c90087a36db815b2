#!/usr/bin/env python3
"""Lays out the map's stages from the compact plan in plan.py and writes them as editor stage files.

    tools/stagegen/stagegen.py [--out DIR] [--only N[-M]]

Each stage of the plan names the kinds it is built from; every kind has a small layout routine here
that places its layer objects, pieces, spawn settings and goal, drawn from a random source seeded
by the stage number, so the same plan always gives the same files. The move limit and the star
scores come from the plan (tune.py fills them from the headless rating). The files written are the
source the build packs; a stage maker may edit any of them by hand or in the editor afterwards
(regenerate only the stages you have not touched, with --only).
"""

import argparse
import copy
import json
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
import plan  # noqa: E402

COLORS = ["RED", "YELLOW", "GREEN", "BLUE", "PURPLE", "ORANGE"]
GOAL_OF_COLOR = ["Red", "Yellow", "Green", "Blue", "Purple", "Orange"]
SPAWN_KEYS = ["defaultSpawnLine", "foodSpawnLine", "SpiralSpawnLine", "DonutSpawnLine", "TimeBombSpawnLine",
              "MysterySpawnLine", "ChameleonSpawnLine", "KeySpawnLine"]
MISSION_FLAG = {"OrderN": "isOrderNMission", "OrderS": "isOrderSMission", "Wafer": "isWaferMission",
                "Food": "isFoodMission", "Bear": "isBearMission", "IceCream": "isIceCreamMission",
                "Jam": "isJamMission", "Stele": None}


def template():
    # Stage 1's record gives every field in the editor's order; its layout is made plain here, so an
    # edit of stage 1 never leaks into the generated stages.
    with open(os.path.join(ROOT, "Assets/Data/Stage/A/1.txt"), encoding="utf-8-sig") as f:
        s = json.load(f)
    s.update(DropDirs=[], isUseGravity=False, focus=[], missionInfo=[], isOrderNMission=False)
    s["panels"] = [{"listinfo": [panel("Default_Full")]} for _ in range(81)]
    s["items"] = ["Normal"] * 81
    s["colors"] = ["Rnd"] * 81
    for key in SPAWN_KEYS:
        s[key] = [key == "defaultSpawnLine"] * 9
        s[key + "Y"] = [True] * 9
    return s


def panel(t, d=-1, v=0, add=None):
    return {"paneltype": t, "defence": d, "value": v, "addData": add}


class Builder:
    def __init__(self, number):
        self.n = number
        self.rng = random.Random(number * 7919 + 13)
        self.s = template()
        self.taken = set()      # cells a kind has claimed
        self.goals = []         # (type, kind, count)
        self.kinds = []

    # Cells ---------------------------------------------------------------------------------
    def stack(self, i):
        return self.s["panels"][i]["listinfo"]

    def add(self, i, t, d=-1, v=0, add=None, item=None, color=None):
        self.stack(i).append(panel(t, d, v, add))
        if item is not None:
            self.s["items"][i] = item
            self.s["colors"][i] = color if color is not None else ("None" if item == "None" else "Rnd")
        self.taken.add(i)

    def hole(self, i):
        self.s["panels"][i]["listinfo"] = [panel("Default_Empty")]
        self.s["items"][i] = "None"
        self.s["colors"][i] = "None"
        self.taken.add(i)

    def piece(self, i, item, color="Rnd"):
        self.s["items"][i] = item
        self.s["colors"][i] = color
        self.taken.add(i)

    def free(self, rows=range(9), cols=range(9)):
        return [x + 9 * y for y in rows for x in cols if x + 9 * y not in self.taken]

    def pick(self, count, rows=range(1, 9), cols=range(9)):
        cells = self.free(rows, cols)
        self.rng.shuffle(cells)
        return sorted(cells[:count])

    def block(self, w, h, rows=range(1, 8), cols=range(0, 8)):
        # The top-left cell of a free w x h block, or None.
        spots = [(x, y) for y in rows for x in cols if x + w <= 9 and y + h <= 9 and
                 all((x + a) + 9 * (y + b) not in self.taken for a in range(w) for b in range(h))]
        if not spots:
            return None
        return self.rng.choice(spots)

    def goal(self, t, kind, count):
        if len(self.goals) < 3 and all(g[1] != kind for g in self.goals):
            self.goals.append((t, kind, count))

    def spawn(self, key, cols=range(9)):
        self.s[key] = [x in cols for x in range(9)]

    def gravity(self, dirs):
        self.s["isUseGravity"] = True
        self.s["DropDirs"] = [list(dirs(i)) for i in range(81)]

    # Finishing -----------------------------------------------------------------------------
    def finish(self, spec):
        s = self.s
        ncol = spec.get("colors", 5)
        s["appearColor"] = [k < ncol for k in range(6)]
        for t, kind, count in self.goals:
            s["missionInfo"].append({"type": t, "kind": kind, "count": count})
            if MISSION_FLAG[t]:
                s[MISSION_FLAG[t]] = True
        s["missionType"] = self.goals[0][0] if self.goals else "OrderN"
        s["limit_Move"] = spec["moves"]
        stars = spec.get("stars", [2000, 4000, 6000])
        s["scoreStar1"], s["scoreStar2"], s["scoreStar3"] = stars
        return s


# Kinds: each lays itself out on the builder. `main` is true on the stage built around it. -------

def k_colors(b, main, a):
    cols = b.rng.sample(range(a.get("colors", 5)), 2 if main else 1)
    for c in cols:
        b.goal("OrderN", GOAL_OF_COLOR[c], a.get("count", 20 if main else 15))


def k_six(b, main, a):
    c = b.rng.randrange(6)
    b.goal("OrderN", GOAL_OF_COLOR[c], 18)


def special(item, goal):
    # The goal is the placed pieces, low on the board where the player's moves are.
    def f(b, main, a):
        cells = b.pick(3 if main else 2, rows=range(5, 9))
        for k, i in enumerate(cells):
            # Row and column lines take turns.
            kind = ("Line_X", "Line_Y")[k % 2] if item == "Line_X" else item
            b.piece(i, kind, "None" if kind == "Rainbow" else "Rnd")
        b.goal("OrderS", goal, a.get("count", len(cells)))
    return f


def k_butterfly(b, main, a):
    for i in b.pick(4 if main else 2):
        b.piece(i, "Butterfly")
    b.goal("OrderN", GOAL_OF_COLOR[b.rng.randrange(5)], 20 if main else 15)


PAIRS = {  # goal: the two pieces that make it when swapped together
    "Line_Line": ("Line_X", "Line_Y"), "Cross_Line": ("Line_C", "Line_X"), "Cross_Cross": ("Line_C", "Line_C"),
    "Bomb_Line": ("Bomb", "Line_Y"), "Bomb_Cross": ("Bomb", "Line_C"), "Bomb_Bomb": ("Bomb", "Bomb"),
    "Rainbow_Line": ("Rainbow", "Line_X"), "Rainbow_Cross": ("Rainbow", "Line_C"),
    "Rainbow_Bomb": ("Rainbow", "Bomb"), "Rainbow_Rainbow": ("Rainbow", "Rainbow"),
}


def k_pair(b, main, a):
    # Every piece but the pair is caged and the pieces round the pair have two colours of their
    # own, so the pair is the only move the board offers at first (the simple player takes a pair
    # only when no line move is left).
    kind = a["pair"]
    p, q = PAIRS[kind]
    x, y = a.get("at", (b.rng.randrange(2, 6), 0))
    i = x + 9 * y
    b.piece(i, p, "None" if p == "Rainbow" else "RED")
    b.piece(i + 1, q, "None" if q == "Rainbow" else "YELLOW")
    for c in b.free(rows=range(max(0, y - 2), min(9, y + 3)), cols=range(max(0, x - 2), min(9, x + 4))):
        b.s["colors"][c] = ("GREEN", "BLUE")[(c % 9 + c // 9) % 2]
    for c in b.free():
        if b.s["items"][c] == "Normal":
            b.add(c, "Ice_Cage", 1)
    b.goal("OrderS", kind, 1)
    if not a.get("alone"):
        b.goal("OrderN", GOAL_OF_COLOR[b.rng.randrange(5)], 12)


def layer(t, goal=None, defence=(1, 1), count=(8, 5), item="Normal", rows=range(4, 9)):
    def f(b, main, a):
        n = a.get("count", count[0] if main else count[1])
        for i in b.pick(n, rows=rows):
            d = b.rng.randint(*a.get("defence", defence))
            b.add(i, t, d, item=item if item != "Normal" else None)
        if goal:
            b.goal("OrderN" if goal not in ("Wafer",) else "Wafer", goal, 0)
    return f


def k_fixed(b, main, a):
    for i in b.pick(4 if main else 2, rows=range(3, 8), cols=range(1, 8)):
        b.add(i, "Fixed_Block", 1, item="None")
    b.goal("OrderN", GOAL_OF_COLOR[b.rng.randrange(5)], 20 if main else 12)


def k_cracker(b, main, a):
    for i in b.pick(4 if main else 3, rows=range(4, 9)):
        b.add(i, "Cracker", b.rng.choice([1, 2, 3, 4, 5, 7]), item="None")
    b.goal("OrderN", "Cracker", 0)


def k_jam(b, main, a):
    for i in b.pick(3 if main else 2, rows=range(4, 9)):
        b.add(i, "Jam", -1)
    # The goal counts the cells the jam spreads over.
    b.goal("Jam", "Jam", a.get("count", 24 if main else 14))


def k_wafer(b, main, a):
    x0 = b.rng.randrange(0, 4)
    for y in range(6 if main else 7, 9):
        for x in range(x0, x0 + 6):
            i = x + 9 * y
            if i not in b.taken:
                b.add(i, "Wafer_floor", 1)
    b.goal("Wafer", "Wafer", 0)


def k_stele(b, main, a):
    shapes = [(1, 2, 1), (2, 1, 2), (3, 2, 2), (4, 3, 2), (5, 2, 3)]  # type, width, height
    placed = 0
    for _ in range(2 if main else 1):
        t, w, h = b.rng.choice(shapes)
        spot = b.block(w, h, rows=range(3, 8))
        if not spot:
            continue
        x, y = spot
        anchor = x + 9 * y
        for dy in range(h):
            for dx in range(w):
                i = anchor + dx + 9 * dy
                b.add(i, "Stele", t, anchor)
                b.add(i, "Stele_Hide", b.rng.choice([1, 1, 2]))
        placed += 1
    if placed:
        b.goal("Stele", "Stele", placed)


def k_bulb(b, main, a):
    for i in b.pick(3 if main else 2, rows=range(2, 9)):
        b.add(i, "Bulb", 2, item="None")
    b.goal("OrderN", "Bulb", 0)


def k_ring(b, main, a):
    for i in b.pick(3 if main else 2, rows=range(2, 8)):
        b.add(i, "Ring", b.rng.choice([1, 2, 3, 4, 5]), item="None")
    b.goal("OrderN", GOAL_OF_COLOR[b.rng.randrange(5)], 18)


def k_magic(b, main, a):
    for i in b.pick(5 if main else 3):
        b.add(i, "MagicColor", 1)
    b.goal("OrderN", GOAL_OF_COLOR[b.rng.randrange(5)], 20)


def k_stree(b, main, a):
    for i in b.pick(3 if main else 2, rows=range(3, 9)):
        b.add(i, "S_Tree", b.rng.randint(2, 3), item="None")
    b.s["S_Tree_SettingType"] = a.get("row", "Basic")
    b.goal("OrderN", "S_Tree", 0)


def quad(names, defence):
    def f(b, main, a):
        spot = b.block(2, 2, rows=range(2, 7), cols=range(1, 7))
        if not spot:
            return
        x, y = spot
        i = x + 9 * y
        for cell, name in zip([i, i + 1, i + 9, i + 10], names):
            b.add(cell, name, a.get("defence", defence), item="None")
        if names[0] == "JewelTree_A":
            b.s["JewelTreeItem"] = a.get("items", ["Bomb", "Line_X", "Line_Y", "Rainbow"])
            b.s["JewelTreeItemColor"] = ["None" if t == "Rainbow" else "Rnd" for t in b.s["JewelTreeItem"]]
        b.goal("OrderN", GOAL_OF_COLOR[b.rng.randrange(5)], 20)
    return f


def k_icecream(b, main, a):
    x = b.rng.randrange(1, 8)
    b.add(x + 72, "IceCream_Creator", 1, item="None")
    for i in [x + 71, x + 73, x + 63]:
        if i not in b.taken and 0 <= i < 81:
            b.add(i, "IceCream_Block", 1, item="None")
    b.s["IceCream_Interval"] = 3
    b.s["IceCreamCreator_Interval"] = 4
    b.goal("IceCream", "IceCream", 0)


def k_conveyor(b, main, a):
    y = b.rng.choice([3, 4, 5])
    cells = [x + 9 * y for x in range(9)]
    if any(c in b.taken for c in cells):
        return
    for x in range(9):
        t = "Start" if x == 0 else "End" if x == 8 else "Mid"
        info = {"Type": t, "Dir_In": "Left", "Dir_Out": "Right", "WaropIndex": 9 * y}
        b.add(9 * y + x, "ConveyerBelt", 0, add=json.dumps(info, separators=(",", ":")))
    b.goal("OrderN", GOAL_OF_COLOR[b.rng.randrange(5)], 20)


def k_holes(b, main, a):
    shape = b.rng.choice(["corners", "middle", "sides"])
    if shape == "corners":
        cells = [0, 8, 72, 80, 1, 7, 9, 17]
    elif shape == "middle":
        cells = [39, 40, 41]
    else:
        cells = [36, 44, 27, 35]
    for c in cells:
        if c not in b.taken:
            b.hole(c)
    b.goal("OrderN", GOAL_OF_COLOR[b.rng.randrange(5)], 20)


def k_warp(b, main, a):
    # A row of holes crossed by warps, pieces coming from creators on the top row.
    y = b.rng.choice([3, 4, 5])
    if any(x + 9 * y in b.taken or x + 9 * (y - 1) in b.taken or x + 9 * (y + 1) in b.taken for x in range(9)):
        return
    b.gravity(lambda i: ["U"])
    pair = 1
    for x in range(9):
        b.hole(x + 9 * y)
        if x % 2 == 0:
            b.add(x + 9 * (y - 1), "Warp_In", 1, pair)
            b.add(x + 9 * (y + 1), "Warp_Out", 1, pair)
            pair += 2
        else:
            # No warp over this column: its lower part is fed from creators under the holes.
            b.s["panels"][x + 9 * (y + 1)]["listinfo"] = [panel("Creator_Empty", 1)]
            b.s["items"][x + 9 * (y + 1)] = "None"
            b.s["colors"][x + 9 * (y + 1)] = "None"
            b.taken.add(x + 9 * (y + 1))
    b.goal("OrderN", GOAL_OF_COLOR[b.rng.randrange(5)], 20)


def k_creator(b, main, a):
    # The top row is shut except a few creators.
    b.gravity(lambda i: ["U"])
    for x in range(9):
        i = x
        if i in b.taken:
            continue
        if x in (1, 4, 7):
            b.s["panels"][i]["listinfo"] = [panel("Creator_Empty", 1)]
            b.s["items"][i] = "None"
            b.s["colors"][i] = "None"
            b.taken.add(i)
    b.goal("OrderN", GOAL_OF_COLOR[b.rng.randrange(5)], 20)


def gravity_kind(d):
    def f(b, main, a):
        if d == "List":
            b.gravity(lambda i: ["U", "List"] if i // 9 == 8 else ["U"])
        else:
            b.gravity(lambda i: [d])
        b.goal("OrderN", GOAL_OF_COLOR[b.rng.randrange(5)], 20)
    return f


def spawner(item, key, prefix, goal=None, mn=1, mx=3, interval=3):
    def f(b, main, a):
        for i in b.pick(3 if main else 2, rows=range(1, 7)):
            b.piece(i, item, "None" if item in ("Donut", "Spiral") else "Rnd")
        b.spawn(key)
        b.s[prefix + "_MinExist"] = mn
        b.s[prefix + "_MaxExist"] = mx
        b.s[prefix + "_Interval"] = interval
        b.s[prefix + "_SpawnCnt"] = 1
        if goal:
            b.goal(goal[0], goal[1], a.get("count", 6 if main else 4) if goal[1] != "TimeBomb" else 0)
        if item == "TimeBomb":
            b.s["TimeBomb_FirstCount"] = a.get("first", 22)
        if item == "Mystery":
            b.s["Mystery_SettingType"] = a.get("row", "Mystery_Basic")
        if not goal:
            b.goal("OrderN", GOAL_OF_COLOR[b.rng.randrange(5)], 18)
    return f


def k_zerevozu(b, main, a):
    for i in b.pick(2 if main else 1, rows=range(2, 8)):
        b.piece(i, "ZerevOzu", b.rng.choice(COLORS[:4]))
    b.goal("OrderN", GOAL_OF_COLOR[b.rng.randrange(5)], 25)


def k_ghost(b, main, a):
    for i in b.pick(4 if main else 2):
        b.piece(i, "Ghost", "None")
    b.goal("OrderN", GOAL_OF_COLOR[b.rng.randrange(5)], 20)


def k_key(b, main, a):
    for i in b.pick(3 if main else 2, rows=range(6, 9)):
        b.add(i, "Bottle_Cage", 1)
    for i in b.pick(2, rows=range(1, 5)):
        b.piece(i, "Key")
    b.spawn("KeySpawnLine")
    b.s.update(Key_MinExist=1, Key_MaxExist=2, Key_Interval=3, Key_SpawnCnt=1)
    b.goal("OrderN", "Bottle", 0)


FOODS = [("Misson_Food1", "StrawberryCake"), ("Misson_Food2", "ChocolatePiece"), ("Misson_Food3", "MintCake"),
         ("Misson_Food4", "Parfait")]


def k_food(b, main, a):
    if any(72 + x in b.taken for x in range(9)):
        return
    which = a.get("foods", [b.rng.randrange(4)])
    for x in range(9):
        b.add(72 + x, "FoodArrive", 0)
    for k, f in enumerate(which):
        i = b.pick(1, rows=range(2, 5), cols=range(2, 7))
        if i:
            b.piece(i[0], FOODS[f][0], "None")
        b.goal("Food", FOODS[f][1], a.get("count", 2 if main else 2))
    cre = a.get("creator", "Creator_Food")
    for x in b.rng.sample([1, 3, 5, 7], 2):
        if x not in b.taken:
            b.add(x, cre, 0)
    b.spawn("foodSpawnLine")
    b.s.update(food_MaxExist=2, food_Interval=2, food_SpawnCnt=1)
    if "Sprial" in cre:
        b.s.update(Spiral_MinExist=0, Spiral_MaxExist=2, Spiral_Interval=4, Spiral_SpawnCnt=1)
    if "TimeBomb" in cre:
        b.s.update(TimeBomb_MinExist=0, TimeBomb_MaxExist=1, TimeBomb_Interval=6, TimeBomb_SpawnCnt=1,
                   TimeBomb_FirstCount=20)
    if "Key" in cre:
        b.s.update(Key_MinExist=0, Key_MaxExist=1, Key_Interval=4, Key_SpawnCnt=1)
        for i in b.pick(2, rows=range(5, 8)):
            b.add(i, "Bottle_Cage", 1)
        b.goal("OrderN", "Bottle", 0)


def k_creator_piece(cre):
    # Creators of spirals, time bombs or keys on the top row.
    def f(b, main, a):
        for x in b.rng.sample([0, 2, 4, 6, 8], 2):
            if x not in b.taken:
                b.add(x, cre, 0)
        if "Sprial" in cre:
            b.s.update(Spiral_MinExist=1, Spiral_MaxExist=3, Spiral_Interval=3, Spiral_SpawnCnt=1)
            b.goal("OrderN", "Spiral", 5)
        if "TimeBomb" in cre:
            b.s.update(TimeBomb_MinExist=1, TimeBomb_MaxExist=2, TimeBomb_Interval=5, TimeBomb_SpawnCnt=1,
                       TimeBomb_FirstCount=20)
            b.goal("OrderN", GOAL_OF_COLOR[b.rng.randrange(5)], 18)
        if "Key" in cre:
            b.s.update(Key_MinExist=1, Key_MaxExist=2, Key_Interval=3, Key_SpawnCnt=1)
            for i in b.pick(2, rows=range(6, 9)):
                b.add(i, "Bottle_Cage", 1)
            b.goal("OrderN", "Bottle", 0)
    return f


def k_bear(b, main, a):
    if any(x in b.taken for x in (1, 4, 7)):
        return
    b.gravity(lambda i: ["D"])
    for x in (1, 4, 7):
        b.add(x, "JellyBearStart", 1)
    for i in b.pick(2, rows=range(2, 6)):
        b.piece(i, "JellyBear")
    b.s.update(Bear_MaxExist=3, Bear_Interval=3, Bear_SpawnCount=1)
    b.goal("Bear", "Bear", a.get("count", 4 if main else 3))


KINDS = {
    "colors": k_colors, "six": k_six,
    "line": special("Line_X", "Line"), "cross": special("Line_C", "Cross"),
    "bomb": special("Bomb", "Bomb"), "rainbow": special("Rainbow", "Rainbow"), "butterfly": k_butterfly,
    "pair": k_pair,
    "bread": layer("Bread_Block", "Bread", (1, 2), (5, 3), item="None"),
    "ice": layer("Ice_Cage", "IceCage", (1, 1), (6, 4)),
    "lolly": layer("Lolly_Cage", "LollyCage", (1, 1), (5, 3)),
    "fixed": k_fixed, "cracker": k_cracker, "jam": k_jam, "wafer": k_wafer, "stele": k_stele, "bulb": k_bulb,
    "ring": k_ring, "magic": k_magic, "stree": k_stree,
    "jewel": quad(["JewelTree_A", "JewelTree_B", "JewelTree_C", "JewelTree_D"], 2),
    "cake": quad(["Cake_A", "Cake_B", "Cake_C", "Cake_D"], 3),
    "icecream": k_icecream, "conveyor": k_conveyor, "holes": k_holes, "warp": k_warp, "creator": k_creator,
    "down": gravity_kind("D"), "left": gravity_kind("L"), "right": gravity_kind("R"), "list": gravity_kind("List"),
    "donut": spawner("Donut", "DonutSpawnLine", "Donut", ("OrderN", "Donut")),
    "spiral": spawner("Spiral", "SpiralSpawnLine", "Spiral", ("OrderN", "Spiral")),
    "timebomb": spawner("TimeBomb", "TimeBombSpawnLine", "TimeBomb", ("OrderS", "TimeBomb"), 1, 2, 5),
    "mystery": spawner("Mystery", "MysterySpawnLine", "Mystery", None, 1, 3, 3),
    "chameleon": spawner("Chameleon", "ChameleonSpawnLine", "Chameleon", None, 1, 3, 3),
    "zerevozu": k_zerevozu, "ghost": k_ghost, "key": k_key, "food": k_food, "bear": k_bear,
    "cre_spiral": k_creator_piece("Creator_Sprial"), "cre_timebomb": k_creator_piece("Creator_TimeBomb"),
    "cre_key": k_creator_piece("Creator_Key"),
    "cre_spiral_timebomb": k_creator_piece("Creator_Sprial_TimeBomb"),
    "cre_key_timebomb": k_creator_piece("Creator_Key_TimeBomb"),
}

# Kinds that lay out whole rows or the gravity come first, so the smaller ones fit round them.
ORDER = ["food", "bear", "warp", "creator", "down", "left", "right", "list", "conveyor", "wafer", "holes"]


def build(number, spec):
    b = Builder(number)
    kinds = spec["kinds"]
    ordered = sorted(kinds, key=lambda k: (0, ORDER.index(k[0])) if k[0] in ORDER else (1, kinds.index(k)))
    for k in ordered:
        name, args = k[0], (k[1] if len(k) > 1 else {})
        args = dict(args)
        args.setdefault("colors", spec.get("colors", 5))
        KINDS[name](b, k is kinds[0], args)
    if not b.goals:
        b.goal("OrderN", GOAL_OF_COLOR[b.rng.randrange(spec.get("colors", 5))], 20)
    return b.finish(spec)


def write(stage, path):
    text = json.dumps(stage, indent="\t", separators=(",", ":"), ensure_ascii=False)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\ufeff" + text)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "Assets/Data/Stage/A"))
    ap.add_argument("--only", help="N or N-M: write only these stages of the plan")
    o = ap.parse_args()
    lo, hi = 1, 10 ** 6
    if o.only:
        parts = o.only.split("-")
        lo, hi = int(parts[0]), int(parts[-1])
    os.makedirs(o.out, exist_ok=True)
    count = 0
    for number, spec in sorted(plan.stages().items()):
        if lo <= number <= hi:
            write(build(number, spec), os.path.join(o.out, f"{number}.txt"))
            count += 1
    print(f"wrote {count} stages into {o.out}")


if __name__ == "__main__":
    main()
