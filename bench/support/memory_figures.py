#!/usr/bin/env python3
"""Figures of bench/memory.sh from its samples, made to stand against noise.

Reads one sample a line on stdin:
    phase seconds mainRSS treeRSS treePSS anonPSS renderers windows shown
(sizes in kB, seconds since the bench began) and prints, for each live:

  - levels as medians of the samples in a window around a minute of that live
    (one sample of another process's spike moves no level);
  - the slope per hour of the tree's PSS and anonymous PSS after the first
    ten minutes, fitted as the median of the slopes of all pairs of samples at
    least five minutes apart (Theil-Sen): a few spikes do not tilt it, as they
    tilt a least-squares line. A fit over less than thirty minutes gives no
    verdict;
  - the goals and for how long each held: the tree under 600 MB PSS (the
    running median of five samples, so the first minute it stayed over the
    line), the anonymous PSS slope at most 10 MB/h, and the second live's
    anonymous PSS at its tenth minute within 5 % of the first live's at the
    same minute (the tree's PSS also moves with how many other processes
    share its libraries).

Usage: memory_figures.py [--pss-goal MB] [--slope-goal MB/h] [--ratio-goal FRACTION]
"""

import argparse
import statistics
import sys

SETTLE_S = 600  # the slope starts after the first ten minutes of a live
MIN_FIT_S = 1800  # a slope needs thirty minutes of samples for a verdict
PAIR_GAP_S = 300  # pairs closer than this say more about noise than trend
LEVEL_HALF_WINDOW_S = 90  # a level is the median of the samples within this of its minute
RUNNING_MEDIAN = 5


def mb(kb):
    return kb / 1024.0


def parse(lines):
    lives = {}
    for line in lines:
        parts = line.split()
        if len(parts) < 9:
            continue
        phase = parts[0]
        seconds = int(parts[1])
        main, tree, pss, anon = (int(v) for v in parts[2:6])
        lives.setdefault(phase, []).append(
            {"t": seconds, "main": main, "tree": tree, "pss": pss, "anon": anon,
             "renderers": int(parts[6]), "windows": int(parts[7])})
    for samples in lives.values():
        start = samples[0]["t"]
        for s in samples:
            s["rel"] = s["t"] - start
    return lives


def level_at(samples, minute, key):
    """Median of the samples within LEVEL_HALF_WINDOW_S of the minute, or None."""
    centre = minute * 60
    values = [s[key] for s in samples if abs(s["rel"] - centre) <= LEVEL_HALF_WINDOW_S]
    return statistics.median(values) if len(values) >= 3 else None


def theil_sen(samples, key):
    """Median pairwise slope in kB per hour after the settling time, its span in s."""
    points = [(s["rel"], s[key]) for s in samples if s["rel"] >= SETTLE_S]
    if len(points) < 2:
        return None, 0
    slopes = []
    for i in range(len(points)):
        for j in range(i + 1, len(points)):
            dt = points[j][0] - points[i][0]
            if dt >= PAIR_GAP_S:
                slopes.append((points[j][1] - points[i][1]) / dt * 3600.0)
    span = points[-1][0] - points[0][0]
    if not slopes:
        return None, span
    return statistics.median(slopes), span


def running_medians(samples, key):
    out = []
    for i in range(len(samples)):
        window = samples[max(0, i - RUNNING_MEDIAN + 1):i + 1]
        if len(window) == RUNNING_MEDIAN:
            out.append((samples[i]["rel"], statistics.median(s[key] for s in window)))
    return out


def held_until(samples, goal_mb):
    """Minutes for which the running median of the tree PSS stayed under the goal."""
    for rel, value in running_medians(samples, "pss"):
        if mb(value) >= goal_mb:
            return rel / 60.0, False
    return samples[-1]["rel"] / 60.0, True


def slope_held_for(samples, goal_mb_h):
    """The longest fit (from minute ten) whose anonymous slope holds the goal, in minutes."""
    best = None
    ends = [s["rel"] for s in samples if s["rel"] >= SETTLE_S + MIN_FIT_S]
    for end in ends:
        slope, span = theil_sen([s for s in samples if s["rel"] <= end], "anon")
        if slope is not None and mb(slope) <= goal_mb_h:
            best = end / 60.0
    return best


def report(name, samples, goals):
    minutes = samples[-1]["rel"] / 60.0
    print(f"{name}: {len(samples)} samples over {minutes:.0f} min; "
          f"renderers {samples[0]['renderers']} -> {samples[-1]['renderers']}; "
          f"windows {samples[0]['windows']} -> {samples[-1]['windows']}")
    for minute in (5, 10, 30, 60, 120, 240, 480):
        if minute * 60 > samples[-1]["rel"] + LEVEL_HALF_WINDOW_S:
            break
        pss, anon = level_at(samples, minute, "pss"), level_at(samples, minute, "anon")
        if pss is not None:
            print(f"  level at minute {minute} (median): tree PSS {mb(pss):.1f} MB, anon PSS {mb(anon):.1f} MB")
    last = samples[-RUNNING_MEDIAN:]
    print(f"  level at the end (median of the last {len(last)}): tree PSS "
          f"{mb(statistics.median(s['pss'] for s in last)):.1f} MB, anon PSS "
          f"{mb(statistics.median(s['anon'] for s in last)):.1f} MB")

    verdicts = []
    anon_slope, span = theil_sen(samples, "anon")
    pss_slope, _ = theil_sen(samples, "pss")
    if anon_slope is None:
        print("  slope: none (it needs samples more than five minutes apart after minute ten)")
        verdicts.append(None)
    else:
        print(f"  slope after minute 10 (median of pairwise slopes over {span / 60:.0f} min): "
              f"anon PSS {mb(anon_slope):+.1f} MB/h, tree PSS {mb(pss_slope):+.1f} MB/h")
        if span < MIN_FIT_S:
            print(f"  goal: anon PSS slope at most {goals.slope_goal:g} MB/h: no verdict "
                  f"(fit over {span / 60:.0f} min, {MIN_FIT_S // 60} needed)")
            verdicts.append(None)
        else:
            holds = mb(anon_slope) <= goals.slope_goal
            held = slope_held_for(samples, goals.slope_goal)
            how_long = (f"; the fit from minute 10 held up to minute {held:.0f}" if held is not None
                        else "; no fit of thirty minutes or more held it")
            print(f"  goal: anon PSS slope at most {goals.slope_goal:g} MB/h: "
                  f"{'holds' if holds else 'DOES NOT HOLD'} ({mb(anon_slope):+.1f} MB/h{how_long})")
            verdicts.append(holds)

    held_min, whole = held_until(samples, goals.pss_goal)
    if whole:
        print(f"  goal: tree at most {goals.pss_goal:g} MB PSS: holds (running median of "
              f"{RUNNING_MEDIAN} under it for the whole {held_min:.0f} min)")
    else:
        print(f"  goal: tree at most {goals.pss_goal:g} MB PSS: DOES NOT HOLD (held until minute {held_min:.0f})")
    verdicts.append(whole)
    return verdicts


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pss-goal", type=float, default=600.0)
    parser.add_argument("--slope-goal", type=float, default=10.0)
    parser.add_argument("--ratio-goal", type=float, default=0.05)
    goals = parser.parse_args()

    lives = parse(sys.stdin)
    verdicts = []
    for name in ("live-1", "live-2"):
        if name in lives:
            verdicts += report(name, lives[name], goals)

    first, second = lives.get("live-1"), lives.get("live-2")
    if first and second:
        # Judged on the anonymous part: the tree's PSS moves with how many other
        # processes share its libraries at the moment, which is not the client.
        a, b = level_at(first, 10, "anon"), level_at(second, 10, "anon")
        if a is None or b is None:
            print("goal: second live's level within 5 % of the first's at minute 10: no verdict "
                  "(a live shorter than ten minutes)")
            verdicts.append(None)
        else:
            ratio = b / a
            holds = abs(ratio - 1.0) <= goals.ratio_goal
            pa, pb = level_at(first, 10, "pss"), level_at(second, 10, "pss")
            print(f"second live / first live at minute 10 (medians): anon PSS {ratio:.3f} "
                  f"({mb(b):.1f} / {mb(a):.1f} MB), tree PSS {pb / pa:.3f}")
            print(f"goal: second live's level within {goals.ratio_goal * 100:g} % of the first's at minute 10: "
                  f"{'holds' if holds else 'DOES NOT HOLD'}")
            verdicts.append(holds)
    if any(v is False for v in verdicts):
        print("not every goal holds")
    elif not verdicts or any(v is None for v in verdicts):
        print("no goal fails, but not every goal has a verdict")
    else:
        print("all goals hold")


if __name__ == "__main__":
    main()
