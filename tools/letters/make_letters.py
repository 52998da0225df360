#!/usr/bin/env python3
"""Writes content/templates/letters.json: one collectible template per capital letter, the letter
built of boxes from a 5 x 7 dot font (each row's runs of dots merged into one box).

Run from the repository root after changing the font or the look: python3 tools/letters/make_letters.py
"""
import json
import pathlib

FONT = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "C": [".####", "#....", "#....", "#....", "#....", "#....", ".####"],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "G": [".####", "#....", "#....", "#..##", "#...#", "#...#", ".####"],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "I": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"],
    "J": ["..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "Q": [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    "Z": ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
}

CELL = 0.17    # size of one dot, in world units: a letter stands 1.19 high
DEPTH = 0.22
COLOR = "#FFC83D"
LIFT = 0.9      # the letter's centre above the track, where the pickup's trigger is


def boxes(rows):
    out = []
    for r, row in enumerate(rows):
        c = 0
        while c < len(row):
            if row[c] != "#":
                c += 1
                continue
            start = c
            while c < len(row) and row[c] == "#":
                c += 1
            width = c - start
            x = (start + width / 2 - 2.5) * CELL
            y = LIFT + (3 - r) * CELL
            out.append({"name": f"Row{r}Dots{start}", "position": [round(x, 4), round(y, 4), 0],
                        "components": [{"type": "MeshRenderer", "shape": "box",
                                        "size": [round(width * CELL, 4), CELL, DEPTH], "color": COLOR}]})
    return out


def main():
    templates = [{"name": "Letter" + letter, "children": boxes(rows)} for letter, rows in sorted(FONT.items())]
    lines = ['{', '  "templates": [']
    for i, t in enumerate(templates):
        lines.append('    ' + json.dumps(t, ensure_ascii=False) + (',' if i + 1 < len(templates) else ''))
    lines += ['  ]', '}', '']
    root = pathlib.Path(__file__).resolve().parents[2]
    (root / "content/templates/letters.json").write_text("\n".join(lines))


if __name__ == "__main__":
    main()
