#!/usr/bin/env python3
"""Runs every benchmark program of the project and prints one table of figures against the goals
in bench/goals.tsv.

    python3 bench/report.py BIN_FOLDER [--goals bench/goals.tsv] [--startup-runs N]

Every bench_* program in BIN_FOLDER runs once with --benchmark_format=json; bench/startup.sh runs
on a virtual screen of its own when Xvfb and xdotool are there. A benchmark with repetitions is judged on its
median. A goal whose benchmark is missing says "not built" (its program is not there) or "not
found" (the program ran without it). Exits 1 when a program fails, else 0, goals met or not.
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TO_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
# Name parts that say how a benchmark was run, not what it measures.
RUN_OPTION = re.compile(r"^(repeats|iterations|min_time|min_warmup_time|real_time|manual_time|process_time|threads)(:.*)?$")


def read_goals(path):
    goals = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) < 5:
                sys.exit(f"{path}:{number}: expected program, benchmark, figure, goal, unit[, note]")
            program, benchmark, figure, goal, unit = fields[:5]
            if figure == "real_time" and unit not in TO_NS:
                sys.exit(f"{path}:{number}: a time goal needs a unit of {', '.join(TO_NS)}, not '{unit}'")
            try:
                value = float(goal)
            except ValueError:
                sys.exit(f"{path}:{number}: the goal '{goal}' is not a number")
            goals.append({"program": program, "benchmark": benchmark, "figure": figure, "goal": value,
                          "unit": unit, "note": fields[5] if len(fields) > 5 else ""})
    return goals


def benchmark_key(run_name):
    parts = run_name.split("/")
    return "/".join([parts[0]] + [p for p in parts[1:] if not RUN_OPTION.match(p)])


def run_program(path, timeout):
    """The measured rows of one program: {benchmark: row}, the median row for a repeated one."""
    env = dict(os.environ)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    proc = subprocess.run([path, "--benchmark_format=json"], capture_output=True, text=True, env=env,
                          timeout=timeout)
    if proc.returncode != 0:
        raise RuntimeError(f"exit {proc.returncode}: {proc.stderr.strip()[-400:]}")
    try:
        data = json.loads(proc.stdout)
    except json.JSONDecodeError as e:
        raise RuntimeError(f"output is not JSON ({e})")
    rows = {}
    for row in data.get("benchmarks", []):
        key = benchmark_key(row.get("run_name", row["name"]))
        if row.get("run_type") == "aggregate":
            if row.get("aggregate_name") == "median":
                rows[key] = row
        elif rows.get(key, {}).get("aggregate_name") != "median":
            rows[key] = row
    return rows


def run_startup(bin_folder, runs, timeout):
    if not (shutil.which("Xvfb") and shutil.which("xdotool")):
        raise FileNotFoundError("Xvfb or xdotool missing")
    if not os.access(os.path.join(bin_folder, "vemora"), os.X_OK):
        raise FileNotFoundError("the game is not built")
    # The script starts its own virtual screen (tests/e2e/xvfb.sh) when there is no display.
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    proc = subprocess.run(["bash", os.path.join(HERE, "startup.sh"), os.path.abspath(bin_folder), str(runs)],
                          env=env,
                          capture_output=True, text=True, timeout=timeout)
    found = re.search(r"^median: (\d+(?:\.\d+)?) ms$", proc.stdout, re.M)
    if proc.returncode != 0 or not found:
        raise RuntimeError(f"exit {proc.returncode}: {(proc.stdout + proc.stderr).strip()[-400:]}")
    return {"start to selection dialog": {"median": float(found.group(1)), "time_unit": "ms"}}


def figure_of(row, figure, unit):
    """The figure in the goal's unit: times are converted, counters taken as they are."""
    if figure in ("real_time", "cpu_time"):
        return row[figure] * TO_NS[row.get("time_unit", "ns")] / TO_NS[unit]
    value = row.get(figure)
    return float(value) if isinstance(value, (int, float)) else None


def show(value):
    if value >= 100:
        return f"{value:.0f}"
    if value >= 1:
        return f"{value:.2f}"
    return f"{value:.3g}"


def natural_unit(row):
    unit = row.get("time_unit", "ns")
    return unit if unit in TO_NS else "ns"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("bin", help="the folder of the built programs")
    parser.add_argument("--goals", default=os.path.join(HERE, "goals.tsv"))
    parser.add_argument("--startup-runs", type=int, default=15)
    parser.add_argument("--timeout", type=int, default=900, help="seconds one program may take")
    args = parser.parse_args()

    goals = read_goals(args.goals)
    programs = sorted(p for p in os.listdir(args.bin)
                      if p.startswith("bench_") and os.access(os.path.join(args.bin, p), os.X_OK))
    measured = {}  # program -> {benchmark: row}
    problems = {}  # program -> why it has no figures
    for program in programs:
        print(f"running {program} ...", file=sys.stderr, flush=True)
        try:
            measured[program] = run_program(os.path.join(args.bin, program), args.timeout)
        except (RuntimeError, subprocess.TimeoutExpired, OSError) as e:
            problems[program] = f"failed ({e})"
    print("running startup.sh ...", file=sys.stderr, flush=True)
    try:
        measured["startup.sh"] = run_startup(args.bin, args.startup_runs, args.timeout)
    except FileNotFoundError as e:
        problems["startup.sh"] = f"not run ({e})"
    except (RuntimeError, subprocess.TimeoutExpired, OSError) as e:
        problems["startup.sh"] = f"failed ({e})"

    def find(benchmark):
        for program, rows in measured.items():
            if benchmark in rows:
                return rows[benchmark]
        return None

    table = []  # benchmark, figure, measured, goal, verdict
    verdicts = {}
    judged = set()
    for g in goals:
        row = find(g["benchmark"])
        goal_text = f"< {g['goal']:g} {g['unit']}"
        if row is None:
            if g["program"] in problems:
                verdict = problems[g["program"]].split(" (")[0]
            elif g["program"] in measured:
                verdict = "not found"
            else:
                verdict = "not built"
            table.append((g["benchmark"], g["figure"], "-", goal_text, verdict))
        else:
            value = figure_of(row, g["figure"], g["unit"])
            if value is None:
                table.append((g["benchmark"], g["figure"], "-", goal_text, "no such figure"))
                verdict = "no such figure"
            else:
                verdict = "met" if value < g["goal"] else "missed"
                table.append((g["benchmark"], g["figure"], f"{show(value)} {g['unit']}", goal_text, verdict))
        verdicts[verdict] = verdicts.get(verdict, 0) + 1
        judged.add((g["benchmark"], g["figure"]))
    # Every other benchmark, with its time and no goal.
    for program in sorted(measured):
        for benchmark, row in measured[program].items():
            figure = "real_time" if "real_time" in row else "median"
            if (benchmark, figure) in judged or figure not in row:
                continue
            unit = natural_unit(row)
            value = figure_of(row, figure, unit) if figure == "real_time" else row[figure]
            table.append((benchmark, figure, f"{show(value)} {unit}", "-", "no goal"))
            verdicts["no goal"] = verdicts.get("no goal", 0) + 1

    header = ("benchmark", "figure", "measured", "goal", "verdict")
    widths = [max(len(r[i]) for r in table + [header]) for i in range(5)]
    line = lambda r: "  ".join(r[i].ljust(widths[i]) if i in (0, 1, 4) else r[i].rjust(widths[i]) for i in range(5)).rstrip()
    print(line(header))
    print("  ".join("-" * w for w in widths))
    for r in table:
        print(line(r))
    print()
    print(", ".join(f"{n} {v}" for v, n in sorted(verdicts.items(), key=lambda x: -x[1])))
    for program, why in sorted(problems.items()):
        print(f"{program}: {why}")
    return 1 if any(why.startswith("failed") for why in problems.values()) else 0


if __name__ == "__main__":
    sys.exit(main())
