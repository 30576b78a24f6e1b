#!/usr/bin/env python3
"""Reads the lines report.py printed (standard input) and prints one table of every
goal in them: the line, our figure, the reference or floor, the ratio, the goal and
whether it holds. Every goal of every line is taken, whoever wrote the line, as long
as it keeps the lines' format:

    LABEL: ours FIGURE[, REFERENCE FIGURE][, ratio R] (goal OP LIMIT: holds|MISSED)

A line may hold several goals one after another ("...; OTHER LABEL: ours ... (goal
...)"). A line that says "not measured" is listed as such. Exits 0 either way: a
missed goal is a finding, not a failure of the run.

usage: report.py RESULTS | table.py"""
import re
import sys

GOAL = re.compile(r"\(goal ([^:()]*): (holds|MISSED)\)")
OURS = re.compile(r"\bours (?:CPU )?([^,;()]+?)(?=,|;| \(|$)")
RATIO = re.compile(r"(?:time ratio|ratio|ours / floor) ([0-9.]+)")


def rows_of(line):
    """The goals of one report line as (label, ours, reference, ratio, goal, state)."""
    line = line.strip()
    if not line:
        return []
    head, _, _ = line.partition(": ")
    if "not measured" in line and not GOAL.search(line):
        return [(head, "not measured", "", "", "", "not measured")]
    rows, start = [], 0
    for match in GOAL.finditer(line):
        part = line[start:match.start()].strip(" ;,")
        start = match.end()
        label = head
        # A later goal of the line names itself ("...; dragging a group of 100: ours ...").
        if rows:
            named = re.match(r"(.*?): ours\b", part)
            label = f"{head}; {named.group(1).strip()}" if named else head
        ours = OURS.search(part)
        ours_text = ours.group(1).strip() if ours else ""
        after = part[ours.end():] if ours else part
        ratio = RATIO.search(after)
        reference = after[:ratio.start()] if ratio else after
        reference = re.sub(r"\s+\(?$", "", reference.strip(" ,;("))
        goal = match.group(1).split(", ")[0]  # the limit; a remark after it stays in the line
        rows.append((label, ours_text, reference, ratio.group(1) if ratio else "", goal, match.group(2)))
    return rows


def main():
    rows = [row for line in sys.stdin for row in rows_of(line)]
    if not rows:
        print("no goals in the report")
        return
    head = ("line", "ours", "reference or floor", "ratio", "goal", "state")
    widths = [min(60, max(len(str(r[i])) for r in rows + [head])) for i in range(len(head))]

    def show(row):
        cells = []
        for i, cell in enumerate(row):
            cell = str(cell)
            if len(cell) > widths[i]:
                cell = cell[:widths[i] - 3] + "..."
            cells.append(cell.ljust(widths[i]))
        return " | ".join(cells).rstrip()

    print()
    print(show(head))
    print("-+-".join("-" * w for w in widths))
    for row in rows:
        print(show(row))
    held = sum(1 for r in rows if r[5] == "holds")
    missed = sum(1 for r in rows if r[5] == "MISSED")
    print(f"\n{held} goals hold, {missed} missed, {len(rows) - held - missed} not measured")


if __name__ == "__main__":
    main()
