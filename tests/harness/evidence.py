"""What a session shows and leaves behind: screenshots, and after a failure the processes of its
prefix, the X window tree and the spy's last report, kept in the work directory."""

import json
import os
import subprocess

from waiting import wait_until
from wine_world import DEFAULT_TIMEOUT, prefix_pids


def colours_in(path, box):
    """The number of distinct colours in a box (left, top, width, height) of a screenshot."""
    left, top, width, height = box
    out = subprocess.run(["convert", path, "-crop", f"{width}x{height}+{left}+{top}", "+repage",
                          "-format", "%k", "info:"], check=True, capture_output=True, text=True,
                         timeout=60)
    return int(out.stdout.strip())


class Evidence:
    """Screenshots and state records of a world (its prefix and display) and a view of its
    desktop (the last report), written into the work directory."""

    def __init__(self, work_dir, world, view):
        self._work_dir = work_dir
        self._world = world
        self._view = view

    def screenshot(self, path):
        """Saves the whole screen as a PNG and returns its path."""
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        subprocess.run(["import", "-display", self._world.display, "-window", "root", path],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=60)
        return path

    def screenshot_painted(self, path, box, more_than, timeout=DEFAULT_TIMEOUT):
        """Screenshots until the box (left, top, width, height) shows more than that many
        colours: a window is shown a moment before it is painted."""
        box = tuple(box)
        seen = []

        def painted():
            seen.append(colours_in(self.screenshot(path), box))
            return seen[-1] > more_than
        wait_until(painted, timeout, f"the screen painted in {box}",
                   lambda: f"{seen[-1] if seen else 'no'} colours there")
        return path

    def record_state(self, name):
        """Writes the session's processes and the X window tree into the work directory."""
        with open(os.path.join(self._work_dir, name), "w", encoding="utf-8") as f:
            ps = subprocess.run(["ps", "-eo", "pid,ppid,stat,etime,args"], capture_output=True,
                                text=True, check=False).stdout.splitlines()
            pids = prefix_pids(self._world.prefix)
            f.write("processes of this session's prefix:\n")
            f.writelines(line + "\n" for line in ps[1:] if int(line.split()[0]) in pids)
            if self._world.display is not None:
                tree = subprocess.run(["xwininfo", "-root", "-tree"], env=self._world.env(),
                                      capture_output=True, text=True, check=False, timeout=30)
                f.write(f"\nX input focus: {self._view.x_input_focus()}\n")
                f.write("X windows:\n" + tree.stdout)
            if self._view.last_report is not None:
                f.write("\nlast spy report:\n" + json.dumps(self._view.last_report, indent=1))

    def keep_evidence(self):
        """After a failure: a screenshot, the processes, the X windows and the last report stay
        in the work directory."""
        try:
            self.record_state("failure.txt")
            if self._world.display is not None:
                self.screenshot(os.path.join(self._work_dir, "failure.png"))
        except (subprocess.SubprocessError, OSError):
            pass
        print(f"e2e evidence kept in {self._work_dir}", flush=True)
