#!/usr/bin/python3
"""What the ear gets from LIRAVO, beside what a user would otherwise pick, in one run.

Starts a sound server of its own with a null sink, a virtual X display and the real program,
presses keys through the X server's test extension, records the null sink's monitor and reports,
for each kind of event, the median and the worst time from the key to the moment the recorder got
the first loud sample (the last one for Stop), with the espeak-ng command and spd-say
(speech-dispatcher, a screen reader's path) measured in the same run:

  start -> greeting        the program launched until Papago's greeting is heard
  Read -> first sound      Alt+Y with the caret at the top; Stop (Alt+A) two seconds later
  Stop -> last sound       the last sound heard after Alt+A
  Pause -> last sound      Alt+P 1.2 s or more into a Read, while a word is heard
  Resume -> first sound    Alt+P again a second later (then Stop)
  word Right -> first sound  the word unit, one Right key after another
  F2 -> first sound        one line after another

Every utterance heard is also checked for being speech: the share of its loud 40 ms frames that are
voiced (periodic) is set beside the same share in the WAV rendering of the same text (liravo-read
--wav); noise scores far lower than speech.

    bench/at_the_ear.py [--program build/relwithdebinfo/src/liravo] [--rounds 50] [--starts 5]

Needs pulseaudio, pulseaudio-utils (parec), Xvfb, xdotool, espeak-ng, speech-dispatcher with its
espeak-ng module and python3-numpy (scripts/setup installs them).
"""

import argparse
import bisect
import ctypes
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

import numpy as np

RATE = 16000          # the monitor is recorded at this rate, mono
LOUD = 500            # a sample this loud is sound
QUIET_BEFORE = 0.15   # a first-sound figure counts only when this much silence came before the event
# The monitor's moments are known to about one block of the null sink (it renders ahead in blocks
# of about 12 ms): a first sound up to this much before the key is the key's own.
SLACK = 0.015
F2_EVERY = 4.0        # a line and the end message take 3.1 s

# The texts: Esperanto in plain letters, as typed. The paragraph is read by Read and by words;
# the lines one by one by F2.
PARAGRAPH = ("Saluton kara amiko. Hodiau la vetero estas bela kaj ni iras al la parko kune. "
             "La suno brilas super la monto kaj la rivero fluas trankvile al la maro. "
             "Mi legas libron pri la historio de la lingvo kaj vi skribas leteron al via frato. "
             "Poste ni mangxos en malgranda restoracio apud la stacio kaj parolos pri la vojagxo. "
             "La infanoj ludas en la gxardeno dum la patrino kantas belan kanton en la kuirejo. "
             "Vespere ni promenos laux la strato kaj rigardos la stelojn super la urbo.")
LINES = [f"Linio {n} estas mallonga." for n in range(1, 81)]


def say(text):
    print(text, file=sys.stderr, flush=True)


def median(values):
    return statistics.median(values) if values else float("nan")


class Monitor:
    """Records the null sink's monitor and knows which sample sounded at which moment."""

    def __init__(self, env):
        self.process = subprocess.Popen(
            ["parec", "-d", "nullsink.monitor", "--raw", "--format=s16le", f"--rate={RATE}", "--channels=1",
             "--latency-msec=5"], stdout=subprocess.PIPE, env=env)
        self.chunks = []
        self.count = 0
        self.reads = []  # (moment, samples so far)
        self.lock = threading.Lock()
        self.thread = threading.Thread(target=self._run, daemon=True)
        self.thread.start()

    def _run(self):
        fd = self.process.stdout.fileno()
        rest = b""
        while True:
            data = os.read(fd, 4096)
            if not data:
                return
            now = time.monotonic()
            data = rest + data
            whole = len(data) // 2 * 2
            rest = data[whole:]
            with self.lock:
                self.chunks.append(data[:whole])
                self.count += whole // 2
                self.reads.append((now, self.count))

    def stop(self):
        self.process.terminate()
        self.process.wait()
        self.thread.join(2)

    def samples(self):
        with self.lock:
            return np.frombuffer(b"".join(self.chunks), dtype=np.int16).astype(np.float64)

    def sounding(self, ms=20):
        """Whether the last ms recorded are sound."""
        with self.lock:
            tail = b"".join(self.chunks[-8:])[-int(RATE * ms / 1000) * 2:]
        return len(tail) > 0 and int(np.max(np.abs(np.frombuffer(tail, dtype=np.int16).astype(np.int32)))) >= LOUD

    def index(self, moment):
        """The sample that sounded at this moment: over the reads of the next seconds, the earliest
        "moment of the read minus the samples so far" is taken for the moment of sample 0. A read
        comes late, or early by at most the block the null sink renders ahead (about 12 ms), so
        the moment is known to about one block. Taken near the moment, so that a sound server
        that once sent samples far ahead of time does not shift the rest."""
        with self.lock:
            near = [t - n / RATE for t, n in self.reads if moment <= t <= moment + 3.0]
        return int(round((moment - min(near)) * RATE)) if near else -1

    def arrival(self, sample):
        """The moment the recorder got this sample: never before the sound server made it, and
        later by the recorder's own few milliseconds. The figures are taken from it, so they are
        never too small."""
        with self.lock:
            k = bisect.bisect_right(self.reads, sample, key=lambda read: read[1])
            return self.reads[k][0] if k < len(self.reads) else float("nan")


class Keyboard:
    """Key presses through the X server's test extension: the moment is taken as the keys go out."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        for _ in range(50):
            self.display = self.x11.XOpenDisplay(display.encode())
            if self.display:
                break
            time.sleep(0.1)
        if not self.display:
            sys.exit(f"cannot open the display {display}")

    def press(self, combination):
        names = {"alt": "Alt_L", "ctrl": "Control_L", "shift": "Shift_L"}
        codes = [self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(names.get(k, k).encode()))
                 for k in combination.split("+")]
        moment = time.monotonic()
        for code in codes:
            self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        for code in reversed(codes):
            self.xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x11.XSync(self.display, 0)
        return moment


def voiced_share(x, rate):
    """The share, in percent, of the loud 40 ms frames that are periodic (voiced); None without any.
    The frames overlap (one every 10 ms), so that a word of a syllable has enough of them."""
    n = int(rate * 0.04)
    low, high = int(rate / 400), int(rate / 60)
    loud = voiced = 0
    for i in range(0, len(x) - n, n // 4):
        frame = x[i:i + n]
        if np.abs(frame).max() < 1000:
            continue
        loud += 1
        frame = frame - frame.mean()
        ac = np.correlate(frame, frame, "full")[n - 1:]
        if ac[low + np.argmax(ac[low:high])] > 0.4 * ac[0]:
            voiced += 1
    return 100.0 * voiced / loud if loud else None


def read_wav(path):
    with open(path, "rb") as f:
        data = f.read()
    rate = int.from_bytes(data[24:28], "little")
    start = data.find(b"data") + 8
    return np.frombuffer(data[start:start + (len(data) - start) // 2 * 2], dtype=np.int16).astype(np.float64), rate


class Run:
    def __init__(self, args):
        self.args = args
        self.work = tempfile.mkdtemp(prefix="liravo-ear.")
        self.env = dict(os.environ)
        for name, sub in (("XDG_RUNTIME_DIR", "run"), ("HOME", "home"), ("XDG_CONFIG_HOME", "home/.config"),
                          ("XDG_CACHE_HOME", "home/.cache"), ("XDG_STATE_HOME", "home/.local/state")):
            self.env[name] = os.path.join(self.work, sub)
            os.makedirs(self.env[name], exist_ok=True)
        os.chmod(self.env["XDG_RUNTIME_DIR"], 0o700)
        os.makedirs(os.path.join(self.env["XDG_CONFIG_HOME"], "liravo"), exist_ok=True)
        self.env.pop("PULSE_SERVER", None)
        self.events = []       # (kind, moment)
        self.children = []
        self.monitor = None

    def start(self, command, **kw):
        process = subprocess.Popen(command, env=self.env, **kw)
        self.children.append(process)
        return process

    def tool(self, *command):
        return subprocess.run(command, env=self.env, capture_output=True, text=True).stdout

    def up(self):
        self.start(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--log-target=stderr",
                    "--load=module-null-sink sink_name=nullsink", "--load=module-native-protocol-unix"],
                   stderr=subprocess.DEVNULL)
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], "pulse", "native")
        for _ in range(100):
            try:
                if os.path.exists(socket) and subprocess.run(["pactl", "info"], env=self.env, capture_output=True,
                                                             timeout=5).returncode == 0:
                    break
            except subprocess.TimeoutExpired:
                pass
            time.sleep(0.1)
        else:
            sys.exit("the sound server did not start")
        read, write = os.pipe()
        # No reset when the last client goes (the program ends between the starts): a reset
        # would write the display number again, to a pipe no longer read.
        self.start(["Xvfb", "-displayfd", str(write), "-noreset", "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                   pass_fds=(write,), stderr=open(os.path.join(self.work, "xvfb.log"), "w"))
        os.close(write)
        self.env["DISPLAY"] = ":" + os.read(read, 64).decode().strip()
        self.env["QT_QPA_PLATFORM"] = "xcb"
        try:
            self.keys = Keyboard(self.env["DISPLAY"])
        except SystemExit as e:
            sys.exit(f"{e}: {open(os.path.join(self.work, 'xvfb.log')).read()}")
        # A null sink without a stream to play sleeps in blocks of two seconds, and the first sound
        # of a new stream waits for the block to end: a stream of silence keeps it awake, as a
        # sound card's sink is.
        self.start(["pacat", "--playback", "--raw", "--latency-msec=20", "/dev/zero"], stderr=subprocess.DEVNULL)
        self.monitor = Monitor(self.env)
        time.sleep(3.0)
        say(f"sound server, display {self.env['DISPLAY']} and recording up")

    def down(self):
        if self.monitor:
            self.monitor.stop()
        pid_file = os.path.join(self.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "pid", "speech-dispatcher.pid")
        if os.path.exists(pid_file):
            try:
                os.kill(int(open(pid_file).read().strip()), signal.SIGTERM)
            except (ValueError, ProcessLookupError):
                pass
        for process in reversed(self.children):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
        shutil.rmtree(self.work, ignore_errors=True)

    def event(self, kind, moment=None):
        self.events.append((kind, time.monotonic() if moment is None else moment))

    def peers(self, rounds):
        text = "saluton amiko, kiel vi fartas"
        say("the espeak-ng command and spd-say")
        subprocess.run(["spd-say", "-w", "-o", "espeak-ng", "-l", "eo", "saluton"], env=self.env,
                       capture_output=True, timeout=30)  # speech-dispatcher starts on first use
        time.sleep(1.0)
        for _ in range(rounds):
            self.event("espeak-ng")
            subprocess.run(["espeak-ng", "-v", "eo", text], env=self.env, capture_output=True)
            time.sleep(0.8)
        for _ in range(rounds):
            self.event("spd-say")
            subprocess.run(["spd-say", "-w", "-o", "espeak-ng", "-l", "eo", text], env=self.env, capture_output=True,
                           timeout=30)
            time.sleep(0.8)

    def launch(self):
        self.event("greeting")
        program = self.start([self.args.program], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        for _ in range(200):
            window = self.tool("xdotool", "search", "--name", "^LIRAVO ver").split()
            if window:
                return program, window[0]
            time.sleep(0.05)
        sys.exit("the LIRAVO window did not appear")

    def quit(self, program, window):
        self.tool("xdotool", "windowfocus", "--sync", window)
        self.keys.press("alt+f")
        time.sleep(0.3)
        self.keys.press("x")
        try:
            program.wait(15)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()
        self.warnings += program.stderr.read()

    def type(self, window, text):
        self.tool("xdotool", "windowfocus", "--sync", window)
        self.keys.press("alt+q")
        self.keys.press("alt+q")
        time.sleep(0.3)
        self.keys.press("ctrl+a")
        self.keys.press("Delete")
        # xdotool types a line feed as a key the text box takes for nothing: Return ends each line.
        for k, line in enumerate(text.split("\n")):
            if k:
                self.keys.press("Return")
            self.tool("xdotool", "type", "--delay", "1", line)
        time.sleep(0.5)

    def liravo(self, rounds, starts, pauses):
        with open(os.path.join(self.env["XDG_CONFIG_HOME"], "liravo", "liravo.ini"), "w") as f:
            f.write("[LIRAVO]\n")
        self.warnings = ""
        say("LIRAVO: starts")
        for _ in range(starts - 1):
            program, window = self.launch()
            time.sleep(3.0)
            self.quit(program, window)
            time.sleep(1.0)
        program, window = self.launch()
        time.sleep(3.0)

        self.type(window, PARAGRAPH)
        say("LIRAVO: Read and Stop")
        for _ in range(rounds):
            self.keys.press("ctrl+Home")
            time.sleep(0.3)
            self.event("Read", self.keys.press("alt+y"))
            time.sleep(2.0)
            self.event("Stop", self.keys.press("alt+a"))
            time.sleep(1.0)
        say("LIRAVO: pause and resume")
        for _ in range(pauses):
            self.keys.press("ctrl+Home")
            time.sleep(0.3)
            self.event("Read", self.keys.press("alt+y"))
            # Into a word, not into the silence between two sentences: that silence would be
            # counted as the time resume takes.
            time.sleep(1.2)
            give_up = time.monotonic() + 1.0
            while not self.monitor.sounding() and time.monotonic() < give_up:
                time.sleep(0.003)
            self.event("Pause", self.keys.press("alt+p"))
            time.sleep(1.0)
            self.event("Resume", self.keys.press("alt+p"))
            time.sleep(1.0)
            self.event("Stop", self.keys.press("alt+a"))
            time.sleep(1.0)
        say("LIRAVO: words by Right")
        self.keys.press("alt+t")
        self.keys.press("ctrl+Home")
        time.sleep(0.5)
        for _ in range(rounds):
            self.event("word Right", self.keys.press("Right"))
            time.sleep(1.2)
        say("LIRAVO: lines by F2")
        self.type(window, "\n".join(LINES[:rounds + 1]))
        # F2 goes on from where the caret was when the last key reached the text box: the
        # first Ctrl+Home leaves that at the end of the text, the second at the top.
        self.keys.press("ctrl+Home")
        self.keys.press("ctrl+Home")
        time.sleep(0.5)
        for _ in range(rounds):
            self.event("F2", self.keys.press("F2"))
            time.sleep(F2_EVERY)
        self.event("end")
        self.quit(program, window)

    def renderings(self, rounds):
        """The WAV rendering of what each LIRAVO event reads, by liravo-read: the texts read by
        Read, by each word and by each line."""
        reader = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(self.args.program))),
                              "tools", "liravo-read", "liravo-read")

        def render(text, end_message=False):
            path = os.path.join(self.work, "rendering.wav")
            source = os.path.join(self.work, "rendering.txt")
            with open(source, "w") as f:
                f.write(text + "\n")
            options = [] if end_message else ["--no-end-message"]
            subprocess.run([reader, *options, "--wav", path, source], env=self.env, capture_output=True)
            return read_wav(path)

        say("the WAV renderings")
        words = PARAGRAPH.split()
        return {"Read": [render(PARAGRAPH)] * (rounds + self.args.pauses),
                "word Right": [render(w) for w in words[:rounds]],
                # F2 reads a whole line, and the end message after it.
                "F2": [render(line, end_message=True) for line in LINES[:rounds]]}


def analyse(run, renderings):
    x = run.monitor.samples()
    loud = np.flatnonzero(np.abs(x) >= LOUD)
    index, arrival = run.monitor.index, run.monitor.arrival
    figures, voiced, missing = {}, {}, {}
    events = run.events
    for k, (kind, moment) in enumerate(events[:-1]):
        begin, end = index(moment), index(events[k + 1][1])
        slack, quiet = int(SLACK * RATE), int(QUIET_BEFORE * RATE)
        if kind in ("Stop", "Pause"):
            # Up to the stretch that must be quiet before the next key.
            heard = loud[(loud >= begin - slack) & (loud < end - quiet)]
            last = 1000.0 * (arrival(heard[-1]) - moment) if len(heard) else 0.0
            figures.setdefault(kind, []).append(max(last, 0.0))
            continue
        heard = loud[(loud >= begin - slack) & (loud < end - slack)]
        if len(loud[(loud >= begin - quiet) & (loud < begin - slack)]):
            missing.setdefault(kind, []).append("still sounding")  # no figure
            continue
        if not len(heard):
            missing.setdefault(kind, []).append("no sound")
            continue
        figures.setdefault(kind, []).append(1000.0 * (arrival(heard[0]) - moment))
        share = voiced_share(x[heard[0]:heard[-1] + 1], RATE)
        made = None
        n = sum(1 for e in events[:k] if e[0] == kind)
        if kind in renderings and n < len(renderings[kind]):
            wav, rate = renderings[kind][n]
            sounding = np.flatnonzero(np.abs(wav) >= LOUD)
            if len(sounding):
                length = int((heard[-1] - heard[0]) / RATE * rate)
                made = voiced_share(wav[sounding[0]:sounding[0] + length + 1], rate)
        voiced.setdefault(kind, []).append((share, made))
    return figures, voiced, missing


def report(figures, voiced, missing, warnings, verbose):
    print(f"{'event':28s} {'median':>8s} {'worst':>8s} {'n':>4s}  first 10 / last 10 (median)")
    for kind in ("greeting", "Read", "word Right", "F2", "Stop", "Pause", "Resume", "espeak-ng", "spd-say"):
        values = [v for v in figures.get(kind, []) if v is not None]
        if not values:
            print(f"{kind:28s}   no sound")
            continue
        label = {"greeting": "start -> greeting", "Stop": "Stop -> last sound",
                 "Pause": "Pause -> last sound"}.get(kind, kind + " -> first sound")
        trend = ""
        if len(values) >= 20:
            trend = f"  {median(values[:10]):.1f} / {median(values[-10:]):.1f}"
        reasons = missing.get(kind, [])
        unmeasured = ", ".join(f"{reasons.count(r)} {r}" for r in sorted(set(reasons)))
        print(f"{label:28s} {median(values):8.1f} {max(values):8.1f} {len(values):4d}{trend}"
              + (f"  (no figure: {unmeasured})" if unmeasured else ""))
        if verbose:
            print("    " + " ".join(f"{v:.0f}" for v in values))
    print()
    print("voiced share of the loud frames, heard / WAV rendering (points apart):")
    for kind, pairs in voiced.items():
        shares = [s for s, _ in pairs if s is not None]
        apart = [abs(s - m) for s, m in pairs if s is not None and m is not None]
        line = f"  {kind:14s} median {median(shares):5.1f}%  lowest {min(shares):5.1f}%" if shares else f"  {kind}"
        if apart:
            within = sum(1 for a in apart if a <= 10)
            line += f"  within 10 points: {within} of {len(apart)}, worst {max(apart):.1f} points"
        print(line)
    if warnings.strip():
        print("\nLIRAVO's standard error:\n" + warnings.strip())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", default="build/relwithdebinfo/src/liravo")
    parser.add_argument("--rounds", type=int, default=50)
    parser.add_argument("--starts", type=int, default=5)
    parser.add_argument("--pauses", type=int, default=20)
    parser.add_argument("--peer-rounds", type=int, default=15)
    parser.add_argument("--verbose", action="store_true", help="every figure, in the order measured")
    parser.add_argument("--keep", metavar="FILE", help="keep the recording (16-bit mono at 16 kHz) and the events")
    args = parser.parse_args()
    args.program = os.path.abspath(args.program)
    run = Run(args)
    try:
        run.up()
        run.peers(args.peer_rounds)
        run.liravo(args.rounds, args.starts, args.pauses)
        time.sleep(0.5)
        renderings = run.renderings(args.rounds)
        figures, voiced, missing = analyse(run, renderings)
        if args.keep:
            run.monitor.samples().astype(np.int16).tofile(args.keep)
            with open(args.keep + ".events", "w") as f:
                f.writelines(f"{kind} {run.monitor.index(moment) / RATE:.4f}\n" for kind, moment in run.events)
    finally:
        run.down()
    report(figures, voiced, missing, run.warnings, args.verbose)


if __name__ == "__main__":
    main()
