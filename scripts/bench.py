#!/usr/bin/env python3
"""The goal table of scripts/bench, and the printing of its results.

A pair row R compares the medians of the benchmarks "R/base<suffix>" and
"R/ours<suffix>" (same suffix; one table line per suffix); a kind "time:V" or
"throughput:V" compares "R/V<suffix>" with the base instead (a floor, say).
A counter row reads one user counter of the benchmarks whose name starts with
its prefix (the largest median counts); an each row shows it for every argument.
A linear row compares the time per byte of the largest and the smallest size of
one benchmark.
"""
import json
import re
import sys

# kind: "time" (ratio ours/base of the median time, goal is a maximum),
#       "throughput" (ratio base/ours of the median time, goal is a minimum),
#       "counter" (the figure itself; goal a maximum, None for a figure without goal),
#       "each" (as counter, one line for each argument of the benchmark),
#       "linear" (time per byte at the largest size / at the smallest, goal a maximum).
ROWS = [
    ("FrameSplitter", "frame splitter, 20-60 byte log frames, the link's path (x memcpy throughput)", "throughput",
     0.45),
    ("FrameSplitter", "frame splitter: floor, a bare walk over the headers (x memcpy throughput)",
     "throughput:floor", None),
    ("Screenshot8MiB", "8 MiB screenshot through the link (x plain-socket throughput)", "throughput", 0.6),
    ("LinkLogFlood", "log flood through the link, longest stall in ms (median of 5 runs), line of", "each:stall_ms", 100),
    ("LinkLogFlood", "log flood through the link, GUI-thread us per line, line of", "each:us_per_line", None),
    ("ConnectSilentAddress", "connecting to an address that does not answer (127.0.0.1: both attempts and the adb "
     "steps), longest GUI gap in ms", "counter:gap_ms", 100),
    ("PackingGap", "F5 on a 60 MB project, longest GUI stall in ms until the package is on the device (median of 5 runs)",
     "counter:gap_ms", 100),
    ("SwitchGap", "F5 while a preview shows: longest GUI stall in ms until the run's package is on the device "
     "(median of 5 runs)", "counter:gap_ms", 100),
    ("CancelPutInPlace", "Cancel while a 300 MB package is put in place: ms the cancel waits (median of 5 runs)",
     "counter:cancel_ms", 100),
    ("MoveGap", "moving a 60 MB work directory with the window's dialogs, longest GUI gap in ms (median of 5 runs)",
     "counter:gap_ms", 100),
    ("Import5000", "importing a 5,000-file project with the window's dialogs, longest GUI gap in ms (median of 5 runs)",
     "counter:gap_ms", 100),
    ("LogConsoleLine", "log console, GUI time per wrapped line (x the editor's own layout of it)", "time", 1.3),
    ("Export1000", "export of 1,000 files, every script checked (x zip -r)", "time", 1.1),
    ("Export1000", "export floor: read, CRC and the same deflate calls alone, one thread (x zip -r)", "time:floor",
     None),
    ("Export1000", "export floor: the Lua compile and JSON parse alone, one thread (x zip -r)", "time:checks", None),
    ("IoLoopPostRun", "cross-thread post + run, I/O loop (x Asio)", "time", 2.0),
    ("DefaultLoopPostRun", "cross-thread post + run, default loop (x Asio)", "time", 1.5),
    ("IpcRoundTrip", "IPC round trip (x raw Unix-socket ping-pong)", "time", 1.2),
    ("IpcRoundTrip", "floor: raw ping-pong waiting in epoll_wait before each read, as a loop must (x raw)",
     "time:floor", None),
    ("ProxyRoundTrip", "proxy request -> service echo -> host callback (x raw Unix-socket ping-pong)", "time", 1.6),
    ("ProxyRoundTrip", "floor: raw ping-pong behind four sleeping thread hand-offs (x raw)", "time:floor", None),
    ("StartupXvfb", "studio start to first paint, Xvfb (x bare QScintilla window)", "time", 1.3),
    ("StartupOffscreen", "studio start to first paint, offscreen (x bare QScintilla window)", "time", 1.6),
    ("OpenLuaFile", "opening a Lua file: bytes of memory per byte beyond the document's own",
     "counter:transient_per_byte", 2.0),
    ("OpenLuaFile", "opening a Lua file: peak bytes of memory per byte, document included", "counter:peak_per_byte", None),
    ("OpenLuaFile", "opening a Lua file: time per byte, 10x the size (linear)", "linear", 1.5),
    ("Open25MB", "opening a 25 MB Lua file as a document, the tab switch's check included (x one read of it plus "
     "the editor's own load)", "time", 1.5),
    ("OpenLegacy25MB", "opening a 25 MB legacy-set script as a document, detection and the question's line included "
     "(x the same script written in UTF-8 to 25 MB)", "time", 1.5),
    ("OpenLegacy25MB", "opening a 25 MB legacy-set script: longest GUI gap in ms beyond the editor's own load",
     "counter:gap_ms", 100),
    ("OpenProject5000", "opening a 5,000-file project into the explorer (x plain walk building the same tree)", "time", 3.0),
    ("FindWord10MB", "find a word at the end of a 10 MB document (x plain string search)", "time", 5.0),
    ("Base64Encode", "base64 encode, in process (x QByteArray::toBase64)", "time", None),
    ("Base64Decode", "base64 decode, in process (x QByteArray::fromBase64)", "time", None),
]


def filter_regex(only):
    names = sorted({row[0] for row in ROWS if not only or re.search(only, row[0])})
    return "^(" + "|".join(names) + ")/"


def load(paths):
    medians = {}
    for path in paths:
        try:
            with open(path) as f:
                data = json.load(f)
        except (OSError, ValueError):
            continue
        for b in data.get("benchmarks", []):
            if b.get("run_type") == "aggregate" and b.get("aggregate_name") == "median":
                medians[b["run_name"]] = b
    return medians


def fmt_time(b):
    return "%.4g %s" % (b["real_time"], b.get("time_unit", "ns"))


def pair_lines(prefix, label, kind, goal, medians):
    lines = []
    kind, _, variant = kind.partition(":")
    variant = "/" + (variant or "ours")
    base = {n[len(prefix) + 5:]: b for n, b in medians.items() if n.startswith(prefix + "/base")}
    ours = {n[len(prefix) + len(variant):]: b for n, b in medians.items() if n.startswith(prefix + variant)}
    for suffix in sorted(set(base) & set(ours), key=lambda s: [int(t) if t.isdigit() else t for t in re.split(r"(\d+)", s)]):
        b, o = base[suffix], ours[suffix]
        if kind == "throughput":
            ratio = b["real_time"] / o["real_time"]
            met = None if goal is None else ratio >= goal
            goal_text = "-" if goal is None else ">= %gx" % goal
        else:
            ratio = o["real_time"] / b["real_time"]
            met = None if goal is None else ratio <= goal
            goal_text = "-" if goal is None else "<= %gx" % goal
        shown = re.sub(r"/(real_time|manual_time)$", "", suffix)
        shown = shown.replace("_onecpu", " [both pinned to one CPU]")
        shown = shown.replace("_glnone", " [QT_XCB_GL_INTEGRATION=none]")
        name = label + (" " + shown.lstrip("/") if shown else "")
        lines.append((name, fmt_time(b), fmt_time(o), "%.2fx" % ratio, goal_text, met))
        # What each side wrote, so that a time ratio is read beside the sizes it bought.
        if "compressed_bytes" in b and "compressed_bytes" in o:
            lines.append(("  compressed bytes of the above", "%d" % b["compressed_bytes"],
                          "%d" % o["compressed_bytes"], "%.3fx" % (o["compressed_bytes"] / b["compressed_bytes"]),
                          "-", None))
    if not lines:
        lines.append((label, "-", "-", "-", goal_text_of(kind, goal), "not built"))
    return lines


def goal_text_of(kind, goal):
    if goal is None:
        return "-"
    return (">= %gx" if kind == "throughput" else "<= %gx") % goal


def counter_lines(prefix, label, counter, goal, medians):
    found = [(n, b[counter]) for n, b in medians.items() if n.startswith(prefix + "/") and counter in b]
    if not found:
        return [(label, "-", "-", "-", "-" if goal is None else "<= %g" % goal, "not built")]
    name, value = max(found, key=lambda item: item[1])
    met = None if goal is None else value <= goal
    return [(label, "-", "%.3g" % value, "-", "-" if goal is None else "<= %g" % goal, met)]


def each_lines(prefix, label, counter, goal, medians):
    found = []
    for n, b in medians.items():
        m = re.match(re.escape(prefix) + r"/(\d+)", n)
        if m and counter in b:
            found.append((int(m.group(1)), b[counter]))
    if not found:
        return [(label, "-", "-", "-", "-" if goal is None else "<= %g" % goal, "not built")]
    return [("%s %d B" % (label, arg), "-", "%.3g" % value, "-", "-" if goal is None else "<= %g" % goal,
             None if goal is None else value <= goal) for arg, value in sorted(found)]


def linear_lines(prefix, label, goal, medians):
    sizes = []
    for n, b in medians.items():
        m = re.match(re.escape(prefix) + r"/(\d+)", n)
        if m:
            sizes.append((int(m.group(1)), b["real_time"] / int(m.group(1)), b))
    if len(sizes) < 2:
        return [(label, "-", "-", "-", "<= %g" % goal, "not built")]
    sizes.sort()
    ratio = sizes[-1][1] / sizes[0][1]
    return [(label, fmt_time(sizes[0][2]) + " @%d" % sizes[0][0], fmt_time(sizes[-1][2]) + " @%d" % sizes[-1][0],
             "%.2fx" % ratio, "<= %g" % goal, ratio <= goal)]


def table(only, paths):
    medians = load(paths)
    lines = []
    for prefix, label, kind, goal in ROWS:
        if only and not re.search(only, prefix):
            continue
        if kind.startswith("counter:"):
            lines += counter_lines(prefix, label, kind.split(":", 1)[1], goal, medians)
        elif kind.startswith("each:"):
            lines += each_lines(prefix, label, kind.split(":", 1)[1], goal, medians)
        elif kind == "linear":
            lines += linear_lines(prefix, label, goal, medians)
        else:
            lines += pair_lines(prefix, label, kind, goal, medians)
    header = ("path", "baseline", "ours", "ratio", "goal", "met")
    shown = [header] + [l[:5] + ({True: "met", False: "NOT MET", None: "-"}.get(l[5], l[5]),) for l in lines]
    widths = [max(len(str(row[i])) for row in shown) for i in range(6)]
    for i, row in enumerate(shown):
        print("  ".join(str(c).ljust(w) for c, w in zip(row, widths)).rstrip())
        if i == 0:
            print("  ".join("-" * w for w in widths))
    return 0


def main(argv):
    if len(argv) >= 2 and argv[1] == "--filter":
        print(filter_regex(argv[2] if len(argv) > 2 else ""))
        return 0
    if len(argv) >= 2 and argv[1] == "--table":
        return table(argv[2], argv[3:])
    print("usage: bench.py --filter ROWS | --table ROWS results.json...", file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
