#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
"""Start-up, memory, idle cost and a soak of Morvenal against the three floor programs, on Xvfb.

    bench/run.py [BUILD_DIR] [--runs N] [--idle SECONDS] [--soak N]

BUILD_DIR defaults to build/dev. Each figure is measured for the four programs in the same run,
alternating A B C D, D C B A, and printed as medians with the ratios of Morvenal to each floor
(the Latin floor, Latin text in the default face; the Chinese floor, one caption in the system's
CJK face; the same-content floor, the window's controls, texts and faces and nothing else). The
instructions to the first paint, counted by callgrind, are the figure that machine noise does
not move. Every process the script starts is ended by its id.
"""
import argparse
import glob
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

MORVENAL = "morvenal"
LATIN = "floor_latin"
CJK = "floor_cjk"
CONTENT = "floor_content"
PROGRAMS = (MORVENAL, LATIN, CJK, CONTENT)
STARTED = []  # the id of every process started here, ended on the way out


def start_xvfb():
    """An Xvfb on a free display of its own; returns (process, display)."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
        pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    STARTED.append(xvfb.pid)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            raise SystemExit("Xvfb did not start")
        number += chunk
    os.close(read)
    return xvfb, ":" + number.decode().strip()


def end(pid):
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    for _ in range(100):
        try:
            if os.waitpid(pid, os.WNOHANG)[0] == pid:
                return
        except ChildProcessError:
            pass
        try:
            os.kill(pid, 0)
        except ProcessLookupError:
            return
        time.sleep(0.02)
    try:
        os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:  # it ended at last, and was reaped by whoever started it
        pass


def launch(mapwatch, program, env):
    """Starts program; returns (pid, milliseconds until its window was mapped)."""
    out = subprocess.run([mapwatch, program], env=env, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True, check=True)
    pid, ms = out.stdout.split()
    STARTED.append(int(pid))
    return int(pid), float(ms)


def pss_kb(pid):
    with open(f"/proc/{pid}/smaps_rollup") as rollup:
        for line in rollup:
            if line.startswith("Pss:"):
                return int(line.split()[1])
    raise RuntimeError("no Pss")


def wakeups_and_cpu(pid):
    """Context switches of all threads, and CPU seconds, so far."""
    switches = 0
    for status in glob.glob(f"/proc/{pid}/task/*/status"):
        try:
            with open(status) as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        switches += int(line.split()[1])
        except FileNotFoundError:
            pass
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    cpu = (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    return switches, cpu


def window_of(pid, env):
    out = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid)],
                         env=env, capture_output=True, text=True, check=True)
    return out.stdout.split()[0]


def instructions_to_window(program, env, scratch):
    """Instructions executed from exec until the window is mapped and painted, under callgrind:
    the same count every run, whatever else the machine is doing."""
    out = os.path.join(scratch, "callgrind.out")
    valgrind = subprocess.Popen(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}",
                                 program], env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
    STARTED.append(valgrind.pid)
    try:
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                        str(valgrind.pid)], env=env, capture_output=True, timeout=120, check=True)
        time.sleep(3)  # the first paint, and nothing after it: the program then sleeps
        subprocess.run(["callgrind_control", "--dump", str(valgrind.pid)], capture_output=True,
                       check=True)
    finally:
        end(valgrind.pid)
        valgrind.wait()
    total = 0
    for dump in glob.glob(out + "*"):
        with open(dump) as f:
            for line in f:
                if line.startswith("summary:"):
                    total = max(total, int(line.split()[1]))
        os.remove(dump)
    return total


def row(name, unit, figures):
    """One figure of each program, and Morvenal's ratio to each floor."""
    m, *floors = (figures[name] for name in PROGRAMS)
    print(f"{name:<34} " + " ".join(f"{f:>10.2f}" for f in (m, *floors)) + f" {unit:<4} " +
          " ".join(f"{m / f:6.3f}" for f in floors))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build/dev")
    parser.add_argument("--runs", type=int, default=31)
    parser.add_argument("--warmups", type=int, default=3)
    parser.add_argument("--idle", type=float, default=60)
    parser.add_argument("--soak", type=int, default=10000)
    parser.add_argument("--no-instructions", dest="instructions", action="store_false",
                        help="skip the callgrind count (needs valgrind: scripts/deps bench)")
    args = parser.parse_args()

    programs = {name: os.path.join(args.build, "bench", name) for name in PROGRAMS}
    programs[MORVENAL] = os.path.join(args.build, "window", "morvenal")
    mapwatch = os.path.join(args.build, "bench", "mapwatch")
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))  # so that the clean-up below runs
    try:
        _, display = start_xvfb()
        env = dict(os.environ, DISPLAY=display)
        env.pop("QT_QPA_PLATFORM", None)
        # Where no session bus is named, D-Bus would start one for each floor (dbus-launch, which
        # outlives it); Morvenal asks for none there, and so, for the same start, do they.
        if not env.get("DBUS_SESSION_BUS_ADDRESS"):
            env["DBUS_SESSION_BUS_ADDRESS"] = "disabled:"

        startup = {name: [] for name in PROGRAMS}
        memory = {name: [] for name in PROGRAMS}
        for run in range(args.warmups + args.runs):
            # A B C D, then D C B A: no program always runs right after the same other one.
            for name in PROGRAMS if run % 2 == 0 else reversed(PROGRAMS):
                pid, ms = launch(mapwatch, programs[name], env)
                time.sleep(1)
                kb = pss_kb(pid)
                end(pid)
                if run >= args.warmups:
                    startup[name].append(ms)
                    memory[name].append(kb / 1024)

        print(f"{'':<34} {'Morvenal':>10} {'Latin':>10} {'Chinese':>10} {'Content':>10} "
              f"{'':<4} {'/Latin':>6} {'/Chin.':>6} {'/Cont.':>6}")
        if args.instructions:
            with tempfile.TemporaryDirectory() as scratch:
                counts = {name: instructions_to_window(programs[name], env, scratch) / 1e6
                          for name in PROGRAMS}
            row("instructions to the first paint", "M", counts)
        print(f"medians of {args.runs} runs each, alternating, after {args.warmups} warm-ups")
        row("start-up, exec to window mapped", "ms",
            {name: statistics.median(startup[name]) for name in PROGRAMS})
        row("(fastest start-up)", "ms", {name: min(startup[name]) for name in PROGRAMS})
        row("memory (Pss) 1 s after mapping", "MiB",
            {name: statistics.median(memory[name]) for name in PROGRAMS})

        # Idle: all at once, each on a display of its own, nobody touching them.
        for focused in (True, False):
            started = []
            for name in PROGRAMS:
                _, idle_display = start_xvfb()
                idle_env = dict(env, DISPLAY=idle_display)
                pid, _ = launch(mapwatch, programs[name], idle_env)
                window = window_of(pid, idle_env)
                if focused:  # active, with the text cursor blinking in the focused line edit
                    subprocess.run(["xdotool", "windowfocus", "--sync", window], env=idle_env,
                                   check=True)
                else:  # the user works elsewhere: the keyboard focus is on the root window
                    root = subprocess.run(["xdotool", "search", "--maxdepth", "0", ""],
                                          env=idle_env, capture_output=True, text=True)
                    subprocess.run(["xdotool", "windowfocus", root.stdout.split()[0]],
                                   env=idle_env)
                started.append((name, pid))
            time.sleep(2)
            before = {name: wakeups_and_cpu(pid) for name, pid in started}
            time.sleep(args.idle)
            after = {name: wakeups_and_cpu(pid) for name, pid in started}
            for _, pid in started:
                end(pid)
            label = "focus in a text box" if focused else "window not focused"
            for index, what in ((0, "wake-ups"), (1, "CPU ms")):
                scale = 1 if index == 0 else 1000
                figures = [(after[name][index] - before[name][index]) * scale
                           for name in PROGRAMS]
                print(f"idle {args.idle:.0f} s, {label}: {what:<9} " +
                      " ".join(f"{f:>10.1f}" for f in figures))

        if args.soak:
            soak = subprocess.run([os.path.join(args.build, "bench", "soak"), str(args.soak)],
                                  env=env, capture_output=True, text=True)
            figures = dict(line.split() for line in soak.stdout.split("\n") if line)
            print(f"soak: {figures.get('calculations')} calculations, Pss after 100 "
                  f"{figures.get('pss_after_100_kB')} kB, at the end "
                  f"{figures.get('pss_at_end_kB')} kB, ratio {figures.get('ratio')}"
                  f" ({'within' if soak.returncode == 0 else 'NOT within'} 1%)")
    finally:
        for pid in reversed(STARTED):
            end(pid)


if __name__ == "__main__":
    sys.exit(main())
