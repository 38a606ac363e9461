#!/usr/bin/python3
"""Draws the rows tools/bench-methods keeps: each method's time over its floor
(xfloor) across input sizes, on ACGT, for the DLL under Wine and the native
build, one panel a method, one line a build and mode.

usage: tools/bench_plot.py OUT.png DLL.tsv NATIVE.tsv   (either TSV may be missing)
"""
import math
import os
import sys

BUILDS = (("DLL under Wine", "tab:blue"), ("native", "tab:orange"))
MODES = (("warm", "-"), ("reused", ":"), ("fresh", "--"))
SMALL_LIMIT = 1024  # under it the floor is the host's copy of the result + malloc/free


def fail(message):
    print(f"bench_plot: {message}; try 'tools/bench-methods --help'", file=sys.stderr)
    sys.exit(2)


def check_out(out):
    """The picture's name: a .png file in a folder that exists (matplotlib
    would otherwise add an extension of its own, or fail on the folder)."""
    if not out.lower().endswith(".png") or os.path.basename(out)[:-4] == "":
        fail(f"wants a FILE.png to draw into, got [{out}]")
    folder = os.path.dirname(out) or "."
    if not os.path.isdir(folder):
        fail(f"no folder [{folder}] to draw [{out}] into")


def read_rows(path):
    """{(method, mode): {size: xfloor}} and the methods in their order."""
    curves, order = {}, []
    if not os.path.exists(path):
        return curves, order
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            cells = line.rstrip("\r\n").split("\t")
            if len(cells) < 10 or cells[0] != "row" or cells[2] != "acgt":
                continue
            method, size, mode = cells[1], int(cells[3]), cells[4]
            seconds, floor = float(cells[5]), float(cells[9])
            if size <= 0 or floor <= 0:
                continue
            curves.setdefault((method, mode), {})[size] = seconds / floor
            if method not in order:
                order.append(method)
    return curves, order


def size_name(n):
    for unit, name in ((1 << 20, "M"), (1 << 10, "K")):
        if n >= unit and n % unit == 0:
            return f"{n // unit}{name}"
    return str(n)


def main(argv):
    if len(argv) == 2 and argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        return 0
    if len(argv) != 4:
        fail("wants OUT.png DLL.tsv NATIVE.tsv")
    out, paths = argv[1], argv[2:]
    check_out(out)
    try:
        builds = [read_rows(p) for p in paths]
    except (OSError, ValueError) as e:
        fail(f"cannot read the rows: {e}")
    methods = []
    for _, order in builds:
        methods += [m for m in order if m not in methods]
    if not methods:
        fail(f"no rows in {' or '.join(paths)}; run tools/bench-methods first")

    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    from matplotlib.ticker import FixedLocator, NullLocator

    columns = 4
    rows = math.ceil(len(methods) / columns)
    fig, axes = plt.subplots(rows, columns, figsize=(4.4 * columns, 3.2 * rows + 0.8), squeeze=False)
    sizes = sorted({s for curves, _ in builds for c in curves.values() for s in c})
    ratios = [r for curves, _ in builds for c in curves.values() for r in c.values()]
    top = max(2.0, min(max(ratios) * 1.1, 100.0))
    bottom = min(0.5, max(min(ratios) * 0.9, 0.1))
    for i, method in enumerate(methods):
        ax = axes[i // columns][i % columns]
        ax.set_xscale("log", base=2)
        ax.set_yscale("log")
        ax.axvspan(sizes[0] / 1.5, SMALL_LIMIT / 1.5, color="0.93", zorder=0)
        ax.axhline(1.0, color="0.4", linewidth=0.8)
        for (build, colour), (curves, _) in zip(BUILDS, builds):
            for mode, style in MODES:
                curve = curves.get((method, mode))
                if curve:
                    xs = sorted(curve)
                    ax.plot(xs, [curve[x] for x in xs], style, color=colour, marker=".", linewidth=1.4,
                            label=f"{build}, {mode}")
        ax.set_title(method, fontsize=10)
        ax.set_xlim(sizes[0] / 1.5, sizes[-1] * 1.5)
        ax.set_ylim(bottom, top)
        ax.xaxis.set_major_locator(FixedLocator(sizes))
        ax.xaxis.set_minor_locator(NullLocator())
        ax.set_xticklabels([size_name(s) for s in sizes], fontsize=7, rotation=90)
        yticks = [t for t in (0.1, 0.2, 0.3, 0.5, 0.7, 1, 1.5, 2, 3, 5, 10, 20, 50, 100) if bottom <= t <= top]
        ax.yaxis.set_major_locator(FixedLocator(yticks))
        ax.yaxis.set_minor_locator(NullLocator())
        ax.set_yticklabels([f"{t:g}" for t in yticks], fontsize=8)
        ax.grid(True, which="major", color="0.85", linewidth=0.6)
    for j in range(len(methods), rows * columns):
        axes[j // columns][j % columns].axis("off")
    handles, labels = axes[0][0].get_legend_handles_labels()
    if len(methods) < rows * columns:  # in the first empty panel
        spare = axes[len(methods) // columns][len(methods) % columns]
        spare.legend(handles, labels, loc="center left", fontsize=11, frameon=False)
    else:
        fig.legend(handles, labels, loc="lower right", ncol=2, fontsize=9, frameon=False)
    fig.suptitle("Time of a call over its floor, ACGT input (1 = the floor; lower is better). "
                 "Grey: under 1 KiB the floor is the host's copy of the result and one malloc/free; "
                 "from 1 KiB, the scratch block written once and the host's copy.", fontsize=10)
    fig.tight_layout(rect=(0, 0, 1, 0.97))
    try:
        fig.savefig(out, dpi=100, format="png")
    except (OSError, ValueError) as e:
        fail(f"cannot write [{out}]: {e}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
