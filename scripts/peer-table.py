#!/usr/bin/env python3
"""Runs the hot paths beside their peers and prints one table of ratios against their aims.

Every ratio is ours / peer, both sides measured in the same run and interleaved, so that the
machine's speed drifting during the run falls on both alike:

  - whole commands (zorhost settings get|set|list beside a plain nlohmann-json program doing
    the same): the two programs run in turn, A B A B ..., each run's processor time (user +
    system) taken from the system's accounting of the finished child;
  - benchmarks that time their sides in turn inside one benchmark (the "Alternated" and
    "Ratio" ones): repetitions of that benchmark, its sides' times read from its counters;
  - any other pair of benchmarks: one repetition of each side in turn, each in a process of
    its own.

The ratio shown is the median of the ratios of the pairs (repetition by repetition); "ours"
and "peer" are the medians of each side. Pin the run to one quiet core, e.g.

    taskset -c 3 python3 scripts/peer-table.py --build build --repetitions 5

Durable saves sync on both sides (file and directory); the "save CPU" rows turn every sync off
for both sides at once. A row whose benchmark is not built says NOT MEASURED.
"""

import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DECLARATIONS = os.path.join(SOURCE_DIR, "DraftingBaseSettings", "resources", "settings",
                            "DraftingOptions.json")
# From a few keys to far beyond any real repository; 19,000 is where an old bound on entries
# stopped a load.
SIZES = (10, 100, 1000, 10000, 19000, 100000)


class Pairs(list):
    """(ours, peer) samples, and the unit the program reported them in."""

    def __init__(self, samples, unit=""):
        super().__init__(samples)
        self.unit = unit


class Row:
    def __init__(self, path, aim, pairs=None, ours=None, peer=None, unit=""):
        self.path, self.aim = path, aim
        self.unit = getattr(pairs, "unit", "") or unit
        self.ratio = statistics.median(a / b for a, b in pairs if b > 0) if pairs else None
        self.ours = ours if ours is not None else (
            statistics.median(a for a, _ in pairs) if pairs else None)
        self.peer = peer if peer is not None else (
            statistics.median(b for _, b in pairs) if pairs else None)
        # The whole table takes minutes: say on stderr how far it got.
        print("%-8s %s" % ("-" if self.ratio is None else "%.2fx" % self.ratio, path),
              file=sys.stderr, flush=True)


# --- Google Benchmark programs ----------------------------------------------------------------

class Bench:
    """One benchmark program: what it has, and its runs."""

    def __init__(self, binary, repetitions):
        self.binary, self.repetitions = binary, repetitions
        self.names = set()
        self.cache = {}
        if os.access(binary, os.X_OK):
            listed = subprocess.run([binary, "--benchmark_list_tests"], check=True,
                                    stdout=subprocess.PIPE, text=True).stdout
            self.names = set(listed.split())

    def has(self, name):
        return name in self.names

    def once(self, names, repetitions=1):
        """The iteration rows of one process running the named benchmarks, by name."""
        pattern = "^(" + "|".join(re.escape(n) for n in names) + ")$"
        out = subprocess.run(
            [self.binary, "--benchmark_filter=" + pattern, "--benchmark_format=json",
             "--benchmark_repetitions=%d" % repetitions],
            check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
        rows = {}
        for row in json.loads(out)["benchmarks"]:
            if row.get("run_type", "iteration") == "iteration":
                rows.setdefault(row["run_name"], []).append(row)
        return rows

    def repeated(self, name):
        """Repetitions of one benchmark that times its sides in turn itself."""
        if name not in self.cache:
            self.cache[name] = self.once([name], self.repetitions).get(name, [])
        return self.cache[name]

    def counters(self, name, ours, peer):
        """(ours, peer) counter pairs of each repetition, or None."""
        if not self.has(name):
            return None
        pairs = [(r[ours], r[peer]) for r in self.repeated(name) if ours in r and peer in r]
        return pairs or None

    def alternated(self, ours, peer, key):
        """One repetition of each side in turn, each in its own process."""
        if not (self.has(ours) and self.has(peer)):
            return None
        pairs = Pairs([])
        for _ in range(self.repetitions):
            a = self.once([ours])[ours][0]
            b = self.once([peer])[peer][0]
            pairs.append((a[key], b[key]))
            if key.endswith("_time"):
                pairs.unit = a.get("time_unit", "")
        return pairs


# --- whole commands ---------------------------------------------------------------------------

def run_once(argv, env):
    """Processor and wall seconds of one run of argv, its output thrown away."""
    devnull = os.open(os.devnull, os.O_RDWR)
    try:
        start = time.perf_counter()
        pid = os.posix_spawn(argv[0], argv, env, file_actions=[
            (os.POSIX_SPAWN_DUP2, devnull, 0), (os.POSIX_SPAWN_DUP2, devnull, 1),
            (os.POSIX_SPAWN_DUP2, devnull, 2)])
        _, status, usage = os.wait4(pid, 0)
        wall = time.perf_counter() - start
    finally:
        os.close(devnull)
    if os.waitstatus_to_exitcode(status) != 0:
        raise RuntimeError("%s failed (%d)" % (" ".join(argv), os.waitstatus_to_exitcode(status)))
    return usage.ru_utime + usage.ru_stime, wall


def command_rows(bin_dir, runs):
    host, peer = os.path.join(bin_dir, "zorhost"), os.path.join(bin_dir, "settings_peer")
    if not (os.access(host, os.X_OK) and os.access(peer, os.X_OK)):
        return [Row("zorhost settings %s (vs nlohmann-json program)" % v, 2.0)
                for v in ("get", "set", "list")]
    scratch = tempfile.mkdtemp(prefix="peer-table-")
    try:
        ours_dir, peer_dir = os.path.join(scratch, "ours"), os.path.join(scratch, "peer")
        os.mkdir(ours_dir)
        os.mkdir(peer_dir)
        env = {k: v for k, v in os.environ.items()
               if k not in ("ZOR_RESOURCE_PATH", "ZorReferenceSettingPath")}
        env["ZOR_SETTINGS_DIR"] = ours_dir
        key = "DrwLegendTableTitleHeight"
        # Both start from the file the host writes, with a value of the user's in it.
        run_once([host, "settings", "set", "DraftingOptions", key, "0.005"], env)
        user_file = os.path.join(peer_dir, "DraftingOptions.json")
        shutil.copy(os.path.join(ours_dir, "DraftingOptions.json"), user_file)

        def compare(ours_argv, peer_argv):
            cpu, wall = [], []
            for i in range(runs + 1):  # the first pair warms the caches and is not counted
                a = run_once(ours_argv(i), env)
                b = run_once(peer_argv(i), env)
                if i:
                    cpu.append((a[0] * 1e3, b[0] * 1e3))
                    wall.append((a[1] * 1e3, b[1] * 1e3))
            return cpu, wall

        rows = []
        verbs = {
            "get": (lambda i: [host, "settings", "get", "DraftingOptions", key],
                    lambda i: [peer, "get", DECLARATIONS, user_file, key]),
            # Another value every run, so that every save writes.
            "set": (lambda i: [host, "settings", "set", "DraftingOptions", key,
                               "0.%06d" % (5000 + i)],
                    lambda i: [peer, "set", DECLARATIONS, user_file, key, "0.%06d" % (5000 + i)]),
            "list": (lambda i: [host, "settings", "list", "DraftingOptions"],
                     lambda i: [peer, "list", DECLARATIONS, user_file]),
        }
        for verb, (ours_argv, peer_argv) in verbs.items():
            cpu, wall = compare(ours_argv, peer_argv)
            what = "read, change, durable write" if verb == "set" else "read"
            rows.append(Row("zorhost settings %s, CPU (vs nlohmann-json program: %s)" %
                            (verb, what), 2.0, cpu, unit="ms"))
            rows.append(Row("zorhost settings %s, elapsed (vs the same)" % verb, 2.0, wall,
                            unit="ms"))
        return rows
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


# --- the table --------------------------------------------------------------------------------

def settings_rows(bench):
    rows = []

    # From the benchmark that times the sides in turn; where it is not built, from the two
    # benchmarks of the fallback (ours, peer, field) alternated process by process.
    def alternated(path, name, ours, peer, aim, fallback):
        if bench.has(name):
            rows.append(Row(path, aim, bench.counters(name, ours + "_us", peer + "_us"),
                            unit="us"))
        else:
            rows.append(Row(path, aim, bench.alternated(*fallback)))

    def per_key_growth(path, name, side, aim):
        small, large = name % 1000, name % 100000
        if not (bench.has(small) and bench.has(large)):
            rows.append(Row(path, aim))
            return
        counter = side + "_ns_per_key"
        a = statistics.median(r[counter] for r in bench.repeated(large))
        b = statistics.median(r[counter] for r in bench.repeated(small))
        rows.append(Row(path, aim, [(a, b)], unit="ns/key"))

    for keys in SIZES:
        name, k = "BM_PeerLoadAlternated/keys:%d" % keys, "/keys:%d" % keys
        alternated("load, %d keys (vs QSettings)" % keys, name, "repository", "qsettings", 0.7,
                   ("BM_PeerLoadRepository" + k, "BM_PeerLoadQSettings" + k, "cpu_time"))
        alternated("load, %d keys (vs nlohmann parse of the same bytes)" % keys, name,
                   "repository", "nlohmann", 1.2,
                   ("BM_PeerLoadRepository" + k, "BM_PeerLoadNlohmann" + k, "cpu_time"))
    per_key_growth("load per key, 100000 keys (vs 1000 keys)", "BM_PeerLoadAlternated/keys:%d",
                   "repository", 1.2)
    for keys in SIZES:
        k = "/keys:%d/noSync:1" % keys
        alternated("save CPU without syncs, %d keys (vs nlohmann dump)" % keys,
                   "BM_PeerSaveCpuAlternated/keys:%d" % keys, "repository", "nlohmann", 1.3,
                   ("BM_PeerSaveRepository" + k, "BM_PeerSaveNlohmann" + k, "cpu_time"))
    per_key_growth("save CPU per key, 100000 keys (vs 1000 keys)",
                   "BM_PeerSaveCpuAlternated/keys:%d", "repository", 1.2)
    for keys in SIZES:
        name, k = "BM_PeerDurableSaveAlternated/keys:%d" % keys, "/keys:%d/noSync:0" % keys
        alternated("durable save, %d keys (vs QSettings sync)" % keys, name, "repository",
                   "qsettings", 1.0,
                   ("BM_PeerSaveRepository" + k, "BM_PeerSaveQSettings" + k, "real_time"))
        alternated("durable save, %d keys (vs nlohmann: write, fsync, rename, fsync dir)" % keys,
                   name, "repository", "nlohmann", 1.3,
                   ("BM_PeerSaveRepository" + k, "BM_PeerSaveNlohmann" + k, "real_time"))
    k = "keys:10000/noSync:%d"
    rows.append(Row("first durable save after a load, 10000 keys (vs QSettings sync)", 1.0,
                    bench.alternated("BM_PeerFirstSaveRepository/" + k % 0,
                                     "BM_PeerSaveQSettings/" + k % 0, "real_time")))
    rows.append(Row("first save CPU after a load, 10000 keys (vs nlohmann dump)", 1.3,
                    bench.alternated("BM_PeerFirstSaveRepository/" + k % 1,
                                     "BM_PeerSaveNlohmann/" + k % 1, "cpu_time")))
    rows.append(Row("WriteAttr(double) changed (vs unordered_map)", 2.0,
                    bench.alternated("BM_PeerWriteAttrDouble/keys:1000",
                                     "BM_PeerMapWriteDouble/keys:1000", "cpu_time")))
    for counter in ("bytesPerKey", "allocsPerKey"):
        rows.append(Row("heap %s, 10000 keys (vs unordered_map)" % counter, 1.5,
                        bench.alternated("BM_PeerHeapRepository/keys:10000/iterations:1",
                                         "BM_PeerHeapMap/keys:10000/iterations:1", counter)))
    return rows


def script_rows(bench):
    def per_call(path, name):
        return Row(path, 1.3, bench.counters(name, "registered_ns_per_call", "bare_ns_per_call"),
                   unit="ns")

    return [
        per_call("registered script call, no argument (vs bare Duktape)",
                 "BM_RegisteredOverBareRatio/iterations:10"),
        per_call("registered script call, two arguments (vs bare Duktape)",
                 "BM_RegisteredWithArgumentsOverBareRatio/iterations:10"),
        Row("registered script call, no argument, loops (vs bare Duktape)", 1.3,
            bench.alternated("BM_RegisteredFunctionLoop", "BM_BareDuktapeFunctionLoop",
                             "cpu_time")),
    ]


def page_rows(bench):
    return [
        Row("40-widget page with 40 bindings (vs no bindings)", 3.0,
            bench.alternated("BM_BuildBoundPage", "BM_BuildPageWithoutBindings", "cpu_time")),
        Row("legend table page (vs its widgets without bindings)", 3.0,
            bench.alternated("BM_BuildLegendTablePage", "BM_BuildLegendTablePageWithoutBindings",
                             "cpu_time")),
    ]


def window_rows(bench):
    # The options window beside a plain Qt form with the same rows, built in one benchmark
    # that times them in turn.
    names = sorted(n for n in bench.names if "BesidePlainForm" in n)
    if not names:
        return [Row("options window (vs a plain Qt form with the same rows)", 1.5)]
    return [Row("options window (vs a plain Qt form with the same rows)", 1.5,
                bench.counters(names[0], "window_ms", "form_ms"), unit="ms")]


def shown(value, unit):
    if value is None:
        return "-"
    scale = ["ns", "us", "ms", "s"]
    while unit in scale[:-1] and value >= 1000:
        value, unit = value / 1000, scale[scale.index(unit) + 1]
    return "%.4g %s" % (value, unit)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build", help="build directory (default: build)")
    parser.add_argument("--repetitions", type=int, default=5,
                        help="repetitions of each benchmark side (default: 5)")
    parser.add_argument("--command-runs", type=int, default=30,
                        help="runs of each whole command, each side (default: 30)")
    parser.add_argument("--groups", default="commands,settings,script,pages,window",
                        help="which rows, comma-separated (default: all)")
    args = parser.parse_args()
    bin_dir = os.path.join(args.build, "bin")
    groups = set(args.groups.split(","))

    def bench(name):
        return Bench(os.path.join(bin_dir, name), args.repetitions)

    rows = []
    if "commands" in groups:
        rows += command_rows(bin_dir, args.command_runs)
    if "settings" in groups:
        rows += settings_rows(bench("bench_settings"))
    if "script" in groups:
        rows += script_rows(bench("bench_script"))
    if "pages" in groups:
        rows += page_rows(bench("bench_templates"))
    if "window" in groups:
        rows += window_rows(bench("bench_options"))

    width = max(len(r.path) for r in rows)
    print("%-*s  %14s  %14s  %7s  %5s" % (width, "path", "ours", "peer", "ratio", "aim"))
    failed = 0
    for r in rows:
        if r.ratio is None:
            failed += 1
            print("%-*s  %14s  %14s  %7s  %4.1fx  NOT MEASURED" % (width, r.path, "-", "-", "-",
                                                                   r.aim))
            continue
        met = r.ratio <= r.aim
        failed += not met
        print("%-*s  %14s  %14s  %6.2fx  %4.1fx%s" % (
            width, r.path, shown(r.ours, r.unit), shown(r.peer, r.unit), r.ratio, r.aim,
            "" if met else "  NOT MET"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
