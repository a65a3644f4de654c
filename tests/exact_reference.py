#!/usr/bin/env python3
"""Writes tests/data/exact_reference.txt: data whose statistics and least-squares fits
challenge floating point (day numbers, years, values offset by 1e15, values near 1e-300 and
1e200, a constant, two values), with their results computed exactly, in rational arithmetic
on the very doubles the tests read, and rounded once to the nearest double.

    python3 tests/exact_reference.py > tests/data/exact_reference.txt

Each case is a block: "[name]", then "key value value ..." lines; a value that does not
exist is "none". The tests read the file; they do not run this script.
"""

from fractions import Fraction

import mpmath

mpmath.mp.dps = 60


def exact(values):
    return [Fraction(v) for v in values]


def sqrt_of(q):
    """The double nearest the square root of a non-negative fraction."""
    return float(mpmath.sqrt(mpmath.mpf(q.numerator) / q.denominator))


def mean_sd(values):
    xs = exact(values)
    n = len(xs)
    mean = sum(xs) / n
    squares = sum((x - mean) ** 2 for x in xs)
    return mean, sqrt_of(squares / (n - 1))


def pearson_r(xs, ys):
    xs, ys = exact(xs), exact(ys)
    n = len(xs)
    mx, my = sum(xs) / n, sum(ys) / n
    sxy = sum((x - mx) * (y - my) for x, y in zip(xs, ys))
    sxx = sum((x - mx) ** 2 for x in xs)
    syy = sum((y - my) ** 2 for y in ys)
    if sxx == 0 or syy == 0:
        return None
    sign = 1 if sxy >= 0 else -1
    return sign * sqrt_of(sxy * sxy / (sxx * syy))


def least_squares(xs, ys, degree):
    """The coefficients B0..Bdegree of the least-squares polynomial, exactly."""
    xs, ys = exact(xs), exact(ys)
    size = degree + 1
    a = [[sum(x ** (i + j) for x in xs) for j in range(size)] + [sum(y * x ** i for x, y in zip(xs, ys))]
         for i in range(size)]
    for i in range(size):
        p = next(r for r in range(i, size) if a[r][i] != 0)
        a[i], a[p] = a[p], a[i]
        for r in range(size):
            if r != i and a[r][i] != 0:
                f = a[r][i] / a[i][i]
                a[r] = [u - f * v for u, v in zip(a[r], a[i])]
    beta = [a[i][size] / a[i][i] for i in range(size)]
    fitted = [sum(b * x ** k for k, b in enumerate(beta)) for x in xs]
    return [float(b) for b in beta], [float(f) for f in fitted]


def noise(i, scale):
    """A fixed irregular sequence in [-scale, scale]."""
    return scale * (((i * 7919 + 13) % 101) - 50) / 50


def block(name, **items):
    print(f"[{name}]")
    for key, value in items.items():
        values = value if isinstance(value, list) else [value]
        print(key, " ".join("none" if v is None else repr(float(v)) for v in values))
    print()


def moments_case(name, values):
    mean, sd = mean_sd(values)
    block(name, values=values, mean=mean, sd=sd)


def pair_case(name, xs, ys):
    block(name, x=xs, y=ys, r=pearson_r(xs, ys))


def fit_case(name, xs, ys, degree):
    beta, fitted = least_squares(xs, ys, degree)
    block(name, degree=degree, x=xs, y=ys, coefficients=beta, fitted=fitted)


def main():
    print("# Written by tests/exact_reference.py; exact results rounded once to double.")
    print()
    offset = [1e15 + k / 8 for k in (1, 3, 2, 5, 4, 6, 9, 7, 8, 10)]
    moments_case("moments offset 1e15", offset)
    moments_case("moments near 1e-300", [1e-300 * (1 + i / 7) for i in (3, 1, 4, 1, 5, 9, 2, 6)])
    moments_case("moments near 1e200", [1e200 * (1 + i / 7) for i in (3, 1, 4, 1, 5, 9, 2, 6)])
    moments_case("moments constant", [7.25] * 6)
    moments_case("moments two values", [1.0, 4.0])

    pair_case("pair offset 1e15", offset, [1e15 + k / 8 for k in (2, 1, 4, 3, 7, 5, 6, 10, 9, 8)])
    pair_case("pair near 1e-300", [1e-300 * (1 + i / 7) for i in (3, 1, 4, 1, 5, 9, 2, 6)],
              [2e-300 * (1 + i / 5) for i in (2, 7, 1, 8, 2, 8, 1, 8)])
    pair_case("pair near 1e200", [1e200 * (1 + i / 7) for i in (3, 1, 4, 1, 5, 9, 2, 6)],
              [3e200 * (1 + i / 5) for i in (2, 7, 1, 8, 2, 8, 1, 8)])
    pair_case("pair constant y", [1.0, 2.0, 3.0, 4.0], [5.5] * 4)
    pair_case("pair two values", [1.0, 3.0], [10.0, 4.0])

    # Day numbers over about three years, a measurement drifting with them.
    days = [45000.0 + 47 * i + (i * i) % 11 for i in range(24)]
    level = [12.5 + 0.004 * (d - 45500) - 2e-6 * (d - 45500) ** 2 + noise(i, 0.3) for i, d in enumerate(days)]
    level = [float(v) for v in level]
    for degree in (1, 2, 3):
        fit_case(f"fit day numbers degree {degree}", days, level, degree)
    years = [1950.0 + 3 * i + i % 2 for i in range(24)]
    counts = [float(round(300 + 0.5 * (t - 1985) ** 2 - 0.01 * (t - 1985) ** 3 + noise(i, 4.0), 3))
              for i, t in enumerate(years)]
    fit_case("fit years degree 3", years, counts, 3)
    tiny = [1e-300 * (1 + i / 7) for i in (3, 1, 4, 1, 5, 9, 2, 6, 8, 7)]
    fit_case("fit near 1e-300 degree 1", tiny, [2.0 + i + noise(i, 0.5) for i in range(10)], 1)
    huge = [1e200 * (1 + i / 7) for i in (3, 1, 4, 1, 5, 9, 2, 6, 8, 7)]
    fit_case("fit near 1e200 degree 1", huge, [2.0 + i + noise(i, 0.5) for i in range(10)], 1)


if __name__ == "__main__":
    main()
