#!/usr/bin/env python3
"""Sets each planned stage's move limit and star scores from plays of the headless player.

    tools/stagegen/tune.py --build build/default [--plays 40] [--final 200] [--jobs 8] [--only N-M]

1. Probe: every stage is laid out with a generous move limit and played --plays times; the moves
   each clear took give, for any limit, the share of plays it would clear.
2. The limit is the smallest that reaches the stage's target clear rate (target() below: easy on the
   stage that brings a kind, harder on the whole along the map, an easier stage after each run).
3. Final: the stages with their limits are played --final times; the star scores are taken from
   the clears' scores (one star at most the 25th percentile, three stars reached by a quarter).
tuning.json keeps the result; stagegen.py reads it.
"""

import argparse
import concurrent.futures as cf
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
import plan  # noqa: E402
import stagegen  # noqa: E402

PROBE_MOVES = 70


def target(number, first):
    if number <= 10:
        return 0.93
    base = 0.86 - 0.36 * (number - 23) / 277.0
    p = number % 8
    t = base + 0.06 - 0.02 * p
    if first:
        t += 0.08
    return max(0.32, min(0.92, t))


def firsts(stages):
    seen, out = set(), set()
    for n in sorted(stages):
        for k in stages[n]["kinds"]:
            key = (k[0], json.dumps(k[1] if len(k) > 1 else {}, sort_keys=True))
            if key not in seen:
                seen.add(key)
                if k is stages[n]["kinds"][0]:
                    out.add(n)
    return out


def band(number):
    # What the rating must land in, with room for the sampling of the table's own run.
    return (0.88, 1.0) if number <= 10 else (0.26, 0.92)


def limit_for(lines, t, cap):
    need = sorted(l["moves"] for l in lines if l["result"] == "clear")
    want = int(t * len(lines) + 0.999)
    return max(5, need[want - 1] if 0 < want <= len(need) else cap)


def stars_of(lines):
    scores = sorted(l["score"] for l in lines if l["result"] == "clear")
    if not scores:
        return [2000, 4000, 6000]

    def pct(p):
        return scores[max(0, min(len(scores) - 1, int(p * len(scores) + 0.999) - 1))]
    # One star at most the 25th percentile of clears, three stars reached by a quarter of them.
    s1 = pct(0.25) // 100 * 100
    s3 = pct(0.75) // 100 * 100
    s2 = (s1 + s3) // 200 * 100
    return [s1, max(s2, s1), max(s3, s2)]


def report(n, lines, what):
    clears = sum(l["result"] == "clear" for l in lines)
    errors = [l for l in lines if l["result"] == "error"]
    print(f"stage {n}: {what}: {clears}/{len(lines)} clear" +
          (f", {len(errors)} errors, e.g. {errors[0].get('reason')}" if errors else ""), file=sys.stderr)


def lay_out(stages, moves, folder):
    for n, spec in stages.items():
        spec = dict(spec)
        if n in moves:
            spec["moves"] = moves[n]
        stagegen.write(stagegen.build(n, spec), os.path.join(folder, f"{n}.txt"))


def pack(build, src, res):
    if os.path.exists(res):
        shutil.rmtree(res)
    shutil.copytree(os.path.join(build, "res"), res)
    pack_tool = os.path.join(build, "tools/brillora-pack/brillora-pack")
    subprocess.run([pack_tool, "--settings", os.path.join(ROOT, "content/settings.json"), "tree", src, res],
                   check=True, stdout=subprocess.DEVNULL)


def play(build, res, n, plays):
    sim = os.path.join(build, "tools/brillora-sim/brillora-sim")
    r = subprocess.run([sim, "--stage", str(n), "--plays", str(plays), "--resources", res],
                       capture_output=True, text=True)
    return n, [json.loads(line) for line in r.stdout.splitlines() if line.startswith("{")]


def play_all(build, res, numbers, plays, jobs):
    out = {}
    with cf.ThreadPoolExecutor(jobs) as ex:
        for n, lines in ex.map(lambda n: play(build, res, n, plays), numbers):
            out[n] = lines
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build/default"))
    ap.add_argument("--plays", type=int, default=40)
    ap.add_argument("--final", type=int, default=200)
    ap.add_argument("--jobs", type=int, default=8)
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--only")
    ap.add_argument("--hand-stars", action="store_true", help="also set the star scores of stages 1 to 22")
    ap.add_argument("--stars-only", action="store_true",
                    help="keep every move limit; set only the star scores of all stages from --final plays")
    o = ap.parse_args()
    stages = plan.stages()
    if o.only:
        a, _, b = o.only.partition("-")
        keep = range(int(a), int(b or a) + 1)
        chosen = {n: s for n, s in stages.items() if n in keep}
    else:
        chosen = stages
    first = firsts(stages)
    tuned = plan.tuning()
    if o.stars_only:
        # The built resources are the committed files: rate them and set the stars alone.
        rated = play_all(o.build, os.path.join(o.build, "res"), range(1, 301), o.final, o.jobs)
        for n, lines in rated.items():
            path = os.path.join(ROOT, f"Assets/Data/Stage/A/{n}.txt")
            with open(path, encoding="utf-8-sig") as f:
                record = json.load(f)
            record["scoreStar1"], record["scoreStar2"], record["scoreStar3"] = stars_of(lines)
            stagegen.write(record, path)
            if n in tuned:
                tuned[n]["stars"] = stars_of(lines)
                tuned[n]["rate"] = round(sum(l["result"] == "clear" for l in lines) / max(1, len(lines)), 3)
            report(n, lines, "stars " + str(stars_of(lines)))
        with open(os.path.join(HERE, "tuning.json"), "w") as f:
            json.dump({str(k): tuned[k] for k in sorted(tuned)}, f, indent=1, sort_keys=False)
            f.write("\n")
        return
    work = tempfile.mkdtemp(prefix="stagegen-")
    src, res = os.path.join(work, "src"), os.path.join(work, "res")
    shutil.copytree(os.path.join(ROOT, "Assets/Data/Stage/A"), src)

    lay_out(chosen, {n: PROBE_MOVES for n in chosen}, src)
    pack(o.build, src, res)
    probe = play_all(o.build, res, sorted(chosen), o.plays, o.jobs)
    moves = {}
    for n, lines in probe.items():
        moves[n] = limit_for(lines, target(n, n in first), PROBE_MOVES)
        report(n, lines, "probe")

    # Rate at the final count; a stage off its band is moved towards it and rated again.
    pending = sorted(chosen)
    for round_ in range(o.rounds):
        if not pending:
            break
        lay_out({n: chosen[n] for n in pending}, moves, src)
        pack(o.build, src, res)
        final = play_all(o.build, res, pending, o.final, o.jobs)
        again = []
        for n, lines in final.items():
            rate = sum(l["result"] == "clear" for l in lines) / max(1, len(lines))
            lo, hi = band(n)
            last = round_ == o.rounds - 1
            if rate > hi and not last:
                # Fewer moves: the clears' own move counts tell exactly what a lower limit clears.
                moves[n] = max(5, min(moves[n] - 1, limit_for(lines, target(n, n in first), moves[n])))
                again.append(n)
            elif rate < lo and not last:
                if moves[n] >= PROBE_MOVES and len(chosen[n]["kinds"]) > 1:
                    # Too much on one stage: its last kind goes.
                    keep = len(chosen[n]["kinds"]) - 1
                    chosen[n] = dict(chosen[n], kinds=chosen[n]["kinds"][:keep])
                    tuned.setdefault(n, {})["keep"] = keep
                else:
                    moves[n] = min(PROBE_MOVES, moves[n] + max(2, moves[n] // 5))
                again.append(n)
            else:
                keep = tuned.get(n, {}).get("keep")
                tuned[n] = {"moves": moves[n], "stars": stars_of(lines), "rate": round(rate, 3)}
                if keep:
                    tuned[n]["keep"] = keep
            report(n, lines, f"round {round_ + 1}, {moves[n]} moves")
        pending = again
    if o.hand_stars:
        # The hand-made stages keep their layout and moves; only their star scores follow the rating.
        hand = [n for n in range(1, 23) if n not in stages]
        rated = play_all(o.build, res, hand, o.final, o.jobs)
        for n, lines in rated.items():
            path = os.path.join(ROOT, f"Assets/Data/Stage/A/{n}.txt")
            with open(path, encoding="utf-8-sig") as f:
                record = json.load(f)
            record["scoreStar1"], record["scoreStar2"], record["scoreStar3"] = stars_of(lines)
            stagegen.write(record, path)
            report(n, lines, "hand-made, stars " + str(stars_of(lines)))
    with open(os.path.join(HERE, "tuning.json"), "w") as f:
        json.dump({str(k): tuned[k] for k in sorted(tuned)}, f, indent=1, sort_keys=False)
        f.write("\n")
    shutil.rmtree(work)


if __name__ == "__main__":
    main()
