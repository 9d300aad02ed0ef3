"""The drawn maps of the shipped levels; scripts/make_levels.py turns them into level files.

A spec: file (the file name), name (shown, translated in data/localization.csv), map, and
optionally moves (scramble moves: the start's distance from the solution), seed, colors
({path: palette index}), rule (0 exclusive, 1 additive, 2 free), goal (0 plain, 1 checkpoints,
2 ordered checkpoints), checkpoints ({path: [numbers]}), finish (1 universal finishes),
prerequisites ([(master, slave)]), mirrors ([((col, line), (col, line), kind)]), axes
([((col, line), 1 along x | 2 along z)]), radius, keep ([(col, line)] tiles never scrambled),
fill ([((col, line) of a spare tile, [cells it is dragged over])]).
"""

A, B, C, D, E, F = range(6)

FIRST_STEPS = [
    dict(file="first_drive", name="First drive", moves=1, seed=3, map="""
A#######a
"""),
    dict(file="around_the_bend", name="Around the bend", moves=2, seed=5, map="""
A#####
.....#
.....#
a#####
"""),
    dict(file="zigzag", name="Zigzag", moves=3, seed=7, map="""
A###.....
...#.....
...####..
......#..
......##a
"""),
    dict(file="long_way_round", name="The long way round", moves=4, seed=11, map="""
.#######.
.#.....#.
A#..o..#.
.......#.
a#######.
"""),
    dict(file="traffic_jam", name="Traffic jam", moves=6, seed=13, map="""
A########
........#
..#######
..#......
..######a
"""),
]

CROSSROADS = [
    dict(file="two_cars", name="Two cars", moves=2, seed=3, map="""
A######a
........
B######b
"""),
    dict(file="side_by_side", name="Side by side", moves=3, seed=5, map="""
A#####a
B#####b
"""),
    dict(file="detour", name="Detour", moves=4, seed=7, map="""
...B...
...#...
A#####a
#..#..#
#..#..#
#..b..#
#######
"""),
    dict(file="three_lanes", name="Three lanes", moves=5, seed=9, map="""
A#######a
.........
B#######b
.........
C#######c
"""),
]

COLORS = [
    dict(file="mixing", name="Mixing colors", moves=2, seed=3, rule=1, map="""
A#.....#a
.#.....#.
.#######.
.#.....#.
D#.....#d
"""),
    dict(file="rainbow", name="Rainbow", moves=3, seed=5, rule=1, map="""
A#.......#a
.#.......#.
B#########b
.#.......#.
C#.......#c
"""),
    dict(file="same_color", name="Not the same", moves=4, seed=7, rule=1, colors={A: 0, B: 3, C: 0},
         map="""
A#......#a
.#......#.
.########.
.#......#.
B#......#b
..........
C########c
"""),
    dict(file="white_out", name="White out", moves=5, seed=9, rule=1, colors={A: 0, B: 1, C: 2},
         map="""
A###.....#a
...#.....#.
B#########b
...#.....#.
C###.....#c
"""),
]

CHECKPOINTS = [
    dict(file="checkpoint", name="Checkpoint", moves=2, seed=3, goal=1, checkpoints={A: [1]}, map="""
A#####a
.#...#.
.##1##.
"""),
    dict(file="two_stops", name="Two stops", moves=3, seed=5, goal=1, checkpoints={A: [1, 2]},
         map="""
A###1##
#.....#
#.#2###
#.#....
####a..
"""),
    dict(file="in_order", name="In order", moves=4, seed=7, goal=2, checkpoints={A: [1, 2]}, map="""
.###1###.
.#.....#.
A#.....#.
.#.....#.
a###2###.
"""),
    dict(file="tour", name="Sightseeing", moves=5, seed=9, goal=2, checkpoints={A: [1, 2, 3]},
         map="""
#1####2#
#......#
A......#
.......#
a####3##
"""),
]

ANYWHERE = [
    dict(file="any_finish", name="Any finish", moves=2, seed=3, finish=1, map="""
A######b
........
B######a
"""),
    dict(file="meeting_point", name="Meeting point", moves=3, seed=5, map="""
A###*###a
"""),
    dict(file="swap", name="Swap", moves=4, seed=7, finish=1, map="""
A####b
.....#
B###.#
...#.#
a###.#
"""),
    dict(file="star_stops", name="Star stops", moves=5, seed=9, finish=1, map="""
A##*####a
........#
B####*##b
"""),
]

TEAMWORK = [
    dict(file="waiting_car", name="Waiting car", moves=2, seed=3, prerequisites=[(A, B)], map="""
A#####a
.......
B#####b
"""),
    dict(file="convoy", name="Convoy", moves=3, seed=5, prerequisites=[(A, B), (B, C)], map="""
A######a
........
B######b
........
C######c
"""),
    dict(file="two_starts", name="Two starts", moves=3, seed=7, map="""
A.......
........
A######a
"""),
    dict(file="head_start", name="Head start", moves=5, seed=9, prerequisites=[(A, B)], map="""
A#####a
......#
B####.#
....#.#
....#b.
"""),
]

MIRRORS = [
    dict(file="mirror_tiles", name="Mirror tiles", moves=1, seed=3, mirrors=[((2, 0), (5, 0), 4)],
         map="""
A######a
"""),
    dict(file="opposites", name="Opposites", moves=2, seed=5, mirrors=[((2, 0), (5, 0), 2)], map="""
A######a
"""),
    dict(file="double_mirror", name="Double mirror", moves=3, seed=7,
         mirrors=[((2, 0), (2, 2), 3)], map="""
A######a
........
B######b
"""),
    dict(file="looking_glass", name="Looking glass", moves=4, seed=9,
         mirrors=[((1, 0), (6, 0), 1), ((3, 2), (4, 2), 4)], map="""
A######a
.......#
b#######
"""),
]

WORKSHOP = [
    dict(file="one_way", name="One way", moves=2, seed=3, axes=[((2, 0), 2), ((5, 0), 2)], map="""
A######a
"""),
    dict(file="short_reach", name="Short reach", moves=3, seed=5, radius=1, map="""
A#####a
.#...#.
.#####.
"""),
    dict(file="missing_tiles", name="Missing tiles", moves=1, seed=7, keep=[(4, 2)],
         fill=[((4, 2), [(4, 1), (4, 0)])], map="""
A###x###a
.........
....#....
"""),
    dict(file="grass", name="Grass", moves=2, seed=9, map="""
..g..g..
A######a
"""),
    dict(file="workbench", name="Workbench", moves=5, seed=11, radius=1,
         axes=[((3, 0), 2), ((6, 0), 1)], map="""
A#######a
.g..g....
"""),
]

GRAND_TOUR = [
    dict(file="rush_hour", name="Rush hour", moves=6, seed=3, rule=1, colors={A: 0, B: 3},
         prerequisites=[(A, B)], map="""
A##.....##a
..#.....#..
..#######..
..#.....#..
B##.....##b
"""),
    dict(file="checkered", name="Checkered flag", moves=6, seed=5, goal=1, checkpoints={A: [1]},
         finish=1, map="""
A###1###a
........#
B#######b
"""),
    dict(file="mirror_maze", name="Mirror maze", moves=6, seed=7, mirrors=[((2, 0), (2, 4), 2)],
         map="""
A#####a
......#
..#####
..#....
B#####b
"""),
    dict(file="grand_finale", name="Grand finale", moves=8, seed=9, rule=1, colors={A: 0, B: 1, C: 2},
         goal=1, checkpoints={A: [1]}, map="""
A####1###a
.....#....
B#########b
.....#....
C#########c
"""),
]

CAMPAIGN = [
    ("First steps", FIRST_STEPS),
    ("Crossroads", CROSSROADS),
    ("Colors", COLORS),
    ("Checkpoints", CHECKPOINTS),
    ("Anywhere", ANYWHERE),
    ("Teamwork", TEAMWORK),
    ("Mirrors", MIRRORS),
    ("Workshop", WORKSHOP),
    ("Grand tour", GRAND_TOUR),
]

EXTRA = [
    dict(file="spaghetti", name="Spaghetti", moves=10, seed=21, map="""
A######.#####
......#.#...#
.####.#.#.#.#
.#..#.###.#.#
.#..#.....#.#
.####.....#.#
.#........#.#
.##########.a
"""),
    dict(file="four_lanes", name="Four lanes", moves=9, seed=22, map="""
A###########a
......#......
B###########b
......#......
C###########c
......#......
D###########d
"""),
    dict(file="prism", name="Prism", moves=9, seed=23, rule=1, colors={A: 0, B: 1, C: 2, D: 5},
         map="""
A##.......##a
..#.......#..
B############b
..#.......#..
C##.......##c
.............
D###########d
"""),
    dict(file="slalom", name="Slalom", moves=9, seed=24, goal=2, checkpoints={A: [1, 3, 4, 2]},
         map="""
.#1###.###3#.
.#...#.#...#.
A#...###...#.
.#.........#.
a###2###4###.
"""),
    dict(file="roundabout", name="Roundabout", moves=10, seed=25, finish=1, map="""
A#############c
......#........
B#############a
........#......
C#############b
"""),
    dict(file="relay", name="Relay", moves=10, seed=26, prerequisites=[(A, B), (B, C)], map="""
A#########a
..........#
B########.#
........#.#
C#####..#.#
.....#..#..
.....#..b..
.....c.....
"""),
    dict(file="kaleidoscope", name="Kaleidoscope", moves=8, seed=27,
         mirrors=[((2, 0), (8, 0), 1), ((2, 4), (8, 4), 4)], map="""
A#########a
...........
...........
...........
B#########b
"""),
    dict(file="tight_squeeze", name="Tight squeeze", moves=10, seed=28, radius=1,
         axes=[((3, 0), 2), ((7, 0), 2), ((5, 2), 1)], map="""
A#########a
.#.......#.
.#########.
"""),
    dict(file="overgrown", name="Overgrown", moves=10, seed=29, map="""
.g..g..g..g.
A##########a
.g..g..g..g.
B##########b
.g..g..g..g.
"""),
    dict(file="junkyard", name="Junkyard", moves=7, seed=30, keep=[(4, 2), (8, 2)],
         fill=[((4, 2), [(4, 1), (4, 0)]), ((8, 2), [(8, 1), (8, 0)])], map="""
A###x###x###a
.............
....#...#....
"""),
    dict(file="night_shift", name="Night shift", moves=11, seed=31, rule=1, colors={A: 0, B: 3},
         goal=1, checkpoints={A: [1], B: [2]}, prerequisites=[(A, B)], map="""
A###1#.....#a
.....#.....#.
.....#######.
.....#.....#.
B####2.....#b
"""),
    dict(file="masterpiece", name="Masterpiece", moves=12, seed=32, rule=1, colors={A: 0, B: 3},
         mirrors=[((1, 0), (1, 4), 2)], map="""
A####*####a
.#.......#.
.#########.
.#.......#.
B#########b
"""),
]
