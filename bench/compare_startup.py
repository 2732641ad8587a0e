#!/usr/bin/env python3
"""Start-up of the tool against its floor on one Qt platform.

The floor (floor_startup) is Qt with one window of the tool's size drawing one Korean label in
the tool's Korean font. The two run as pairs, one right after the other and in alternating
order, so that a change in the machine's load hits both runs of a pair alike; each pair gives
one ratio of whole-process wall time and one of peak resident memory. A few unmeasured pairs
fill the page cache first. Printed: the median of each program's runs, the median ratio with
the spread of the middle half of the pairs (25th to 75th percentile), and the same for Qt's
empty window (bare_window_startup) against the floor, which shows what Qt alone costs.

usage: compare_startup.py BUILD_DIR PLATFORM [PAIRS]
"""

import os
import statistics
import subprocess
import sys
import time

TOOL, FLOOR, BARE = "tarnwick_startup", "floor_startup", "bare_window_startup"
WARM_UP_PAIRS = 3
TIME_GOAL = 1.25
MEMORY_GOAL = 1.15


def run_once(path, env):
    """Wall seconds and peak resident kilobytes of one whole run."""
    start = time.perf_counter()
    process = subprocess.Popen([path], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
    # wait4 reports this one child's peak memory, where getrusage would give the peak of
    # every child so far.
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    errors = process.stderr.read().decode(errors="replace")
    process.stderr.close()
    if process.returncode != 0:
        sys.exit(f"{path} ended with {process.returncode}:\n{errors}")
    return seconds, usage.ru_maxrss


def run_pair(first, second, index, env):
    """One run of each; every other pair starts with the second."""
    order = (first, second) if index % 2 == 0 else (second, first)
    results = {path: run_once(path, env) for path in order}
    return results[first], results[second]


def quartiles(values):
    low, median, high = statistics.quantiles(values, n=4, method="inclusive")
    return low, median, high


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__.strip())
    build_dir, platform = sys.argv[1], sys.argv[2]
    pairs = int(sys.argv[3]) if len(sys.argv) == 4 else 40
    env = dict(os.environ, QT_QPA_PLATFORM=platform)
    path = {name: os.path.join(build_dir, "bench", name) for name in (TOOL, FLOOR, BARE)}

    runs = {name: [] for name in path}
    ratios = {name: ([], []) for name in (TOOL, BARE)}
    for index in range(WARM_UP_PAIRS + pairs):
        for name in (TOOL, BARE):
            program, floor = run_pair(path[name], path[FLOOR], index, env)
            if index < WARM_UP_PAIRS:
                continue
            runs[name].append(program)
            runs[FLOOR].append(floor)
            ratios[name][0].append(program[0] / floor[0])
            ratios[name][1].append(program[1] / floor[1])

    print(f"start-up on {platform}: {pairs} pairs with the floor each, in turn")
    print(f"  {'median of the runs':32}{'wall ms':>10}{'peak RSS MiB':>14}")
    for name in (TOOL, FLOOR, BARE):
        wall = statistics.median(run[0] for run in runs[name]) * 1e3
        peak = statistics.median(run[1] for run in runs[name]) / 1024
        print(f"  {name:32}{wall:10.1f}{peak:14.1f}")
    print(f"  {'ratio to the floor, by pair':32}{'time':>21}{'memory':>21}")
    for name in (TOOL, BARE):
        cells = ""
        for values in ratios[name]:
            low, median, high = quartiles(values)
            cells += f"{median:9.3f}x ({low:.3f}-{high:.3f})"
        print(f"  {name:32}{cells}")
    time_ratio = statistics.median(ratios[TOOL][0])
    memory_ratio = statistics.median(ratios[TOOL][1])
    print(f"  goal {TIME_GOAL:.2f}x time: {'met' if time_ratio <= TIME_GOAL else 'missed'}, "
          f"{MEMORY_GOAL:.2f}x memory: {'met' if memory_ratio <= MEMORY_GOAL else 'missed'}")


if __name__ == "__main__":
    main()
