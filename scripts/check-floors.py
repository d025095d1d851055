#!/usr/bin/env python3
"""Checks that includes under src/ point down, floor by floor.

platform < service < records < widgets < feature folders (activity, room, membership,
im) < live < web, home < live/panel < app < main.cpp. The live window sits
above the web views and the home widgets it holds. A file includes its own floor or lower
ones; the two hubs every subsystem calls (the live manager and the signal hub)
may be included from any floor. Prints each include that reaches up and exits
non-zero when there is one.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(ROOT, "src")

# Top folder under src/ -> floor; a higher number is a higher floor.
FLOORS = {
    "platform": 0,
    "service": 1,
    "records": 1.5,
    "widgets": 2,
    "activity": 3,
    "room": 3,
    "membership": 3,
    "im": 3,
    "live": 4,
    "web": 5,
    "home": 5,
    "app": 6,
    "main.cpp": 7,
}

# Headers any floor may include: the two hubs every subsystem calls, the live
# manager and the signal hub. The records and list models the manager hands
# out live on a floor of their own below the widgets (records/).
HUBS = {
    "live/manager/RLiveMgr.h",
    "widgets/rSignalsMgr.h",
}

# Includes that still reach up, as (including file, included file): reason.
# A lower class that opens or drives a higher one does it through a signal or a
# hook the higher floor registers at start, so none is expected here.
EXCEPTIONS = {}

# Where a quoted include is looked up, after the including file's own folder.
INCLUDE_DIRS = [SRC, os.path.join(SRC, "platform"), os.path.join(SRC, "platform", "promise")]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


# Sub-folders on a floor of their own, as (prefix, floor).
SUB_FLOORS = [("live/panel/", 5.5)]


def floor_of(rel):
    for prefix, floor in SUB_FLOORS:
        if rel.startswith(prefix):
            return floor
    top = rel.split("/", 1)[0]
    return FLOORS.get(top)


def resolve(including_dir, name):
    for base in [including_dir] + INCLUDE_DIRS:
        path = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(path) and path.startswith(SRC + os.sep):
            return os.path.relpath(path, SRC).replace(os.sep, "/")
    return None


def main():
    offences = []
    for folder, _, files in os.walk(SRC):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, SRC).replace(os.sep, "/")
            own = floor_of(rel)
            if own is None:
                continue
            with open(path, encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = resolve(folder, match.group(1))
                    if target is None or target in HUBS or (rel, target) in EXCEPTIONS:
                        continue
                    other = floor_of(target)
                    if other is not None and other > own:
                        offences.append((rel, number, target))
    for rel, number, target in sorted(offences):
        print("src/%s:%d includes %s" % (rel, number, target))
    if offences:
        print("%d include(s) reach a higher floor (see scripts/check-floors.py)" % len(offences), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
