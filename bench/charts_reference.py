#!/usr/bin/python3
"""Reference figures of the bar charts, computed apart from the program's code.

  charts_reference.py    prints the figures that tests/charts and tests/rfa_views expect of
                         the test fixtures: the weight histograms, the significance chart
                         and the chart of two selections (heights in logical units).

The rules: a weight bar is 70·w/Wmax units (Wmax the largest |w|) and its share
100·w/Wmax; the significance chart's scale is the running maximum of M + t plus the
margin, raised to 0.7·max(M + m·t) so that no interval top stands more than 100 units
up, a bar 70·M/Max, an interval from max(70·(M - m·t)/Max, -10) to 70·(M + m·t)/Max; the
chart of two selections' scale is the largest M + m raised to 0.9·max(M + m·t), a bar
90·M/Max, an interval from max(90·(M - m·t)/Max, -10) to 90·(M + m·t)/Max; a share of n
in a total N is 100·n/N, drawn 50·n/N units high. Plain Python, no packages.
"""


def weight_bars(weights):
    wmax = max([abs(w) for w in weights] + [0])
    if wmax == 0:
        return [(0.0, 0.0) for _ in weights]
    return [(70 * w / wmax, 100 * w / wmax) for w in weights]


def difference(groups, margin):
    """groups: (M, t, m·t) per group."""
    top = 0.0
    for m, t, mt in groups:
        if m + t > top:
            top = m + t + margin
    if top > 0:
        top = max(top, 0.7 * max(m + mt for m, _, mt in groups))
    if top <= 0:
        return top, []
    return top, [(70 * m / top, max(70 * (m - mt) / top, -10), 70 * (m + mt) / top) for m, _, mt in groups]


def two_selections(groups):
    """groups: (M, m, m·t) per selection."""
    top = 0.0
    for m, e, _ in groups:
        if m + e > top:
            top = m + e
    if top > 0:
        top = max(top, 0.9 * max(m + mt for m, _, mt in groups))
    if top <= 0:
        return top, []
    return top, [(90 * m / top, max(90 * (m - mt) / top, -10), 90 * (m + mt) / top) for m, _, mt in groups]


def shares(sizes):
    total = sum(sizes)
    return [(100 * n / total, 50 * n / total) for n in sizes] if total else [(0, 0) for _ in sizes]


def main():
    print("weight histogram (bar, share):")
    print("  2, -4, 1       ", weight_bars([2, -4, 1]))
    print("  3, -1.5, 0     ", weight_bars([3, -1.5, 0]))
    print("  0, 0           ", weight_bars([0, 0]))
    print("significance chart (Max; bar, bottom, top):")
    print("  equal, margin 20", difference([(10, 2, 2), (10, 2, 2)], 20))
    print("  no margin       ", difference([(10, 2, 2)], 0))
    print("  raised          ", difference([(10, 2, 10)], 0))
    print("  margin 20       ", difference([(10, 2, 10)], 20))
    print("  bottom          ", difference([(2, 2, 6)], 0))
    print("  sizes 3 and 1   ", shares([3, 1]))
    print("  whole sample    ", shares([4, 0]))
    print("two selections (Max; bar, bottom, top):")
    print("  fitting         ", two_selections([(10, 2, 2), (5, 1, 1)]))
    print("  worked example  ", two_selections([(10, 2, 4), (5, 1, 2)]))
    print("  bottom          ", two_selections([(2, 1, 10), (1, 1, 1)]))
    print("  sizes 30 and 10 ", shares([30, 10]))


if __name__ == "__main__":
    main()
