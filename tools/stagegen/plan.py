"""The map's plan: which kinds each stage is built from, in the order that teaches them.

Stages 1 to 22 are hand-made and not in the plan, except the reworked 3 and 5. From 23 on, each new
kind is brought first on a stage built around it, then mixed with the kinds met before it; the
last part of the map mixes two or three kinds a stage, with six colours now and then. The move
limit and star scores of each stage are read from tuning.json (written by tune.py).
"""

import json
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))

# The kinds in the order the map brings them; each entry is (kind, arguments).
INTRODUCED = [
    ("colors", {}), ("line", {}), ("cross", {}), ("bomb", {}), ("rainbow", {}), ("butterfly", {}),
    ("ice", {}), ("lolly", {}), ("bread", {}), ("fixed", {}), ("wafer", {}), ("pair", {"pair": "Line_Line"}),
    ("cracker", {}), ("holes", {}), ("creator", {}), ("conveyor", {}), ("pair", {"pair": "Bomb_Bomb"}),
    ("jewel", {}), ("cake", {}), ("stree", {"row": "Basic"}), ("magic", {}), ("ring", {}),
    ("pair", {"pair": "Cross_Line"}), ("bulb", {}), ("stele", {}), ("donut", {}), ("spiral", {}),
    ("pair", {"pair": "Bomb_Line"}), ("chameleon", {}), ("mystery", {"row": "Mystery_Basic"}),
    ("stree", {"row": "Easy"}), ("ghost", {}), ("zerevozu", {}), ("pair", {"pair": "Rainbow_Line"}),
    ("timebomb", {}), ("key", {}), ("mystery", {"row": "Mystery_Easy"}), ("icecream", {}), ("jam", {}),
    ("pair", {"pair": "Cross_Cross"}), ("food", {"foods": [0]}), ("bear", {}), ("down", {}),
    ("mystery", {"row": "Mystery_Normal"}), ("left", {}), ("right", {}), ("pair", {"pair": "Bomb_Cross"}),
    ("list", {}), ("warp", {}), ("stree", {"row": "Normal"}), ("six", {}), ("food", {"foods": [1]}),
    ("cre_spiral", {}), ("mystery", {"row": "Mystery_Hard"}), ("cre_timebomb", {}),
    ("pair", {"pair": "Rainbow_Cross"}), ("cre_key", {}), ("food", {"foods": [2]}),
    ("mystery", {"row": "Mystery_Candy"}), ("food", {"foods": [3], "creator": "Creator_Food_Sprial"}),
    ("stree", {"row": "Hard"}), ("pair", {"pair": "Rainbow_Bomb"}),
    ("food", {"foods": [0], "creator": "Creator_Food_TimeBomb"}), ("mystery", {"row": "Mystery_Special"}),
    ("cre_spiral_timebomb", {}), ("food", {"foods": [1], "creator": "Creator_Key_Food"}),
    ("pair", {"pair": "Rainbow_Rainbow"}), ("mystery", {"row": "Mystery_Icecream"}), ("cre_key_timebomb", {}),
    ("stree", {"row": "Last_Test"}), ("mystery", {"row": "Mystery_IceCreamCreator"}),
    ("mystery", {"row": "Mystery_Bear"}), ("mystery", {"row": "Mystery_Empty"}),
]

# At most one of these on a stage: each lays out the gravity, the top row or the bottom row.
EXCLUSIVE = {"bear", "warp", "creator", "down", "left", "right", "list", "food", "cre_spiral", "cre_timebomb",
             "cre_key", "cre_spiral_timebomb", "cre_key_timebomb"}
# Kinds that are a stage of their own and never mixed in.
ALONE = {"pair"}
# Every sixth stage has six colours.
SIX_EVERY = 6


def tuning():
    path = os.path.join(HERE, "tuning.json")
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        return {int(k): v for k, v in json.load(f).items()}


def mix(rng, main, met, size):
    kinds = [main]
    names = {main[0]}
    pool = [k for k in met if k[0] not in ALONE]
    rng.shuffle(pool)
    for k in pool:
        if len(kinds) >= size:
            break
        if k[0] in names or (k[0] in EXCLUSIVE and names & EXCLUSIVE):
            continue
        kinds.append(k)
        names.add(k[0])
    return kinds


def stages():
    rng = random.Random(2026)
    plan = {}
    n = 23
    met = []
    for kind in INTRODUCED:
        fresh = all(k[0] != kind[0] for k in met)
        plan[n] = {"kinds": [kind]}
        n += 1
        met.append(kind)
        # A kind met for the first time comes back at once mixed with what came before.
        if fresh and kind[0] not in ALONE and len(met) > 1:
            plan[n] = {"kinds": mix(rng, kind, met[:-1], 2)}
            n += 1
            plan[n] = {"kinds": mix(rng, kind, met[:-1], 3)}
            n += 1
        elif kind[0] not in ALONE and len(met) > 1:
            plan[n] = {"kinds": mix(rng, kind, met[:-1], 2)}
            n += 1
    while n <= 300:
        main = rng.choice([k for k in met if k[0] not in ALONE])
        plan[n] = {"kinds": mix(rng, main, met, 3 if n % 3 else 4)}
        n += 1
    for number, spec in plan.items():
        if number % SIX_EVERY == 0 and not any(k[0] == "six" for k in spec["kinds"]):
            spec["colors"] = 6
        if any(k[0] == "six" for k in spec["kinds"]):
            spec["colors"] = 6
    # The reworked early stages.
    plan[3] = {"kinds": [("food", {"foods": [0]})]}
    plan[5] = {"kinds": [("pair", {"pair": "Bomb_Bomb", "at": (4, 4), "alone": True})]}
    tuned = tuning()
    for number, spec in plan.items():
        t = tuned.get(number, {})
        if "keep" in t:
            spec["kinds"] = spec["kinds"][:t["keep"]]
        spec["moves"] = t.get("moves", 20 + 4 * len(spec["kinds"]))
        spec["stars"] = t.get("stars", [2000, 4000, 6000])
    return {k: v for k, v in plan.items() if k <= 300}
