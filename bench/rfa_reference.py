#!/usr/bin/python3
"""Reference least-squares figures for the regression-factor analysis.

  rfa_reference.py fixtures   the coefficients and figures of the test fixtures, computed
                              with numpy (the constants of tests/rfa/fit_test.cpp)
  rfa_reference.py bench      the time of numpy.linalg.lstsq on the data of
                              bench/rfa_bench.cpp (5,000 and 100,000 experiments x 10 factors
                              at degree 2), generated from the same seed, with the first
                              coefficients, and of lstsq with the leave-one-out forecasts
                              from the hat matrix (BM_FitWithLeaveOneOut's comparison)

Needs Debian's python3-numpy; the fixtures also use python3-scipy for the critical F.
"""
import sys
import time

import numpy as np


def design(x, deg):
    """x: n x m array of factor values, deg: the degrees D_g. Columns: 1, the factors, then
    every factor's powers 2..D_g ascending, factor by factor."""
    cols = [np.ones(len(x))] + [x[:, g] for g in range(len(deg))]
    cols += [x[:, g] ** d for g in range(len(deg)) for d in range(2, deg[g] + 1)]
    return np.column_stack(cols)


K1 = [1, 2, 3, 4, 5, 6, 12, 24, np.inf]
K2 = list(range(1, 21)) + [22, 24, 26, 28, 30, 40, 60, 120, np.inf]


def pick(f, labels):
    idx = None
    for j, lab in enumerate(labels[:-1]):
        if f > lab:
            idx = j + 1
    return None if idx is None else labels[idx]


def fcrit(k1, k2):
    from scipy.stats import chi2, f as fdist
    if np.isinf(k1) and np.isinf(k2):
        return 1.0
    if np.isinf(k2):
        return round(chi2.ppf(.95, k1) / k1, 1)
    if np.isinf(k1):
        return round(k2 / chi2.ppf(.05, k2), 1)
    return round(fdist.ppf(.95, k1, k2), 1)


def fit(X, y, q=0):
    n, N = X.shape
    T = N - 1
    if n <= T:
        return None
    beta = np.linalg.lstsq(X, y, rcond=None)[0]
    Fv = X @ beta
    e = y - Fv
    RSS = e @ e
    f1, f2 = n - T + 1, n - 1
    SST = ((y - y.mean()) ** 2).sum()
    F = (RSS / f1) / (SST / f2) if SST > 0 else None
    k1, k2 = pick(f1, K1), pick(f2, K2)
    Fcr = fcrit(k1, k2) if k1 is not None and k2 is not None else None
    verdict = 1 if (F is not None and Fcr is not None and Fcr > .5 and F <= Fcr) else 2
    h = np.einsum('ij,jk,ik->i', X, np.linalg.inv(X.T @ X), X)
    d2 = -h * e / (1 - h)
    m2 = round(np.sqrt((np.round(d2, 7) ** 2).sum()) / n, 3)
    return dict(beta=beta, F=F, Fcr=Fcr, verdict=verdict, calc=Fv - q, d2=d2, m2=m2)


# The fixture of the three-factor function U (degree 3), V (degree 1), W (degree 2).
U = [1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 0.5, 1.2, 2.2, 3.3, 0.8]
V = [3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8]
W = [0.2, 0.9, 0.4, 0.7, 0.1, 0.6, 0.3, 0.8, 0.5, 1.0, 0.05, 0.45]
Y = [10.2, 12.5, 11.1, 14.8, 13.3, 18.9, 12.0, 15.5, 14.1, 13.9, 16.2, 17.7]


def fixtures():
    X = design(np.column_stack([U, V, W]), [3, 1, 2])
    r = fit(X, np.array(Y))
    np.set_printoptions(precision=17)
    print("U3 V W2 coefficients (constant, U, V, W, U^2, U^3, W^2):")
    for b in r["beta"]:
        print("  %.17g" % b)
    print("F = %.17g  Fcr = %s  verdict = %d  m2 = %s" % (r["F"], r["Fcr"], r["verdict"], r["m2"]))
    print("d2 =", ["%.10g" % v for v in r["d2"]])


def splitmix_units(seed, count):
    """The first count draws of splitmix64 from seed, as units in [0, 1)."""
    with np.errstate(over="ignore"):
        state = np.uint64(seed) + np.arange(1, count + 1, dtype=np.uint64) * np.uint64(0x9E3779B97F4A7C15)
        z = state
        z = (z ^ (z >> np.uint64(30))) * np.uint64(0xBF58476D1CE4E5B9)
        z = (z ^ (z >> np.uint64(27))) * np.uint64(0x94D049BB133111EB)
        z = z ^ (z >> np.uint64(31))
    return (z >> np.uint64(11)).astype(np.float64) * 2.0 ** -53


def bench_data(n=5000, m=10, seed=20240611):
    """The data of bench/rfa_bench.cpp: factor g of record i is uniform on 0..10, the
    criterion 5 + sum(0.3 g x - 0.05 x^2) plus noise uniform on -1..1 (each record draws its
    m factors, then its noise)."""
    units = splitmix_units(seed, n * (m + 1)).reshape(n, m + 1)
    x = 10.0 * units[:, :m]
    total = np.full(n, 5.0)
    for g in range(m):
        total = total + 0.3 * (g + 1) * x[:, g] - 0.05 * x[:, g] * x[:, g]
    y = total + (2.0 * units[:, m] - 1.0)
    return x, y


def bench():
    for n in (5000, 100000):
        bench_size(n)


def bench_size(n):
    x, y = bench_data(n)
    X = design(x, [2] * x.shape[1])
    runs = 200 if n <= 5000 else 10
    for _ in range(3):
        beta = np.linalg.lstsq(X, y, rcond=None)[0]
    start = time.perf_counter()
    for _ in range(runs):
        beta = np.linalg.lstsq(X, y, rcond=None)[0]
    elapsed = (time.perf_counter() - start) / runs
    print("numpy.linalg.lstsq on %d x %d: %.3f ms" % (X.shape[0], X.shape[1], elapsed * 1e3))
    print("beta0 = %.12g  beta1 = %.12g" % (beta[0], beta[1]))

    def with_leave_one_out():
        beta = np.linalg.lstsq(X, y, rcond=None)[0]
        e = y - X @ beta
        h = ((X @ np.linalg.inv(X.T @ X)) * X).sum(axis=1)
        return X @ beta - h * e / (1 - h)

    times = []
    for _ in range(5):
        start = time.perf_counter()
        for _ in range(max(1, runs // 5)):
            loo = with_leave_one_out()
        times.append((time.perf_counter() - start) / max(1, runs // 5))
    print("numpy.linalg.lstsq with the leave-one-out from the hat matrix on %d: %.3f ms (median of 5)"
          % (n, sorted(times)[2] * 1e3))
    print("leave-one-out forecast of record 1 = %.12g (BM_FitWithLeaveOneOut/%d record1)" % (loo[0], n))


if __name__ == "__main__":
    {"fixtures": fixtures, "bench": bench}[sys.argv[1] if len(sys.argv) > 1 else "bench"]()
