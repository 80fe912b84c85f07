#!/usr/bin/env python3
"""Runs form1_bench and prints each Form1 figure beside Qt's own.

    bench/print_ratios.py build/ci/bench/form1_bench [--repetitions N] [benchmark flags...]

Every benchmark runs N times (10 unless told); the figure is the minimum over
the repetitions, the least disturbed by whatever else the machine is doing.
A ratio is Form1's time over the other variant's: 1.10 is 10% slower.
ConversionOnly, a part of Form1's click, is given as its share of the click.
"""

import json
import subprocess
import sys
from collections import OrderedDict


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    binary, rest = argv[1], argv[2:]
    repetitions = "10"
    if "--repetitions" in rest:
        i = rest.index("--repetitions")
        repetitions = rest[i + 1]
        del rest[i:i + 2]
    output = subprocess.run(
        [binary, "--benchmark_format=json", "--benchmark_repetitions=" + repetitions,
         "--benchmark_report_aggregates_only=true", *rest],
        check=True, stdout=subprocess.PIPE, text=True).stdout
    groups = OrderedDict()
    units = {}
    for run in json.loads(output)["benchmarks"]:
        if run.get("aggregate_name") != "min":
            continue
        parts = [p for p in run["run_name"].split("/") if p != "real_time"]
        key = "/".join([parts[0], *parts[2:]])
        groups.setdefault(key, OrderedDict())[parts[1]] = run["real_time"]
        units[key] = run["time_unit"]
    for key, variants in groups.items():
        ours = variants.get("Form1")
        cells = []
        for variant, time in variants.items():
            cell = f"{variant} {time:.4g} {units[key]}"
            if ours is not None and variant == "ConversionOnly":
                cell += f" ({100 * time / ours:.1f}% of Form1)"
            elif ours is not None and variant != "Form1":
                cell += f" (Form1 / {variant} = {ours / time:.2f})"
            cells.append(cell)
        print(f"{key}: " + "; ".join(cells))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
