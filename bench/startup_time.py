#!/usr/bin/env python3
# Velvix's start-up time: from starting the program to its SIGTERM handler, which it installs once
# its main window is shown (offscreen Qt, no MIDI system, a scratch XDG_CONFIG_HOME), polled every
# 0.2 ms. Each binary given runs RUNS times, interleaved so that the machine's load falls on all
# alike, and the last one once more with libfluidsynth preloaded, as if it were linked.
#
#   bench/startup_time.py RUNS BINARY...
#   e.g. bench/startup_time.py 40 old/bin/velvix build/release/bin/velvix
import os, signal, statistics, subprocess, sys, tempfile, time
runs = int(sys.argv[1]); binaries = sys.argv[2:]
def catches(pid):
    try:
        for line in open(f"/proc/{pid}/status"):
            if line.startswith("SigCgt:"):
                return (int(line.split()[1], 16) >> 14) & 1
    except OSError:
        pass
    return 0
def once(binary, extra):
    with tempfile.TemporaryDirectory() as config:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=config,
                   VELVIX_MIDI_API="jack", JACK_DEFAULT_SERVER="velvix-startup-no-server",
                   JACK_NO_START_SERVER="1", **extra)
        env.pop("VELVIX_VIRTUAL_JOYSTICK", None)
        start = time.perf_counter()
        p = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        while not catches(p.pid):
            time.sleep(0.0002)
        ready = time.perf_counter() - start
        p.send_signal(signal.SIGTERM); p.wait()
        return ready * 1000
cases = [(b, {}) for b in binaries] + [(binaries[-1], {"LD_PRELOAD": "libfluidsynth.so.3"})]
results = {i: [] for i in range(len(cases))}
for r in range(runs):          # interleaved, so that the machine's load falls on all alike
    for i, (b, extra) in enumerate(cases):
        results[i].append(once(b, extra))
for i, (b, extra) in enumerate(cases):
    t = results[i]
    print(f"{b} {'(libfluidsynth preloaded)' if extra else ''}: median {statistics.median(t):.1f} ms, min {min(t):.1f}, max {max(t):.1f} ({runs} runs)")
