#!/usr/bin/env python3
"""Runs the hot-path benchmarks beside their peers and prints one table of ratios.

Every ratio is ours / peer, both measured in the same run of the same program: medians of the
repetitions asked for. Pin the run to one quiet core, e.g.

    taskset -c 3 python3 scripts/peer-table.py --build build --repetitions 5

Durable saves sync on both sides (file and directory); the "save CPU" rows turn every sync off
for both sides at once.
"""

import argparse
import json
import subprocess
import sys


def run(binary, pattern, repetitions):
    out = subprocess.run(
        [binary, "--benchmark_filter=" + pattern, "--benchmark_format=json",
         "--benchmark_repetitions=%d" % repetitions, "--benchmark_report_aggregates_only=true"],
        check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
    medians = {}
    for row in json.loads(out)["benchmarks"]:
        if row.get("aggregate_name") == "median":
            medians[row["run_name"]] = row
    return medians


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build", help="build directory (default: build)")
    parser.add_argument("--repetitions", type=int, default=5)
    args = parser.parse_args()
    bin_dir = args.build + "/bin/"

    rows = []  # (path, ours, peer, unit, ratio, aim)

    def add(path, ours, peer, aim, key="real_time", unit="time", peer_key=None):
        if ours is None or peer is None:
            rows.append((path, "-", "-", None, aim))
            return
        a, b = ours[key], peer[peer_key or key]
        shown = "%.4g %s" % (a, ours.get("time_unit", "")) if unit == "time" else "%.4g" % a
        shown_peer = "%.4g %s" % (b, peer.get("time_unit", "")) if unit == "time" else "%.4g" % b
        rows.append((path, shown, shown_peer, a / b, aim))

    settings = run(bin_dir + "bench_settings", "^BM_Peer", args.repetitions)
    for keys in (10, 100, 1000, 10000):
        k = "keys:%d" % keys
        add("load, %d keys (vs QSettings)" % keys, settings.get("BM_PeerLoadRepository/" + k),
            settings.get("BM_PeerLoadQSettings/" + k), 1.0)
    for keys in (10, 100, 1000, 10000):
        k = "keys:%d/noSync:0" % keys
        add("durable save, %d keys (vs QSettings sync)" % keys,
            settings.get("BM_PeerSaveRepository/" + k), settings.get("BM_PeerSaveQSettings/" + k), 1.0)
        add("first durable save after a load, %d keys (vs QSettings sync)" % keys,
            settings.get("BM_PeerFirstSaveRepository/" + k), settings.get("BM_PeerSaveQSettings/" + k),
            1.0)
    k = "keys:10000/noSync:1"
    add("save CPU without syncs, 10000 keys (vs nlohmann dump)",
        settings.get("BM_PeerSaveRepository/" + k), settings.get("BM_PeerSaveNlohmann/" + k), 2.0,
        key="cpu_time")
    add("first save CPU after a load, 10000 keys (vs nlohmann dump)",
        settings.get("BM_PeerFirstSaveRepository/" + k), settings.get("BM_PeerSaveNlohmann/" + k), 2.0,
        key="cpu_time")
    add("WriteAttr(double) changed (vs unordered_map)", settings.get("BM_PeerWriteAttrDouble/keys:1000"),
        settings.get("BM_PeerMapWriteDouble/keys:1000"), 2.0, key="cpu_time")
    for counter in ("bytesPerKey", "allocsPerKey"):
        add("heap %s, 10000 keys (vs unordered_map)" % counter,
            settings.get("BM_PeerHeapRepository/keys:10000/iterations:1"),
            settings.get("BM_PeerHeapMap/keys:10000/iterations:1"), 1.5, key=counter, unit="count")

    script = run(bin_dir + "bench_script",
                 "^BM_(RegisteredFunctionLoop|BareDuktapeFunctionLoop|RegisteredOverBareRatio)",
                 args.repetitions)
    add("registered script call (vs bare Duktape)", script.get("BM_RegisteredFunctionLoop"),
        script.get("BM_BareDuktapeFunctionLoop"), 1.3, key="cpu_time")
    # The same two loops timed in turn in one benchmark, ns per call: less exposed to the
    # machine changing between two benchmarks.
    alternated = script.get("BM_RegisteredOverBareRatio/iterations:10")
    add("registered script call, loops alternated (vs bare Duktape)", alternated, alternated, 1.3,
        key="registered_ns_per_call", unit="count", peer_key="bare_ns_per_call")

    pages = run(bin_dir + "bench_templates", "Page", args.repetitions)
    add("40-widget page with 40 bindings (vs no bindings)", pages.get("BM_BuildBoundPage"),
        pages.get("BM_BuildPageWithoutBindings"), 3.0, key="cpu_time")
    add("legend table page (vs its widgets without bindings)", pages.get("BM_BuildLegendTablePage"),
        pages.get("BM_BuildLegendTablePageWithoutBindings"), 3.0, key="cpu_time")

    width = max(len(r[0]) for r in rows)
    print("%-*s  %14s  %14s  %7s  %5s" % (width, "path", "ours", "peer", "ratio", "aim"))
    failed = 0
    for path, ours, peer, ratio, aim in rows:
        if ratio is None:
            failed += 1
            print("%-*s  %14s  %14s  %7s  %4.1fx  NOT MEASURED" % (width, path, ours, peer, "-", aim))
            continue
        met = ratio <= aim
        failed += not met
        print("%-*s  %14s  %14s  %6.2fx  %4.1fx%s" % (width, path, ours, peer, ratio, aim,
                                                    "" if met else "  NOT MET"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
