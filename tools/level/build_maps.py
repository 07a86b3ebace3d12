#!/usr/bin/env python3
"""Composes the two level maps, world/maps/plane0.txt and plane1.txt, from
the fixed windows and the features below, then balances the tile counts by
swapping tiles of the same kind (solid for solid, open for open) so that no
overview block and no walkable cell changes, and looks for stray tiles
(damage below). With --check DIR it only looks for stray tiles in the maps
in DIR.

The ways through the level are plans: tests/data/runs/finish.plan (through
the caves) and surface.plan (over the surface). tests/unit/recorded_run_test.cpp
replays the runs made from them through the real game code, so a map change
that closes either way fails there.
"""
import argparse
import os
import re
import sys

ROWS, COLS = 68, 480
SOLID = set("#*=:%lOWY~")


def read_tables(path):
    """The sections of the map tables file, by header line: a list of
    (text, words) per row, the text without its quotes."""
    sections = {}
    rows = None
    with open(path) as f:
        for line in f.read().splitlines():
            if not line or line.startswith("#"):
                continue
            if line.startswith('"'):
                end = line.rindex('"')
                rows.append((line[1:end], line[end + 1:].split()))
            else:
                rows = sections.setdefault(line, [])
    return sections


TABLES = read_tables(os.path.join(os.path.dirname(os.path.abspath(__file__)), "map_tables.txt"))
SPECIAL_ORDER = [(text[0], text[1:]) for text, _ in TABLES["marks"]]
OVERVIEW = [[text for text, _ in TABLES["overview %d" % index]] for index in range(2)]
# Tile counts each map must have, by map character.
TARGET_COUNTS = [{text: int(words[index]) for text, words in TABLES["counts"]} for index in range(2)]


class Plane:
    def __init__(self):
        self.cells = [[" "] * COLS for _ in range(ROWS)]
        self.locked = [[False] * COLS for _ in range(ROWS)]

    def get(self, c, r):
        return self.cells[r][c]

    def put(self, c, r, ch):
        if not self.locked[r][c]:
            self.cells[r][c] = ch

    def rect(self, c0, c1, r0, r1, ch):
        for r in range(r0, r1 + 1):
            for c in range(c0, c1 + 1):
                self.put(c, r, ch)

    def stamp(self, c0, r0, lines, lock=True):
        for j, line in enumerate(lines):
            for i, ch in enumerate(line):
                self.cells[r0 + j][c0 + i] = ch
                self.locked[r0 + j][c0 + i] = lock

    def lock_rect(self, c0, c1, r0, r1):
        for r in range(r0, r1 + 1):
            for c in range(c0, c1 + 1):
                self.locked[r][c] = True

    def count(self):
        counts = {}
        for row in self.cells:
            for ch in row:
                counts[ch] = counts.get(ch, 0) + 1
        return counts

    def text(self):
        return "".join("".join(row) + "v\n" for row in self.cells)


def block_char(plane, bc, br):
    cells = [plane.cells[r][c] for r in range(br * 4, br * 4 + 4) for c in range(bc * 8, bc * 8 + 8)]
    for mark, chars in SPECIAL_ORDER:
        if any(ch in chars for ch in cells):
            return mark
    solid = sum(ch in SOLID for ch in cells)
    return "#" if solid >= 24 else "+" if solid else "."


def overview(plane):
    return ["".join(block_char(plane, bc, br) for bc in range(COLS // 8)) for br in range(ROWS // 4)]


def stamp_windows(p, index):
    """Stamps the plane's fixed windows at their cells."""
    for header, rows in TABLES.items():
        words = header.split()
        if words[0] == "window" and int(words[1]) == index:
            p.stamp(int(words[2]), int(words[3]), [text for text, _ in rows])


# ---------------------------------------------------------------- plane 0

def tree(p, trunk_col, trunk_top, ground_row, canopies):
    """A tree: a trunk column down to the ground and leaf rows (row, c0, c1)."""
    p.rect(trunk_col, trunk_col, trunk_top, ground_row - 1, "H")
    for row, c0, c1 in canopies:
        p.rect(c0, c1, row, row, "Y")


def build_plane0():
    p = Plane()
    p.rect(0, COLS - 1, 29, 29, "*")
    p.rect(0, COLS - 1, 30, ROWS - 1, "#")
    p.rect(0, COLS - 1, 28, 28, "/")
    # Behind the barrier and left of the ring the ground rises a row.
    p.rect(0, 30, 28, 28, "*")
    p.rect(0, 30, 29, 29, "#")
    p.rect(0, 30, 27, 27, "/")
    p.rect(36, 52, 28, 28, "*")
    p.rect(36, 52, 29, 29, "#")
    p.rect(36, 52, 27, 27, "/")

    # Left end: a barrier of stakes the player cannot jump.
    p.rect(31, 31, 12, 27, ":")

    # First tree, with leaf platforms up to the first checkpoint marker.
    tree(p, 175, 14, 29, [(12, 173, 178), (13, 171, 179), (17, 169, 174), (17, 178, 183),
                          (21, 168, 170), (21, 177, 182), (25, 172, 176)])
    p.rect(176, 176, 26, 28, "H")

    # First spike pit with three pillars, a single jump apart.
    p.rect(214, 237, 28, 30, " ")
    p.rect(214, 237, 31, 31, "!")
    for c in (218, 225, 232):
        p.rect(c, c + 2, 29, 29, "W")
        p.rect(c, c + 2, 30, 31, "%")
    # Raised bank up to the crumbling shaft, with a stone post on its right.
    p.rect(238, 249, 27, 27, "*")
    p.rect(238, 249, 28, 29, "#")
    p.rect(238, 238, 28, 30, "W")
    p.rect(238, 249, 26, 26, "/")
    p.rect(253, 254, 24, 29, "W")
    p.rect(250, 252, 28, 28, " ")
    # Shaft A: crumbling plugs down to the tunnel.
    p.rect(250, 252, 30, 47, "S")
    p.rect(255, 263, 28, 28, "/")

    # Big pit: open from the surface, spikes at the bottom, stepping stones.
    p.rect(264, 287, 28, 28, " ")
    p.rect(264, 287, 29, 39, "S")
    p.rect(264, 289, 40, 40, "_")
    p.rect(264, 266, 29, 31, "#")
    p.rect(285, 287, 29, 31, "#")
    p.rect(264, 266, 29, 29, "*")
    p.rect(285, 287, 29, 29, "*")
    # brick ledges, the ruins' own, as stone would need ground to lean on
    for c in (270, 278):
        p.rect(c, c + 2, 30, 30, "=")

    # Tunnel under the big pit, floor row 48, lined with brick all along.
    p.rect(245, 313, 44, 44, "=")
    p.rect(245, 311, 48, 48, "=")
    p.rect(245, 313, 45, 47, "S")
    for c in range(265, 287, 2):
        p.put(c, 48, "~")
        p.rect(c, c, 49, 51, "S")
        p.put(c, 52, "!")
    # Spike hollow under the tunnel's last stretch, with a ledge of earth in
    # it, and two crumbling tiles in the tunnel floor over it.
    p.rect(298, 311, 49, 55, "S")
    p.rect(298, 311, 56, 56, "!")
    p.put(312, 56, "!")
    p.rect(312, 312, 55, 55, "S")
    p.rect(304, 311, 50, 51, "#")
    for c in (301, 305):
        p.put(c, 48, "~")
    p.rect(312, 313, 45, 50, "S")
    # Passage to the chamber under shaft B; a crumbling tile in its floor
    # gives way into a pit a jump deep.
    p.rect(312, 347, 48, 50, "S")
    p.put(318, 51, "~")
    p.rect(318, 318, 52, 54, "S")
    p.rect(344, 351, 45, 50, "S")
    # A step at shaft B's floor height: one hop from the passage, then a
    # walk into the shaft, so the climb starts at once.
    p.rect(348, 351, 48, 48, "#")
    p.rect(348, 351, 49, 50, "=")
    # Shaft B: ledges every three rows, alternating sides.
    p.rect(353, 358, 29, 47, "S")
    p.rect(353, 358, 28, 28, " ")
    p.rect(352, 352, 26, 43, "=")
    p.rect(352, 352, 44, 47, "S")
    for i, r in enumerate(range(45, 29, -3)):
        if i % 2 == 0:
            p.rect(356, 358, r, r, "=")
        else:
            p.rect(353, 355, r, r, "=")
    for r in (29, 33, 37, 41, 44):
        p.rect(250, 252, r, r, "~")
    p.rect(249, 249, 30, 44, "~")
    p.rect(253, 253, 30, 44, "~")

    # Ruins left of shaft B: a roofed hall, pillars and an arch.
    p.rect(306, 319, 20, 20, "=")
    p.rect(306, 306, 21, 26, "=")
    p.rect(319, 319, 21, 26, "=")
    p.rect(307, 318, 21, 28, "-")
    p.rect(306, 319, 27, 28, "-")
    p.rect(307, 316, 24, 24, "=")
    # A roof stepped like the first building's, and a lean-to over the walk
    # from the hall to the next pillar.
    p.stamp(305, 17, ["    qQ@@@@Pp    ", "  qQ@@@@@@@@Pp  ", "qQ@@@@@@@@@@@@Pp"], lock=False)
    p.stamp(320, 20, ["@@@@@Pp"], lock=False)
    p.rect(307, 308, 26, 27, "+")
    p.rect(311, 312, 26, 27, "+")
    p.rect(311, 312, 21, 21, "+")
    p.rect(307, 308, 21, 21, "+")
    p.rect(315, 316, 21, 21, "+")
    p.rect(317, 318, 26, 27, "+")
    p.rect(307, 308, 22, 22, "+")
    p.rect(311, 312, 22, 22, "+")
    p.rect(315, 316, 22, 22, "+")
    # The pillars and the hall's walls end above head height: a runner on
    # the surface passes under them.
    for c in (290, 299, 327, 344):
        p.rect(c, c, 17 if c == 290 else 21, 26, "=")
        p.rect(c, c, 27, 28, "-")
        p.put(c, 16 if c == 290 else 20, "Y")
    p.rect(328, 343, 21, 21, "=")
    p.rect(345, 352, 21, 21, "=")
    p.rect(328, 343, 20, 20, "Y")
    p.rect(345, 351, 20, 20, "Y")
    p.rect(345, 351, 29, 29, "=")
    p.put(310, 24, "O")
    p.put(313, 24, "O")
    # A tree to climb by two branches; from its crown a jump in the shifted
    # plane reaches the floating island there.
    tree(p, 365, 26, 29, [(23, 366, 367), (24, 362, 367), (25, 363, 366), (27, 359, 361)])

    # Spike field that only plane 1 crosses.
    p.rect(376, 432, 28, 28, " ")
    p.rect(376, 432, 29, 29, "!")

    # The final hill: base, cliff, overhanging top.
    p.rect(433, 479, 23, 29, "#")
    p.rect(433, 434, 23, 23, "*")
    p.rect(433, 434, 22, 22, "/")
    p.rect(435, 479, 6, 23, "#")
    p.rect(430, 479, 6, 10, "#")
    p.put(432, 7, " ")
    p.rect(430, 431, 7, 7, " ")
    p.rect(428, 479, 5, 5, "*")
    p.rect(428, 479, 4, 4, "/")
    # The stump of a wall on the hilltop beyond the exit.
    p.rect(468, 472, 4, 4, "=")
    p.rect(446, 479, 0, 3, " ")
    p.rect(450, 450, 0, 2, ":")
    p.put(451, 4, ".")
    for c in (100, 112, 160):
        p.rect(c, c, 27, 28, "H")

    stamp_windows(p, 0)
    return p


# ---------------------------------------------------------------- plane 1

def build_plane1():
    p = Plane()
    p.rect(0, COLS - 1, 29, ROWS - 1, "#")
    # Both ends are closed: a dirt wall on the left, the hill on the right.
    p.rect(0, 33, 15, ROWS - 1, "#")
    p.rect(34, 37, 16, 19, "#")
    p.rect(34, 37, 16, 16, "*")
    p.rect(436, 479, 0, ROWS - 1, "#")
    p.lock_rect(0, 33, 15, ROWS - 1)
    p.lock_rect(436, 479, 0, ROWS - 1)
    p.rect(432, 435, 0, 1, "#")
    p.rect(434, 435, 4, 11, "#")
    p.rect(432, 435, 26, 28, "#")
    p.rect(430, 431, 0, 0, "#")
    # Ledges up the hill's face, one jump apart; the top one meets the
    # home plane's hilltop.
    for row, c0, c1 in ((27, 428, 431), (22, 432, 433), (18, 434, 435), (15, 432, 433),
                        (9, 424, 427), (5, 428, 433)):
        p.rect(c0, c1, row, row, "#")

    # Away from the way through, and on the plain under the floating island,
    # the ground lies a row higher.
    for c0, c1 in ((38, 55), (72, 119), (165, 207), (240, 247), (256, 263), (288, 303), (312, 343), (377, 431)):
        for c in range(c0, c1 + 1):
            if p.get(c, 28) == " ":
                p.put(c, 28, "#")
    # The rocks around the sleeping place.
    p.stamp(56, 27, ["    %           ", "   %%%          ", "**%%%%% &     %%", "####%%%%%%%%%%%#"])
    # The hill's right slope down to the plain.
    for c0, c1, top in ((152, 154, 25), (155, 158, 26), (159, 161, 27), (162, 164, 28)):
        p.rect(c0, c1, top, 28, "#")
        p.rect(c0, c1, top, top, "*")

    # A tall tree with short branches.
    p.rect(175, 176, 12, 28, "H")
    for row, c0, c1 in ((12, 172, 179), (17, 173, 174), (17, 177, 178), (21, 172, 174),
                        (21, 177, 179), (25, 174, 174), (25, 177, 177)):
        p.rect(c0, c1, row, row, "Y")
    p.rect(211, 211, 21, 28, "H")
    p.rect(210, 212, 20, 20, "Y")
    p.put(211, 24, "Y")

    # Spike pit, and a thorn tree beside it.
    p.rect(214, 237, 29, 30, "S")
    p.rect(214, 237, 31, 31, "!")
    p.rect(241, 242, 14, 28, "H")
    p.rect(240, 243, 13, 13, "!")
    p.rect(236, 238, 17, 17, "!")
    p.rect(244, 245, 17, 17, "!")
    p.rect(235, 237, 21, 21, "!")
    p.rect(245, 247, 21, 21, "!")
    p.put(239, 27, "%")
    p.put(239, 28, "%")
    # A hut with a spiked roof.
    p.rect(249, 255, 24, 24, "=")
    p.rect(249, 249, 25, 26, "=")
    p.rect(249, 249, 27, 28, "|")
    p.rect(255, 255, 25, 28, "=")
    p.rect(250, 254, 25, 28, "-")
    p.rect(251, 254, 23, 23, "!")

    # The veiled well: open down to row 39, spikes at the bottom.
    p.rect(264, 287, 28, 39, "S")
    p.rect(264, 287, 29, 29, "S")
    p.rect(266, 288, 40, 40, "_")
    # A second tall tree.
    p.rect(295, 296, 16, 28, "H")
    for row, c0, c1 in ((16, 293, 298), (20, 291, 294), (20, 297, 300), (24, 292, 293), (24, 298, 299)):
        p.rect(c0, c1, row, row, "Y")
    # A column of light down to spikes, and the caves beside it.
    p.rect(304, 311, 0, 28, " ")
    p.rect(300, 311, 29, 47, "S")
    p.rect(300, 303, 29, 31, "#")
    p.rect(302, 312, 48, 48, "!")
    p.rect(312, 312, 47, 47, "S")
    p.rect(296, 343, 53, 55, "S")
    p.rect(312, 343, 42, 43, "S")
    p.rect(312, 333, 41, 41, "S")
    p.rect(336, 341, 44, 51, "S")
    p.put(314, 27, "%")
    p.put(314, 28, "%")

    # The shifted house: doors on both sides, spikes on the roof, a shaft.
    p.rect(344, 348, 29, 29, " ")
    p.rect(362, 364, 29, 29, " ")
    p.rect(349, 361, 25, 25, "=")
    p.rect(349, 349, 26, 27, "=")
    p.rect(361, 361, 26, 27, "=")
    p.rect(349, 349, 28, 29, "|")
    p.rect(361, 361, 28, 29, "|")
    p.rect(350, 360, 26, 29, "-")
    p.rect(351, 360, 24, 24, "!")
    p.rect(353, 358, 30, 51, "S")
    p.rect(352, 359, 31, 51, "S")
    p.rect(351, 359, 52, 52, "!")
    p.rect(350, 351, 27, 27, "+")
    p.rect(359, 360, 27, 27, "+")

    # A floating island over the last plain.
    p.rect(380, 411, 16, 18, "=")
    p.rect(383, 406, 19, 19, "=")
    p.rect(412, 418, 16, 16, "=")
    p.rect(377, 379, 16, 16, "=")

    for c in range(266, 287, 3):
        p.rect(c, c + 1, 32, 33, "+")
    stamp_windows(p, 1)
    return p


# ---------------------------------------------------------------- damage

# Where the sky may reach: open cells that are not cave backdrop.
CAVE = "S0"
STANDS = [(name, [int(word) for word in words]) for name, words in TABLES["stands"]]


def damage(rows, index):
    """What a player would see as a stray tile in one map, given as its rows
    of characters: one message per fault."""
    def at(c, r):
        return rows[r][c] if 0 <= c < COLS and 0 <= r < ROWS else " "

    def solid(c, r):
        return at(c, r) in SOLID

    def sides(c, r):
        return ((c, r - 1), (c, r + 1), (c - 1, r), (c + 1, r))

    def groups(chars):
        """The 4-connected groups of cells holding any of chars."""
        seen = set()
        for r in range(ROWS):
            for c in range(COLS):
                if rows[r][c] not in chars or (c, r) in seen:
                    continue
                group, todo = [], [(c, r)]
                seen.add((c, r))
                while todo:
                    cell = todo.pop()
                    group.append(cell)
                    for cr in sides(*cell):
                        if at(*cr) in chars and cr not in seen and 0 <= cr[0] < COLS and 0 <= cr[1] < ROWS:
                            seen.add(cr)
                            todo.append(cr)
                yield sorted(group, key=lambda cr: (cr[1], cr[0]))

    faults = []
    # Sky inside the ground: every empty cell is joined to the top row. A
    # trunk or post does not let the sky through: sky seen only past one is
    # a pocket sealed in the rock.
    sky = {(c, 0) for c in range(COLS) if rows[0][c] == " "}
    todo = list(sky)
    while todo:
        for c, r in sides(*todo.pop()):
            if 0 <= c < COLS and 0 <= r < ROWS and (c, r) not in sky and not solid(c, r) and at(c, r) not in CAVE + "H":
                sky.add((c, r))
                todo.append((c, r))
    for r in range(ROWS):
        for c in range(COLS):
            ch = rows[r][c]
            if ch == " " and (c, r) not in sky:
                faults.append("sky inside the ground at (%d, %d)" % (c, r))
            elif ch == "S" and (at(c - 1, r) == " " or at(c + 1, r) == " "):
                faults.append("cave backdrop in open sky at (%d, %d)" % (c, r))
            elif ch == "%" and not any(at(c + i, r + j) == "%" for i in (-1, 0, 1) for j in (-1, 0, 1) if i or j):
                faults.append("lone rock at (%d, %d)" % (c, r))
            elif ch == "~" and not any(at(*cr) == "~" for cr in sides(c, r)) and (solid(c, r - 1) or solid(c, r + 1)):
                # A lone crumbling tile is a floor that gives way into a drop.
                faults.append("stray crumbling floor at (%d, %d)" % (c, r))
            elif ch == "H" and not any(at(*cr) in "HY" for cr in sides(c, r)):
                faults.append("lone trunk at (%d, %d)" % (c, r))
            elif ch in "#*" and at(c, r - 1) in " /":
                # A surface cell under the open sky unlike both its neighbours.
                left, right = at(c - 1, r), at(c + 1, r)
                if left == right and left in "#*" and left != ch and at(c - 1, r - 1) in " /" and at(c + 1, r - 1) in " /":
                    kinds = ("dirt", "grass") if ch == "#" else ("grass", "dirt")
                    faults.append("lone %s in the %s at (%d, %d)" % (kinds + (c, r)))
    # Stone walls stand at the sides of pits: a stone with open cells (or
    # spikes) beside none of its group is buried in the ground.
    for group in groups("W"):
        if not any(not solid(c + d, r) for c, r in group for d in (-1, 1)):
            faults.append("stone buried in the ground at (%d, %d)" % group[0])
    # Rocks and stones rest on the ground or lean on it: a group of them
    # with no other solid tile under or beside it hangs in the air.
    for group in groups("%W"):
        cells = set(group)
        if not any(solid(*cr) and cr not in cells for c, r in group for cr in ((c, r + 1), (c - 1, r), (c + 1, r))):
            faults.append("rock hanging in the air at (%d, %d)" % group[0])
    # A cave's ceiling or floor is lined with brick all along or not at all.
    for r in range(1, ROWS - 1):
        for side, dr in (("ceiling", 1), ("floor", -1)):
            run = []
            for c in range(COLS + 1):
                if c < COLS and solid(c, r) and at(c, r + dr) in CAVE:
                    run.append(rows[r][c])
                    continue
                if "=" in run and "#" in run:
                    faults.append("cave %s edged with brick on part of its length at (%d, %d)" % (side, c - len(run), r))
                run = []
    # Roofs: each row of roof runs from its edges (or from a wall it leans
    # on) over a middle, and a row over another is narrower on both sides.
    for r in range(ROWS - 1):
        for run in re.finditer("[qQ@Pp]+", rows[r]):
            if not re.fullmatch("(qQ)?@+(Pp)?", run.group()) or run.group()[0] == "@" == run.group()[-1]:
                faults.append("broken roof at (%d, %d)" % (run.start(), r))
            for under in re.finditer("[qQ@Pp]+", rows[r + 1]):
                if under.start() <= run.start() and run.end() <= under.end() and (
                        under.start() == run.start() or under.end() == run.end()):
                    faults.append("roof stacked on a roof as wide at (%d, %d)" % (run.start(), r))
    for name, (plane, x, y, w, h) in STANDS:
        if plane != index:
            continue
        columns = range(x >> 4, (x + w - 1 >> 4) + 1)
        if any(solid(c, r) for c in columns for r in range(y >> 4, (y + h - 1 >> 4) + 1)):
            faults.append("%s stands inside solid tiles" % name)
        if (y + h) % 16 or not all(solid(c, (y + h) >> 4) for c in columns):
            faults.append("%s does not stand on the ground" % name)
    return faults


# ---------------------------------------------------------------- balancing

def neighbours(c, r):
    return [(c + dc, r + dr) for dc, dr in ((0, -1), (0, 1), (-1, 0), (1, 0))
            if 0 <= c + dc < COLS and 0 <= r + dr < ROWS]


def convert(p, cells, to_ch, n):
    """Turns the first n of the candidate cells into to_ch."""
    if n <= 0:
        return
    taken = 0
    for c, r in cells:
        if taken == n:
            break
        if p.locked[r][c]:
            continue
        before, old = block_char(p, c // 8, r // 4), p.cells[r][c]
        p.cells[r][c] = to_ch
        if block_char(p, c // 8, r // 4) != before:
            p.cells[r][c] = old
            continue
        taken += 1
    if taken < n:
        sys.exit("cannot place %d more %r" % (n - taken, to_ch))


def cells_of(p, ch, where=lambda c, r: True, key=None):
    found = [(c, r) for c in range(COLS) for r in range(ROWS) if p.cells[r][c] == ch and where(c, r)]
    if key:
        found.sort(key=lambda cr: key(*cr))
    return found


def spread(p, ch, n, may_take, key):
    """Turns n cells into ch one at a time, each time the candidate with the
    smallest key among those may_take accepts after the cells turned so far,
    so that the new tiles grow out of what is already there."""
    for _ in range(max(n, 0)):
        found = [(c, r) for r in range(ROWS) for c in range(COLS) if not p.locked[r][c] and may_take(c, r)]
        if not found:
            sys.exit("cannot place %d more %r" % (n, ch))
        c, r = min(found, key=lambda cr: key(*cr))
        p.cells[r][c] = ch
        n -= 1


def posts(p, n):
    """Puts n trunk tiles up as posts two or three tiles tall, on the ground
    away from the way through, so that no trunk stands alone."""
    # a post keeps clear of any ceiling, or it would wall in the sky behind it
    bases = cells_of(p, " ", lambda c, r: 3 < r < 29 and p.cells[r + 1][c] in SOLID and p.cells[r + 1][c] != "Y"
                     and all(p.cells[r - j][c] == " " and not p.locked[r - j][c] for j in range(4)),
                     key=lambda c, r: ((c * 41) % 97, c))
    for c, r in bases:
        if n <= 0:
            return
        height = 2 if n in (2, 4) else 3
        for j in range(height):
            p.cells[r - j][c] = "H"
        n -= height
    if n > 0:
        sys.exit("cannot place %d more 'H'" % n)


def need(p, target, ch):
    return target.get(ch, 0) - p.count().get(ch, 0)


def balance(p, target):
    """Fills the free cells so that every tile count is met. Each step swaps
    tiles of the same kind (solid for solid, open for open), so no overview
    block and no walkable cell changes."""
    def below_solid(c, r):
        return r + 1 < ROWS and p.cells[r + 1][c] in SOLID

    def beside_cave(c, r):
        return any(p.cells[rr][cc] in "S-" for cc, rr in neighbours(c, r))

    # Solid against open: carve small rubble pockets deep down, or fill the
    # spike hollow's lower corners.
    solid_target = sum(n for ch, n in target.items() if ch in SOLID)
    surplus = sum(n for ch, n in p.count().items() if ch in SOLID) - solid_target
    pockets = [(c, r) for bc in range(3, 60, 2) for c, r in ((bc * 8 + 3, 62), (bc * 8 + 4, 62),
                                                             (bc * 8 + 3, 63), (bc * 8 + 4, 63))]
    convert(p, [cr for cr in pockets if p.cells[cr[1]][cr[0]] == "#"], "S", surplus)
    def under_crumbling_floor(c, r):
        return any(p.cells[rr][c] == "~" for rr in range(r - 4, r))

    convert(p, cells_of(p, "S", lambda c, r: (r >= 52 and not under_crumbling_floor(c, r))
                        or (r == 48 and 320 <= c <= 340), key=lambda c, r: (r == 48, c, -r)), "#", -surplus)
    # Solid cells: linings of caves, rocks near the surface, grass on tops.
    # Grass in whole stretches of the surface, every other one first.
    convert(p, cells_of(p, "#", lambda c, r: r > 0 and p.cells[r - 1][c] in " /",
                        key=lambda c, r: (c // 24 % 2, c)), "*", need(p, target, "*"))
    convert(p, cells_of(p, "#", lambda c, r: beside_cave(c, r) and below_solid(c, r)
                        and p.cells[r][c - 1] == "S"), "l", need(p, target, "l"))
    # Stone walls at the sides of spikes, never under them.
    convert(p, cells_of(p, "#", lambda c, r: any(p.cells[r][cc] in "!_" for cc in (c - 1, c + 1) if 0 <= cc < COLS),
                        key=lambda c, r: (c, r)), "W", need(p, target, "W"))
    convert(p, cells_of(p, "#", beside_cave, key=lambda c, r: ((c * 7) % 19, r)), "O", need(p, target, "O"))
    convert(p, cells_of(p, "#", beside_cave, key=lambda c, r: (c, r)), "=", need(p, target, "="))
    # Rocks grow out of the clusters there are, the snuggest place first.
    def rocks_around(c, r):
        return sum(p.cells[rr][cc] == "%" for cc in range(max(c - 1, 0), min(c + 2, COLS)) for rr in (r - 1, r, r + 1))

    spread(p, "%", need(p, target, "%"),
           lambda c, r: p.cells[r][c] == "#" and 29 <= r <= 34 and not beside_cave(c, r) and rocks_around(c, r),
           key=lambda c, r: (-rocks_around(c, r), (c * 29 + r * 7) % 53, c))
    # Open cells: posts, surface decoration and cave fill.
    posts(p, need(p, target, "H"))
    if need(p, target, "/") < 0:
        convert(p, cells_of(p, "/", key=lambda c, r: ((c * 37) % 101, c)), " ", -need(p, target, "/"))
    # The sky reaches down into the big pit's mouth, row by row.
    spread(p, " ", need(p, target, " "), lambda c, r: p.cells[r][c] == "S" and 264 <= c <= 287
           and any(p.cells[rr][cc] == " " for cc, rr in neighbours(c, r)), key=lambda c, r: (r, c))
    convert(p, cells_of(p, "S", key=lambda c, r: (-r, c)), "-", need(p, target, "-"))
    # Cave props stand on cave floors, under a ceiling, once the rooms have
    # their planks: a prop among planks would show its cave wall as a square.
    convert(p, cells_of(p, "S", lambda c, r: below_solid(c, r) and any(p.cells[rr][c] in SOLID for rr in range(r)),
                        key=lambda c, r: ((c * 13) % 29, c)), "0", need(p, target, "0"))


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description="Composes the two level maps.")
    parser.add_argument("--out", metavar="DIR", default=os.path.join(root, "world", "maps"),
                        help="folder for plane0.txt and plane1.txt (default: world/maps/)")
    parser.add_argument("--check", metavar="DIR",
                        help="only look for stray tiles in DIR/plane0.txt and plane1.txt")
    args = parser.parse_args()
    if args.check:
        failed = False
        for index in range(2):
            with open(os.path.join(args.check, "plane%d.txt" % index)) as f:
                rows = [line[:COLS] for line in f.read().splitlines()]
            for fault in damage(rows, index):
                print("plane %d: %s" % (index, fault))
                failed = True
        sys.exit(1 if failed else 0)
    out_dir = args.out
    planes = [build_plane0(), build_plane1()]
    failed = False
    for index, p in enumerate(planes):
        balance(p, TARGET_COUNTS[index])
        for fault in damage(["".join(row) for row in p.cells], index):
            print("plane %d: %s" % (index, fault))
            failed = True
        for br, (got, want) in enumerate(zip(overview(p), OVERVIEW[index])):
            for bc, (g, w) in enumerate(zip(got, want)):
                if g != w:
                    print("plane %d block (%d, %d): %r, wanted %r" % (index, bc, br, g, w))
                    failed = True
        counts = p.count()
        for ch in sorted(set(counts) | set(TARGET_COUNTS[index])):
            if counts.get(ch, 0) != TARGET_COUNTS[index].get(ch, 0):
                print("plane %d tile %r: %d, wanted %d" % (index, ch, counts.get(ch, 0),
                                                          TARGET_COUNTS[index].get(ch, 0)))
                failed = True
    if failed:
        sys.exit(1)
    os.makedirs(out_dir, exist_ok=True)
    for index, p in enumerate(planes):
        with open(os.path.join(out_dir, "plane%d.txt" % index), "w") as out:
            out.write(p.text())


if __name__ == "__main__":
    main()
