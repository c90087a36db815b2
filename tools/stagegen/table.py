#!/usr/bin/env python3
"""Writes content/stages.md: the map's stages with what each brings, its goals and its rating.

    tools/stagegen/table.py [--build build/default] [--plays 200] [--jobs N] [--check]

The rating is `brillora-sim --rate 1-300 --plays 200` over the built resources (the committed stage
files, packed by the build). --check rates afresh and compares with the table instead of writing.
"""

import argparse
import json
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "content/stages.md")
STAGES = 300

PIECES = {"Butterfly": "butterfly", "Line_X": "line", "Line_Y": "line", "Line_C": "cross", "Bomb": "bomb",
          "Rainbow": "rainbow", "Donut": "donut", "Spiral": "spiral", "JellyBear": "jelly bear",
          "TimeBomb": "time bomb", "Mystery": "mystery", "Chameleon": "chameleon", "ZerevOzu": "ZerevOzu",
          "Ghost": "ghost", "Key": "key", "Misson_Food1": "strawberry cake", "Misson_Food2": "chocolate piece",
          "Misson_Food3": "mint cake", "Misson_Food4": "parfait"}
PANELS = {"Default_Empty": "holes", "Creator_Empty": "creators", "Bulb": "bulb", "Stele": "stele",
          "Stele_Hide": "stele cover", "Wafer_floor": "wafer", "Jam": "jam", "JewelTree_A": "jewel tree",
          "Ring": "ring", "MagicColor": "magic colour", "S_Tree": "tree", "Cracker": "cracker", "Cake_A": "cake",
          "ConveyerBelt": "conveyor", "IceCream_Block": "ice cream", "IceCream_Creator": "ice-cream creator",
          "Bread_Block": "bread", "Fixed_Block": "fixed block", "Lolly_Cage": "lolly cage", "Ice_Cage": "ice cage",
          "Bottle_Cage": "bottle cage", "Creator_Food": "food creator", "Creator_Sprial": "spiral creator",
          "Creator_TimeBomb": "time-bomb creator", "Creator_Food_Sprial": "food-or-spiral creator",
          "Creator_Food_TimeBomb": "food-or-time-bomb creator",
          "Creator_Sprial_TimeBomb": "spiral-or-time-bomb creator", "Creator_Key": "key creator",
          "Creator_Key_Food": "key-or-food creator", "Creator_Key_TimeBomb": "key-or-time-bomb creator",
          "Warp_In": "warps", "FoodArrive": "food arrival", "JellyBearStart": "bear start"}
SPAWNS = {"foodSpawnLine": "food spawn line", "SpiralSpawnLine": "spiral spawn line",
          "DonutSpawnLine": "donut spawn line", "TimeBombSpawnLine": "time-bomb spawn line",
          "MysterySpawnLine": "mystery spawn line", "ChameleonSpawnLine": "chameleon spawn line",
          "KeySpawnLine": "key spawn line"}
PAIR_GOALS = {"Line_Line", "Cross_Line", "Cross_Cross", "Bomb_Line", "Bomb_Cross", "Bomb_Bomb", "Rainbow_Line",
              "Rainbow_Cross", "Rainbow_Bomb", "Rainbow_Rainbow"}
# Goals whose count the game takes from the layout, shown as "all".
FROM_LAYOUT = {"Bread", "LollyCage", "IceCage", "Bulb", "Cracker", "Bottle", "S_Tree", "Wafer", "IceCream"}


def load(n):
    with open(os.path.join(ROOT, f"Assets/Data/Stage/A/{n}.txt"), encoding="utf-8-sig") as f:
        return json.load(f)


def features(s):
    f = []
    for item in s["items"]:
        if item in PIECES:
            f.append(PIECES[item])
    for p in s["panels"]:
        for d in p["listinfo"]:
            if d["paneltype"] in PANELS:
                f.append(PANELS[d["paneltype"]])
    for key, name in SPAWNS.items():
        if any(s[key]):
            f.append(name)
    if s["isUseGravity"]:
        dirs = {d for cell in s["DropDirs"] for d in cell}
        for d, name in (("D", "gravity up"), ("L", "gravity from the left"), ("R", "gravity from the right"),
                        ("List", "drop-start marks")):
            if d in dirs:
                f.append(name)
    if "Mystery" in s["items"] or any(s["MysterySpawnLine"]):
        f.append("mystery row " + s["Mystery_SettingType"].replace("Mystery_", ""))
    if any(d["paneltype"] == "S_Tree" for p in s["panels"] for d in p["listinfo"]):
        f.append("tree row " + s["S_Tree_SettingType"])
    if all(s["appearColor"]):
        f.append("six colours")
    for m in s["missionInfo"]:
        f.append("goal " + m["kind"])
    return list(dict.fromkeys(f))


def goals(s):
    out = []
    for m in s["missionInfo"]:
        count = "all" if m["kind"] in FROM_LAYOUT or (m["kind"] == "TimeBomb" and m["count"] == 0) else m["count"]
        out.append(f"{m['kind']} {count}")
    return ", ".join(out)


def rate(build, plays, jobs):
    sim = os.path.join(build, "tools/brillora-sim/brillora-sim")
    args = [sim, "--rate", f"1-{STAGES}", "--plays", str(plays)] + (["--jobs", str(jobs)] if jobs else [])
    r = subprocess.run(args, capture_output=True, text=True)
    lines = [json.loads(l) for l in r.stdout.splitlines() if l.startswith("{")]
    return {l["stage"]: l for l in lines if "stage" in l}, lines[-1], r.returncode


def gold_stages():
    out = set()
    with open(os.path.join(ROOT, "content/tables/2_goldbox.txt")) as f:
        for line in f:
            if line.strip():
                out.add(int(line.split("|")[1]))
    return out


def row(n, s, r, brings, gold):
    notes = []
    if any(m["kind"] in PAIR_GOALS for m in s["missionInfo"]):
        notes.append("pair goal: the simple player swaps a pair only when no line move is left, so every "
                     "other piece starts caged")
    cr = r["clear_rate"]
    if n <= 10 and cr < 0.85 or n > 10 and not 0.2 <= cr <= 0.95:
        notes.append("hand-made stage kept as it was; rated off the band" if n <= 22 else "rated off the band")
    if n in gold:
        notes.append("gold box")
    fmt = lambda v: "-" if v is None else str(v)  # noqa: E731
    left = r["goals_left"]
    open_ = ", ".join(f"{k} {v}" for k, v in left.items()) if left else "-"
    return (f"| {n} | {', '.join(brings) or '-'} | {goals(s)} | {s['limit_Move']} | {cr:.3f} | "
            f"{fmt(r['moves_left'])} | {fmt(r['score_p25'])} / {fmt(r['score_p50'])} / {fmt(r['score_p90'])} | "
            f"{s['scoreStar1']} / {s['scoreStar2']} / {s['scoreStar3']} | {open_} | {r['errors']} | "
            f"{'; '.join(notes)} |")


HEAD = """# The map's stages

Regenerate with `python3 tools/stagegen/table.py` after building (it rates every stage with
`brillora-sim --rate 1-300 --plays 200`, a few minutes on eight cores); `--check` rates afresh and
says whether this table still matches. Stage files: `Assets/Data/Stage/A/N.txt`; stages 23 to 300 and
the reworked 3 and 5 are laid out by `tools/stagegen/stagegen.py` from `tools/stagegen/plan.py`,
their move limits and star scores set by `tools/stagegen/tune.py`.

Columns: the kinds a stage brings first on the map (pieces, layer objects, spawn lines, gravity,
weight-table rows, goals); its goals ("all": the count comes from the layout); the move limit; then
the rating of 200 plays by the simple player (seeds 1 to 200): clear rate, median moves left on a
clear, score at the 25th / 50th / 90th percentile of clears, the star scores of the file (one star at
most the 25th percentile, three stars reached by a quarter of clears), the goals most often left open
on a fail (with how many fails left each), plays that ended in an error, and notes.

"""


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build/default"))
    ap.add_argument("--plays", type=int, default=200)
    ap.add_argument("--jobs", type=int, default=0)
    ap.add_argument("--check", action="store_true")
    o = ap.parse_args()
    ratings, summary, status = rate(o.build, o.plays, o.jobs)
    if len(ratings) != STAGES:
        sys.exit(f"table.py: the rating gave {len(ratings)} stage lines, not {STAGES}")
    gold = gold_stages()
    seen = set()
    rows = []
    for n in range(1, STAGES + 1):
        s = load(n)
        brings = [f for f in features(s) if f not in seen]
        seen.update(brings)
        rows.append(row(n, s, ratings[n], brings, gold))
    text = HEAD + ("| stage | brings first | goals | moves | clear | moves left | score p25 / p50 / p90 | "
                   "stars 1 / 2 / 3 | open on fails | errors | note |\n"
                   "|---|---|---|---|---|---|---|---|---|---|---|\n") + "\n".join(rows) + "\n\n" + (
        f"All {summary['stages']} stages, {summary['plays']} plays: clear rate {summary['clear_rate']:.3f}, "
        f"{summary['errors']} errors.\n")
    if o.check:
        with open(OUT) as f:
            old = f.read()
        if old != text:
            old_rows = [l for l in old.splitlines() if l.startswith("| ")]
            new_rows = [l for l in text.splitlines() if l.startswith("| ")]
            for a, b in zip(old_rows, new_rows):
                if a != b:
                    print(f"table:  {a}\nrating: {b}")
            sys.exit("table.py: content/stages.md does not match a fresh rating")
        print("content/stages.md matches a fresh rating")
        return
    with open(OUT, "w") as f:
        f.write(text)
    print(f"wrote {OUT}" + ("" if status == 0 else " (some plays ended in an error)"))


if __name__ == "__main__":
    main()
