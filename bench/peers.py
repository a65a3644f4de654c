#!/usr/bin/python3
"""The same computations as the program's benchmarks, on the same cells, with numpy.

  peers.py basic <columns>        the basic statistics of every number parameter (n, mean,
                                  sd, the median and the values of its intervals) with
                                  numpy's nan-functions and a sort of each column
  peers.py correlation <columns>  the pairwise-complete correlation of every pair of number
                                  parameters by four matrix products, and numpy.corrcoef
                                  of the complete columns
  peers.py lstsq <records>        numpy.linalg.lstsq of 10 factors at degree 1 over the given
                                  experiments, and with the leave-one-out forecasts from the
                                  hat matrix
  peers.py stress_lstsq <columns> the same on the stress base's cells: the regression window's
                                  criterion and 10 number factors over the records holding all
                                  eleven values (bench/rfa_views_bench.cpp BM_Regression*)

<columns> is the file `vortela_base_file_time columns` writes. Each prints
"<name> <median seconds>" lines, the median of 5 runs. Needs Debian's python3-numpy; run it
with OPENBLAS_NUM_THREADS=1 to compare with the program on one core.
"""
import statistics
import sys
import time

import numpy as np

RUNS = 5


def median_time(f):
    times = []
    for _ in range(RUNS):
        start = time.perf_counter()
        f()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def read_columns(path):
    raw = np.fromfile(path, dtype="<f8")
    records, count = int(raw[0]), int(raw[1])
    values = raw[2 + count:].reshape(count, records)
    return values


def basic(path):
    columns = read_columns(path)

    def run():
        out = []
        for col in columns:
            v = col[~np.isnan(col)]
            n = v.size
            if n < 2:
                out.append((n,))
                continue
            s = np.sort(v, kind="stable")
            k = int((n - 1.96 * np.sqrt(n) - 1) / 2)
            out.append((n, np.nanmean(col), np.nanstd(col, ddof=1), np.nanmedian(col), s[k - 1], s[n - k]))
        return out

    print("basic_statistics", median_time(run))


def correlation(path):
    columns = read_columns(path).T.copy()  # records x parameters

    def pairwise():
        present = (~np.isnan(columns)).astype(np.float64)
        x = np.nan_to_num(columns)
        n = present.T @ present
        sx = x.T @ present
        sxx = (x * x).T @ present
        sxy = x.T @ x
        cov = sxy - sx * sx.T / n
        var_x = sxx - sx * sx / n
        with np.errstate(invalid="ignore", divide="ignore"):
            return cov / np.sqrt(var_x * var_x.T)

    complete = np.nan_to_num(columns)
    print("correlation_pairwise_complete", median_time(pairwise))
    print("correlation_corrcoef", median_time(lambda: np.corrcoef(complete, rowvar=False)))


def lstsq(records):
    rng = np.random.default_rng(1)
    x = rng.uniform(0, 10, size=(records, 10))
    y = x @ np.arange(1, 11) + rng.normal(0, 1, records)
    design = np.column_stack([np.ones(records), x])

    def fit():
        return np.linalg.lstsq(design, y, rcond=None)[0]

    def leave_one_out():
        beta = fit()
        e = y - design @ beta
        h = ((design @ np.linalg.inv(design.T @ design)) * design).sum(axis=1)
        return design @ beta - h * e / (1 - h)

    print("lstsq", median_time(fit))
    print("lstsq_leave_one_out", median_time(leave_one_out))


# The regression window's function on the stress base (bench/rfa_views_bench.cpp): the
# criterion parameter and 10 number factors at degree 1.
STRESS_CRITERION = 8
STRESS_FACTORS = [12, 15, 19, 22, 26, 29, 33, 36, 40, 43]


def stress_lstsq(path):
    raw = np.fromfile(path, dtype="<f8")
    records, count = int(raw[0]), int(raw[1])
    params = [int(p) for p in raw[2:2 + count]]
    values = raw[2 + count:].reshape(count, records)
    column = {p: values[i] for i, p in enumerate(params)}
    y_all = column[STRESS_CRITERION]
    x_all = np.column_stack([column[p] for p in STRESS_FACTORS])

    def experiments():
        # The records holding the criterion and every factor.
        keep = ~np.isnan(y_all) & ~np.isnan(x_all).any(axis=1)
        return np.column_stack([np.ones(int(keep.sum())), x_all[keep]]), y_all[keep]

    def fit():
        design, y = experiments()
        return np.linalg.lstsq(design, y, rcond=None)[0]

    def leave_one_out():
        design, y = experiments()
        beta = np.linalg.lstsq(design, y, rcond=None)[0]
        e = y - design @ beta
        h = ((design @ np.linalg.inv(design.T @ design)) * design).sum(axis=1)
        return design @ beta - h * e / (1 - h)

    print("stress_experiments", experiments()[1].size)
    print("stress_lstsq", median_time(fit))
    print("stress_lstsq_leave_one_out", median_time(leave_one_out))


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "basic":
        basic(sys.argv[2])
    elif len(sys.argv) == 3 and sys.argv[1] == "correlation":
        correlation(sys.argv[2])
    elif len(sys.argv) == 3 and sys.argv[1] == "stress_lstsq":
        stress_lstsq(sys.argv[2])
    elif len(sys.argv) == 3 and sys.argv[1] == "lstsq":
        lstsq(int(sys.argv[2]))
    else:
        print(__doc__, file=sys.stderr)
        sys.exit(2)


if __name__ == "__main__":
    main()
