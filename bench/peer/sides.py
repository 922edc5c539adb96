"""The installers a bench puts side by side: each in a Wine session of its own, timed from inside
its desktop by process_timer.exe, in turns; each run checked for the content it installed."""

import os
import shutil
import statistics

import game
import nsis


def summary(values, unit):
    return (f"median {statistics.median(values):8.2f} {unit}  "
            f"range {min(values):.2f}-{max(values):.2f}")


class Side:
    """One installer (or the copy floor): how it installs into C:\\TARGET, and how it uninstalls
    (None: it is not timed); LINKS, the Start Menu links it makes; EXPECT, {name: (size,
    SHA-256)} of the files it must install; OURS, a build of ours rather than a peer."""

    def __init__(self, name, install, target, links, expect, uninstall=None, ours=False):
        self.name, self.install, self.target = name, install, target
        self.links, self.expect, self.uninstall = links, expect, uninstall
        self.ours = ours
        self.times = {"install": [], "uninstall, to the end of every process": [],
                      "uninstall, its first process only": []}
        self.peaks = []  # the install's own process, bytes
        self.session = None

    def open(self, harness, context, display=None):
        work = os.path.join(context.out, "work", self.name.replace(" ", "-").replace("/", ""))
        self.session = harness.Session(f"peer-{self.name}", work_dir=work,
                                       win32_dir=context.win32, template=context.template,
                                       xvfb_display=display)
        self.session.open()

    def host_target(self):
        return os.path.join(self.session.prefix, "drive_c", self.target)

    def timed(self, harness, context, argv):
        """(seconds to the program's end, seconds to the end of every process it started, the
        program's peak working set in bytes)."""
        result = os.path.join(self.session.work_dir, "result.txt")
        if os.path.exists(result):
            os.remove(result)
        timer = self.session.start(context.timer, harness.windows_path(result), *argv)
        if timer.wait_exit(timeout=900) != 0:
            raise harness.HarnessError(f"process_timer failed; see {self.session.work_dir}")
        with open(result, encoding="ascii") as f:
            values = dict(line.split() for line in f)
        if values["exit"] != "0":
            raise harness.HarnessError(f"{self.name}: {argv[0]} ended with {values['exit']}")
        return float(values["process"]), float(values["all"]), int(values["peak"])

    def run(self, harness, context):
        """One install from no target directory and no group, checked, and its uninstall."""
        shutil.rmtree(self.host_target(), ignore_errors=True)
        programs = self.programs_dir()
        if programs:
            shutil.rmtree(os.path.join(programs, nsis.GROUP), ignore_errors=True)
        seconds, _, peak = self.timed(harness, context, self.install)
        times = {"install": seconds}
        self.check_installed(harness)
        if self.uninstall:
            own, every, _ = self.timed(harness, context, self.uninstall)
            times["uninstall, to the end of every process"] = every
            times["uninstall, its first process only"] = own
            self.check_uninstalled(harness)
        return times, peak

    def check_installed(self, harness):
        wrong = game.differences(self.host_target(), self.expect)
        if wrong:
            raise harness.HarnessError(f"{self.name} installed otherwise: {'; '.join(wrong)}")
        if self.links:
            links = sorted(os.listdir(os.path.join(self.programs_dir(), nsis.GROUP)))
            if links != sorted(self.links):
                raise harness.HarnessError(f"{self.name} made the links {links}")

    def check_uninstalled(self, harness):
        left = [n for n in self.expect if os.path.exists(os.path.join(self.host_target(), n))]
        programs = self.programs_dir()
        group = os.path.join(programs, nsis.GROUP) if programs else None
        if left or (group and os.path.exists(group) and os.listdir(group)):
            raise harness.HarnessError(f"{self.name}'s uninstall left {left} and the group "
                                       f"{os.listdir(group) if group and os.path.exists(group) else []}")

    def programs_dir(self):
        users = os.path.join(self.session.prefix, "drive_c", "users")
        for user in sorted(os.listdir(users)) if os.path.isdir(users) else []:
            path = os.path.join(users, user, "AppData", "Roaming", "Microsoft", "Windows",
                                "Start Menu", "Programs")
            if user != "Public" and os.path.isdir(path):
                return path
        return None


def interleaved(harness, context, sides, repeats, title, fresh=False,
                measured="whole processes under Wine"):
    """REPEATS rounds, the order turning. Warm: one session per side, after one run of each not
    counted (the cache warm). Fresh: a fresh session (a new prefix copy) for every run, so that
    no run meets what an earlier one left (Program Manager's group windows, say). Each side's
    session takes the next of the caller's displays, when it gave them. MEASURED says what the
    times are, for the summary."""
    displays = iter(context.displays or [None] * len(sides))
    chosen = {side.name: next(displays, None) for side in sides}
    try:
        if not fresh:
            for side in sides:
                side.open(harness, context, chosen[side.name])
                side.run(harness, context)
        for i in range(repeats):
            for side in sides if i % 2 == 0 else list(reversed(sides)):
                if fresh:
                    side.open(harness, context, chosen[side.name])
                try:
                    times, peak = side.run(harness, context)
                finally:
                    if fresh:
                        side.session.close()
                        side.session = None
                for what, seconds in times.items():
                    side.times[what].append(seconds)
                side.peaks.append(peak)
                shown = ", ".join(f"{what} {seconds:.3f} s" for what, seconds in times.items())
                print(f"peer: {title}: {side.name} run {i + 1}: {shown}", flush=True)
    finally:
        for side in sides:
            if side.session is not None:
                side.session.close()
    print(f"\n{title}, {measured}, "
          f"{'a fresh prefix each run' if fresh else 'warm cache'}, {repeats} runs each, "
          "interleaved:")
    for what in sides[0].times:
        timed = [side for side in sides if side.times[what]]
        if not timed:
            continue
        print(f" {what}:")
        for side in timed:
            print(f"  {side.name:<22} {summary([t * 1000 for t in side.times[what]], 'ms')}")
        # The first side against every other; each further build of ours against the peers.
        compared = [(timed[0], other) for other in timed[1:]]
        compared += [(ours, peer) for ours in timed[1:] if ours.ours
                     for peer in timed if not peer.ours]
        for ours, other in compared:
            pairs = sorted(a / b for a, b in zip(ours.times[what], other.times[what]))
            ratio = statistics.median(ours.times[what]) / statistics.median(other.times[what])
            print(f"  {ours.name} / {other.name}: {ratio:.2f}x (medians), "
                  f"per pair {pairs[0]:.2f}-{pairs[-1]:.2f}x")
    measured_peaks = [side for side in sides if side.peaks and None not in side.peaks]
    if not measured_peaks:
        return
    print(" peak working set of the install's own process (as last seen while it ran):")
    for side in measured_peaks:
        print(f"  {side.name:<22} {summary([p / 2**20 for p in side.peaks], 'MiB')}")
