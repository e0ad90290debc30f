#!/usr/bin/env python3
"""Starts a program on the X display in $DISPLAY and prints, for each title pattern given, the
milliseconds from just before the start to the first map of a top-level window whose title
matches it (or "-" when none did within the bound), then the program's peak memory in MB by
then: the peak resident size (VmHWM) summed over the processes of its session. Stops the
program afterwards.

  window_times.py <bound in s> <pattern> [<pattern>...] -- <program> [<argument>...]

A pattern is a Python regular expression; "" matches the first window of any title.
With WINDOW_TIMES_LIST=1 each map is listed on the error output with its time and title. Top-level
windows are the root's children (the virtual screen runs no window manager); the watch is set
before the program starts, so no map is missed, and no time is spent polling.
"""
import ctypes
import os
import re
import select
import signal
import subprocess
import sys
import time

x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x.XConnectionNumber.argtypes = [ctypes.c_void_p]
x.XPending.argtypes = [ctypes.c_void_p]
x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x.XFlush.argtypes = x.XCloseDisplay.argtypes = [ctypes.c_void_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XGetWindowProperty.argtypes = [
    ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int,
    ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
    ctypes.POINTER(ctypes.c_void_p)]
x.XFree.argtypes = [ctypes.c_void_p]
x.XSetErrorHandler.argtypes = [ctypes.c_void_p]

SUBSTRUCTURE_NOTIFY = 1 << 19
MAP_NOTIFY = 19
ANY_PROPERTY_TYPE = 0


class MapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", MapEvent), ("pad", ctypes.c_long * 24)]


# A window that is gone before its title is read raises an X error: it then has no title.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)


def title(display, window, atoms):
    for atom in atoms:
        kind, fmt = ctypes.c_ulong(), ctypes.c_int()
        count, rest, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        status = x.XGetWindowProperty(display, window, atom, 0, 1024, 0, ANY_PROPERTY_TYPE,
                                      ctypes.byref(kind), ctypes.byref(fmt), ctypes.byref(count),
                                      ctypes.byref(rest), ctypes.byref(data))
        if status == 0 and data.value:
            text = ctypes.string_at(data.value, count.value).decode("utf-8", "replace")
            x.XFree(data)
            if text:
                return text
    return None


def session_peak_mb(session):
    """The peak resident sizes of the session's processes, summed, in MB."""
    total_kb = 0
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                # The fields after the command's closing bracket: state, ppid, pgrp, session.
                fields = f.read().rsplit(")", 1)[1].split()
            if int(fields[3]) != session:
                continue
            with open("/proc/%s/status" % entry) as f:
                for line in f:
                    if line.startswith("VmHWM:"):
                        total_kb += int(line.split()[1])
        except (OSError, IndexError, ValueError):
            continue
    return total_kb / 1024.0


def main(argv):
    split = argv.index("--")
    bound = float(argv[1])
    patterns = [re.compile(p) for p in argv[2:split]]
    program = argv[split + 1:]

    display = x.XOpenDisplay(None)
    if not display:
        sys.exit("window_times: no X display")
    x.XSetErrorHandler(ERROR_HANDLER)
    atoms = [x.XInternAtom(display, b"_NET_WM_NAME", 0), x.XInternAtom(display, b"WM_NAME", 0)]
    x.XSelectInput(display, x.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY)
    x.XFlush(display)
    fd = x.XConnectionNumber(display)

    found = [None] * len(patterns)
    start = time.monotonic()
    child = subprocess.Popen(program, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             start_new_session=True)
    deadline = start + bound
    event = Event()
    while None in found and time.monotonic() < deadline and child.poll() is None:
        if not x.XPending(display):
            select.select([fd], [], [], max(0.0, min(0.05, deadline - time.monotonic())))
            continue
        x.XNextEvent(display, ctypes.byref(event))
        if event.type != MAP_NOTIFY or event.xmap.override_redirect:
            continue
        seen = (time.monotonic() - start) * 1000.0
        name = title(display, event.xmap.window, atoms) or ""
        if os.environ.get("WINDOW_TIMES_LIST") == "1":
            print("%8.0f ms  %r" % (seen, name), file=sys.stderr)
        for i, pattern in enumerate(patterns):
            if found[i] is None and pattern.search(name):
                found[i] = seen
    peak = session_peak_mb(child.pid)
    # The whole session: a program may have started helpers of its own.
    try:
        os.killpg(child.pid, signal.SIGTERM)
        child.wait(timeout=10)
    except (ProcessLookupError, subprocess.TimeoutExpired):
        try:
            os.killpg(child.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        child.wait()
    x.XCloseDisplay(display)
    print(" ".join(["-" if t is None else "%.0f" % t for t in found] + ["%.0f" % peak]))


if __name__ == "__main__":
    main(sys.argv)
