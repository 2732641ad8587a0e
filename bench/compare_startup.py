#!/usr/bin/env python3
"""Start-up of the tool against the toolkit's floor on one Qt platform.

Runs tarnwick_startup, bare_window_startup and text_window_startup in turn (so that a change
in the machine's load hits all alike), after a few unmeasured runs that fill the page cache,
and prints the median whole-process wall time and peak resident memory of each and the
ratios to the bare window, the floor the goal is set against. The window with one line of
text shows how much of the difference the font system alone makes.

usage: compare_startup.py BUILD_DIR PLATFORM [RUNS]
"""

import os
import statistics
import subprocess
import sys
import time

PROGRAMS = ("tarnwick_startup", "bare_window_startup", "text_window_startup")
WARM_UP_RUNS = 3
GOAL = 1.15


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


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__.strip())
    build_dir, platform = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) == 4 else 20
    env = dict(os.environ, QT_QPA_PLATFORM=platform)
    paths = {name: os.path.join(build_dir, "bench", name) for name in PROGRAMS}

    for _ in range(WARM_UP_RUNS):
        for name in PROGRAMS:
            run_once(paths[name], env)
    seconds = {name: [] for name in PROGRAMS}
    kilobytes = {name: [] for name in PROGRAMS}
    for _ in range(runs):
        for name in PROGRAMS:
            wall, peak = run_once(paths[name], env)
            seconds[name].append(wall)
            kilobytes[name].append(peak)

    time_ms = {name: statistics.median(seconds[name]) * 1e3 for name in PROGRAMS}
    memory_mb = {name: statistics.median(kilobytes[name]) / 1024 for name in PROGRAMS}
    print(f"start-up on {platform}, median of {runs} runs each")
    print(f"  {'':32}{'wall ms':>10}{'peak RSS MiB':>14}")
    for name in PROGRAMS:
        print(f"  {name:32}{time_ms[name]:10.1f}{memory_mb[name]:14.1f}")
    tarnwick, bare, _ = PROGRAMS
    for name in (tarnwick, "text_window_startup"):
        print(f"  {name + ' / bare':32}{time_ms[name] / time_ms[bare]:9.2f}x"
              f"{memory_mb[name] / memory_mb[bare]:13.2f}x")
    time_met = time_ms[tarnwick] / time_ms[bare] <= GOAL
    memory_met = memory_mb[tarnwick] / memory_mb[bare] <= GOAL
    print(f"  goal {GOAL:.2f}x: time {'met' if time_met else 'missed'}, "
          f"memory {'met' if memory_met else 'missed'}")


if __name__ == "__main__":
    main()
