#!/usr/bin/env python3
"""Builds the shipped campaign and extra levels from their drawn maps.

Each level is drawn on the 17 x 13 playing area (top line = far row). A level's roads are its
solved layout; its start is made by sliding tiles away with legal moves (seeded, so the output
never changes), and a first solution is those moves undone, then every car driven home. Writes
the .sav files and the catalogue's lists, and the solution of a level that has none yet: a
stored solution stays, as `tileways solve` may have replaced it by a shorter one with its par.

    scripts/make_levels.py            # writes data/campaign, data/levels, data/solutions
    scripts/make_levels.py --check    # only tells whether the files are up to date

Map characters:  .  grass      #  road tile      A-F  start of path 0-5   a-f  its finish
                 1-9 checkpoint (owner and order come from the level)      *  universal block
                 g  grass tile (movable, no road)    o  prop     x  road tile missing at start
                 2nd and later capitals of a path are alternative starts, lowercase finishes
                 likewise alternative finishes.
"""

import argparse
import collections
import itertools
import json
import random
import sys
from pathlib import Path

COLS, ROWS = 19, 15  # the bordered board
PALETTE = [(1, 0, 0), (0, 1, 0), (0, 0, 1), (0, 1, 1), (1, 0, 1), (1, 1, 0)]
ROOT = Path(__file__).resolve().parent.parent
DATA = ROOT / "data"


def cell(col, row):
    return col + row * COLS


def col_row(cid):
    return cid % COLS, cid // COLS


def neighbours(cid):
    c, r = col_row(cid)
    for dc, dr in ((-1, 0), (1, 0), (0, 1), (0, -1)):
        nc, nr = c + dc, r + dr
        if 1 <= nc < COLS - 1 and 1 <= nr < ROWS - 1:
            yield cell(nc, nr)


class Level:
    def __init__(self, spec):
        self.spec = spec
        lines = [l for l in spec["map"].strip("\n").split("\n")]
        width = max(len(l) for l in lines)
        assert width <= COLS - 2 and len(lines) <= ROWS - 2, spec["file"]
        left = 1 + (COLS - 2 - width) // 2
        top = 1 + (ROWS - 2 - len(lines)) // 2 + len(lines) - 1
        self.road, self.grass, self.props, self.missing = [], [], [], []
        self.starts = collections.defaultdict(list)
        self.finishes = collections.defaultdict(list)
        self.checkpoints = {}
        self.universal = []
        for i, line in enumerate(lines):
            for j, ch in enumerate(line):
                cid = cell(left + j, top - i)
                if ch in ". ":
                    continue
                if ch == "o":
                    self.props.append(cid)
                    continue
                self.road.append(cid)
                if ch == "g":
                    self.grass.append(cid)
                elif ch == "x":
                    self.missing.append(cid)
                elif ch == "*":
                    self.universal.append(cid)
                elif ch.isdigit():
                    self.checkpoints[int(ch)] = cid
                elif "A" <= ch <= "F":
                    self.starts[ord(ch) - ord("A")].append(cid)
                elif "a" <= ch <= "f":
                    self.finishes[ord(ch) - ord("a")].append(cid)
                else:
                    assert ch == "#", (spec["file"], ch)
        self.road.sort()
        self.paths = sorted(self.starts)
        self.colors = spec.get("colors", {p: p for p in self.paths})
        self.goal = spec.get("goal", 0)  # 0 plain, 1 required checkpoints, 2 ordered
        self.finish_type = spec.get("finish", 0)
        self.color_rule = spec.get("rule", 0)
        self.radius = spec.get("radius", 2)
        # checkpoint numbers per path, in their order
        self.required = {p: [self.checkpoints[n] for n in spec.get("checkpoints", {}).get(p, [])]
                         for p in self.paths}
        self.prerequisites = spec.get("prerequisites", [])  # (master path, slave path)
        self.mirrors = [(self.at(a), self.at(b), kind) for a, b, kind in spec.get("mirrors", [])]
        self.axes = {self.at(p): m for p, m in spec.get("axes", [])}
        self.fixed = set()  # tiles a scramble never moves: blocks stand on them
        for p in self.paths:
            self.fixed.update(self.starts[p] + self.finishes[p] + self.required[p])
        self.fixed.update(self.universal)
        self.fixed.update(self.at(p) for p in spec.get("keep", []))
        self.movable = [c for c in self.road if c not in self.fixed and c not in self.missing]

    def at(self, where):
        """A cell given as (column, line) of the drawn map."""
        lines = self.spec["map"].strip("\n").split("\n")
        width = max(len(l) for l in lines)
        left = 1 + (COLS - 2 - width) // 2
        top = 1 + (ROWS - 2 - len(lines)) // 2 + len(lines) - 1
        return cell(left + where[0], top - where[1])

    # --- the rules of play, as far as a solution needs them ---------------------------------

    def partner(self, tile):
        for a, b, kind in self.mirrors:
            if tile == a:
                return b, kind
            if tile == b:
                return a, kind
        return None, None

    def step_allowed(self, pos, origin, tile, target, moving=()):
        if target in self.props or not (target in set(neighbours(pos[tile]))):
            return False
        occupied = {p for t, p in pos.items() if t not in moving}
        if target in occupied:
            return False
        oc, orow = col_row(origin[tile])
        tc, trow = col_row(target)
        axis = self.axes.get(tile, 3)
        if axis == 1 and trow != orow or axis == 2 and tc != oc:
            return False
        return abs(tc - oc) <= self.radius and abs(trow - orow) <= self.radius

    def move(self, pos, origin, tile, target):
        """One drag step of a tile; its mirror partner steps along. None when refused."""
        other, kind = self.partner(tile)
        if other is None:
            if not self.step_allowed(pos, origin, tile, target):
                return None
            new = dict(pos)
            new[tile] = target
            return new
        dc = col_row(target)[0] - col_row(pos[tile])[0]
        dr = col_row(target)[1] - col_row(pos[tile])[1]
        if kind in (1, 3):
            dc = -dc
        if kind in (2, 3):
            dr = -dr
        pc, pr = col_row(pos[other])
        ptarget = cell(pc + dc, pr + dr)
        if not self.step_allowed(pos, origin, other, ptarget):
            return None
        new = dict(pos)
        new[other] = ptarget
        if not self.step_allowed(new, origin, tile, target):
            return None
        new[tile] = target
        return new

    def walkable(self, pos):
        return {p for t, p in pos.items() if t not in self.grass}

    def route(self, walk, start, stops, ends, taken):
        """Shortest cell route from start through the stops (in order) to one of the ends."""
        full = [start]
        here = start
        for goal in list(stops) + [None]:
            targets = set(ends) if goal is None else {goal}
            prev = {here: None}
            queue = collections.deque([here])
            found = None
            while queue:
                c = queue.popleft()
                if c in targets:
                    found = c
                    break
                for n in neighbours(c):
                    if n in walk and n not in prev and n not in taken and n not in full:
                        prev[n] = c
                        queue.append(n)
            if found is None:
                return None
            leg = []
            while found != here:
                leg.append(found)
                found = prev[found]
            full += reversed(leg)
            here = full[-1]
        return full

    def shareable(self, color, others):
        if self.color_rule == 2:
            return True
        if self.color_rule == 0 or color in others:
            return False
        mix = [sum(ch) for ch in zip(*([PALETTE[c] for c in others] + [PALETTE[color]]))]
        return all(v <= 1 for v in mix)

    def drive(self, pos):
        """Each car's route in the layout, or None when some car cannot finish. Cars drive one
        after the other, each by its shortest way around those before; every order is tried."""
        # every universal block is passed by one of the cars
        for owners in itertools.product(self.paths, repeat=len(self.universal)):
            for order in itertools.permutations(self.paths):
                if all(order.index(m) < order.index(s) for m, s in self.prerequisites):
                    routes = self.drive_in_order(pos, order, owners)
                    if routes:
                        return routes
        return None

    def drive_in_order(self, pos, order, owners):
        walk = self.walkable(pos)
        # every car stands on its start from the beginning
        used = {self.starts[p][0]: {self.colors[p]} for p in self.paths}
        claimed = set()
        routes = {}
        all_finishes = [f for p in self.paths for f in self.finishes[p]]
        for p in order:
            color = self.colors[p]
            taken = {c for c, cols in used.items() if not self.shareable(color, cols)}
            # other paths' blocks are theirs
            for q in self.paths:
                if q != p:
                    taken |= set(self.starts[q]) | set(self.required[q])
                    if self.finish_type != 1:
                        taken |= set(self.finishes[q])
            ends = ([f for f in all_finishes if f not in claimed] if self.finish_type == 1
                    else self.finishes[p])
            stops_options = [self.required[p]]
            if self.goal == 1:
                stops_options = [list(o) for o in itertools.permutations(self.required[p])]
            best = None
            for start in self.starts[p]:
                for stops in stops_options:
                    extra = [u for u, o in zip(self.universal, owners) if o == p]
                    for uni in itertools.permutations(extra):
                        r = self.route(walk, start, list(stops) + list(uni), ends,
                                       taken | (set(self.starts[p]) - {start}))
                        if r and (best is None or len(r) < len(best[1])):
                            best = (start, r)
                    if best:
                        break
            if not best:
                return None
            start, r = best
            for c in r[1:]:
                used.setdefault(c, set()).add(color)
            claimed.add(r[-1])
            routes[p] = (start, r)
        return routes

    # --- making the start and the solution ---------------------------------------------------

    def build(self):
        rng = random.Random(self.spec.get("seed", 1))
        home = {c: c for c in self.road if c not in self.missing}
        for attempt in range(2000):
            pos = dict(home)
            moves = []
            last = None
            for _ in range(self.spec.get("moves", 3)):
                options = []
                for tile in self.movable:
                    if tile == last:
                        continue
                    for n in neighbours(pos[tile]):
                        # a start is measured from where it ends, so test the radius later
                        # the radius counts from the start, which is known only at the end
                        new = self.move(pos, pos, tile, n)
                        if new:
                            options.append((tile, n, new))
                if not options:
                    break
                # Moving a tile off its home is what makes the puzzle; wandering back is not.
                away = [o for o in options if o[2][o[0]] != home[o[0]] and
                        o[2][o[0]] not in [m[1] for m in moves if m[0] == o[0]]]
                tile, n, new = rng.choice(away or options)
                moves.append((tile, pos[tile], n))
                pos = new
                last = tile
            fills = self.spec.get("fill", [])
            if self.check(home, pos, moves, fills):
                return pos, moves
        raise SystemExit(f"{self.spec['file']}: no start found")

    def replay(self, start, actions):
        """Plays tile actions from the start; the layout reached, or None when one is refused."""
        pos = dict(start)
        origin = dict(start)
        for tile_cell, cells in actions:
            tile = next((t for t, p in pos.items() if p == tile_cell), None)
            if tile is None:
                return None
            for c in cells:
                pos = self.move(pos, origin, tile, c)
                if pos is None:
                    return None
        return pos

    def solution_actions(self, start, moves, fills):
        actions = []
        for tile, frm, to in reversed(moves):
            if actions and actions[-1][0] == "tile" and actions[-1][2] == to and actions[-1][3] == tile:
                actions[-1][1].append(frm)
                actions[-1][2] = frm
            else:
                actions.append(["tile", [frm], frm, tile, to])
        tile_actions = [(a[4], a[1]) for a in actions]
        for spare, gap in fills:
            tile_actions.append((self.at(spare), [self.at(c) for c in gap]))
        return tile_actions

    def check(self, home, start, moves, fills):
        if self.drive(start) is not None and not self.spec.get("solved_start_ok"):
            return False
        actions = self.solution_actions(start, moves, fills)
        end = self.replay(start, actions)
        if end is None or self.drive(end) is None:
            return False
        self.actions = actions
        self.routes = self.drive(end)
        return True

    def document(self, start):
        rs = [start.get(c, -1) if c not in self.missing else -1 for c in self.road]
        paths = []
        for p in self.paths:
            paths.append({"s": self.starts[p], "f": self.finishes[p], "c": self.colors[p],
                          "r": self.required[p]})
        doc = collections.OrderedDict()
        doc["g"] = self.goal
        doc["f"] = self.finish_type
        doc["c"] = self.color_rule
        doc["d"] = {"x": COLS, "y": ROWS}
        doc["r"] = self.road
        doc["rt"] = []
        doc["rn"] = sorted(self.grass)
        doc["mm"] = self.radius
        doc["mt"] = [{"t": t, "m": m} for t, m in sorted(self.axes.items())]
        doc["rs"] = rs
        doc["l"] = []
        doc["h"] = sorted(self.props)
        doc["s"] = paths
        doc["u"] = sorted(self.universal)
        doc["p"] = [c for m, s in self.prerequisites for c in (self.starts[m][0], self.starts[s][0])]
        doc["m"] = [c for a, b, _ in self.mirrors for c in (a, b)]
        doc["t"] = [k for _, _, k in self.mirrors]
        doc["a"] = self.spec.get("author", "Tileways")
        doc["n"] = self.spec["name"]
        return json.dumps(doc, separators=(",", ":"), ensure_ascii=False)

    def script(self):
        lines = [f"# {self.spec['name']}"]
        for tile_cell, cells in self.actions:
            lines.append("tile " + " ".join(str(c) for c in [tile_cell] + cells))
        order = list(self.routes)
        for p in order:
            start, r = self.routes[p]
            if start != self.starts[p][0]:
                lines.append(f"altstart {self.paths.index(p)} {start}")
            lines.append(f"car {self.paths.index(p)} " + " ".join(str(c) for c in r[1:]))
        return "\n".join(lines) + "\n"


def load_specs():
    sys.path.insert(0, str(Path(__file__).resolve().parent))
    import level_maps  # noqa: E402
    return level_maps.CAMPAIGN, level_maps.EXTRA


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    campaign, extra = load_specs()
    files = {}
    names = {"campaign": [], "levels": []}
    for folder, chapters in (("campaign", campaign), ("levels", [("", extra)])):
        for chapter, specs in chapters:
            for spec in specs:
                level = Level(spec)
                start, _ = level.build()
                rel = f"{chapter}/{spec['file']}" if chapter else spec["file"]
                names[folder].append(rel)
                files[DATA / folder / f"{rel}.sav"] = level.document(start) + "\n"
                solution = DATA / "solutions" / folder / f"{rel}.replay"
                if not solution.exists():
                    files[solution] = level.script()
    scenes = json.loads((DATA / "ScenesList").read_text())
    scenes["campaignNames"] = names["campaign"]
    scenes["extraNames"] = names["levels"]
    files[DATA / "ScenesList"] = json.dumps(scenes, indent=2, ensure_ascii=False) + "\n"
    stale = [p for p, text in files.items() if not p.exists() or p.read_text() != text]
    if args.check:
        for p in stale:
            print("out of date:", p.relative_to(ROOT))
        return 1 if stale else 0
    for p in stale:
        p.parent.mkdir(parents=True, exist_ok=True)
        p.write_text(text := files[p])
        print("wrote", p.relative_to(ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
