#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
"""The real program's clock across the hour that is repeated when summer time ends.

    tests/clockchange.py PROGRAM

Starts the program on a virtual X display under libfaketime (Debian's, preloaded), its clock set
into the first pass of the repeated hour and running 120 times as fast, once in Europe/Berlin
and once in America/New_York, side by side. The status bar logs each wake-up
(QT_LOGGING_RULES morvenal.clock.debug): every one must be armed for the next whole minute,
within a minute, and the wake-ups must go on through the second pass of the hour.
"""
import re
import sys
import time
from datetime import datetime, timedelta

from desktop import Session, fail, main, wait_for

SPEED = 120  # fake seconds to a second: the repeated hour passes in half a minute
# Preloaded as it stands, not through the `faketime` command: that one names its semaphore and
# shared memory in /dev/shm after its process id and leaves them there when a signal ends it, as
# the end of a test does, and a later one given the same id by chance refuses to start.
LIBFAKETIME = "/usr/$LIB/faketime/libfaketime.so.1"  # ld.so makes $LIB the multiarch folder
# The zone, and five minutes into the repeated hour's first pass, in UTC: a slow start still
# begins in the first pass.
ZONES = [("Europe/Berlin", "2026-10-25 00:05:00"), ("America/New_York", "2026-11-01 05:05:00")]
WAKE_UP = re.compile(r"morvenal\.clock: shows (\S+) at (\S+), next in (-?\d+) ms")


def wake_ups(process):
    """(time shown, the moment with its UTC offset, ms to the next) of each refresh so far, the
    first at the start."""
    return [(shown, datetime.fromisoformat(at), int(delay))
            for shown, at, delay in WAKE_UP.findall(process.log())]


def test(program):
    with Session() as s:
        s.xvfb("640x480")
        started = {}
        for zone, first_pass in ZONES:
            start = datetime.fromisoformat(first_pass + "+00:00")
            offset = int(start.timestamp() - time.time())
            process = s.start([program], name=zone.split("/")[1], env={
                "LD_PRELOAD": LIBFAKETIME, "FAKETIME": f"{offset:+d}s x{SPEED}", "TZ": zone,
                "QT_LOGGING_RULES": "morvenal.clock.debug=true", "QT_QPA_PLATFORM": "xcb"})
            started[zone] = (process, start + timedelta(hours=1, minutes=1))
        for zone, (process, end) in started.items():
            def on(process=process, zone=zone, end=end):
                if not process.alive():
                    fail(f"{zone}: the program ended; it said: {process.log()}")
                return any(at >= end for _, at, _ in wake_ups(process))
            wait_for(f"{zone}'s clock an hour and a minute on, in the second pass", on,
                     seconds=120)
            seen = wake_ups(process)
            for shown, at, delay in seen:
                if not 0 < delay <= 60_000:
                    fail(f"{zone}: at {at} (showing {shown}) the next wake-up is {delay} ms away")
            passes = [[w for w in seen if w[1].utcoffset() == o]
                      for o in sorted({w[1].utcoffset() for w in seen}, reverse=True)]
            if len(passes) != 2:
                fail(f"{zone}: the wake-ups' offsets from UTC are not two: {passes}")
            print(f"{zone}: started at {seen[0][1]} showing {seen[0][0]}, then {len(seen) - 1} "
                  f"wake-ups: {len(passes[0]) - 1} more in the first pass (last {passes[0][-1][0]} "
                  f"at {passes[0][-1][1]}), {len(passes[1])} in the second (first "
                  f"{passes[1][0][0]} at {passes[1][0][1]}, last {passes[1][-1][0]})")


if __name__ == "__main__":
    main(test, *sys.argv[1:])
