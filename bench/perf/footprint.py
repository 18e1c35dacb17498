"""Footprint side by side: the application with its window hidden, the application showing the dashboard, and
Network UPS Tools (the nutdrv_qx driver and upsd) polling the same kind of simulated UPS, all in the same run.

Each has its own upsim with the wire log on, so the status requests each one made are counted by the simulator,
not assumed. CPU comes from /proc/<pid>/stat (user + system, every thread), peak memory from VmHWM.
"""
import socket
import subprocess
import time
from pathlib import Path

from harness import (MB, RunError, Upsim, Voltara, Xvfb, alive, cpu_seconds, memory_breakdown, memory_kb,
                     stop_process, wait_for, which)


def free_tcp_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Nut:
    """nutdrv_qx on `port` (the megatec protocol, one poll a second like the application) and upsd on 127.0.0.1,
    configured in a directory of their own and run as root (the pseudo-terminal belongs to root). upsmon, which
    would act on a low battery, is not started."""

    def __init__(self, workdir, port):
        self.conf = Path(workdir) / "nut-conf"
        self.state = Path(workdir) / "nut-state"
        self.conf.mkdir(mode=0o700, parents=True, exist_ok=True)
        self.state.mkdir(mode=0o700, parents=True, exist_ok=True)
        self.listen = free_tcp_port()
        files = {
            "nut.conf": "MODE=standalone\n",
            "ups.conf": f"[sim]\n  driver = nutdrv_qx\n  port = {port}\n  protocol = megatec\n  pollinterval = 1\n",
            "upsd.conf": f"LISTEN 127.0.0.1 {self.listen}\nSTATEPATH {self.state}\n",
            "upsd.users": "",
        }
        for name, text in files.items():
            path = self.conf / name
            path.write_text(text)
            path.chmod(0o600)
        self.env = {"NUT_CONFPATH": str(self.conf), "NUT_STATEPATH": str(self.state), "PATH": "/usr/bin:/bin"}
        self.driver_log = open(Path(workdir) / "nut-driver.log", "w")
        self.upsd_log = open(Path(workdir) / "nut-upsd.log", "w")
        self.driver = self.upsd = None
        try:
            self._start(workdir)
        except BaseException:
            self.stop()
            raise

    def _start(self, workdir):
        self.driver = subprocess.Popen([which("nutdrv_qx"), "-a", "sim", "-F", "-u", "root"], env=self.env,
                                       stdin=subprocess.DEVNULL, stdout=self.driver_log, stderr=subprocess.STDOUT)
        wait_for(lambda: any(self.state.glob("nutdrv_qx-sim*")) or not alive(self.driver), 30,
                 what="the NUT driver's socket")
        if not alive(self.driver):
            raise RunError("nutdrv_qx ended: " + (Path(workdir) / "nut-driver.log").read_text()[-800:])
        self.upsd = subprocess.Popen([which("upsd"), "-F", "-u", "root"], env=self.env, stdin=subprocess.DEVNULL,
                                     stdout=self.upsd_log, stderr=subprocess.STDOUT)
        wait_for(lambda: self.variable("ups.status") or not alive(self.upsd), 30, interval=0.5,
                 what="upsd to report the UPS")
        if not alive(self.upsd):
            raise RunError("upsd ended: " + (Path(workdir) / "nut-upsd.log").read_text()[-800:])

    def variable(self, name):
        """One variable through upsc (the client), or None."""
        result = subprocess.run([which("upsc"), f"sim@127.0.0.1:{self.listen}", name], env=self.env,
                                capture_output=True, text=True, timeout=10)
        return result.stdout.strip() if result.returncode == 0 else None

    def pids(self):
        return [self.driver.pid, self.upsd.pid]

    def stop(self):
        stop_process(self.upsd)
        stop_process(self.driver)
        self.driver_log.close()
        self.upsd_log.close()


def run(binaries, workdir, minutes, progress=print):
    workdir = Path(workdir)
    xvfb = Xvfb()
    started = []
    try:
        sims = {name: Upsim(binaries["upsim"], workdir, name, wire_log=True)
                for name in ("hidden", "shown", "headless")}
        sims["nut"] = Upsim(binaries["upsim"], workdir, "nut", args=["--megatec"], wire_log=True)
        started.extend(sims.values())
        hidden = Voltara(binaries["voltara"], workdir / "hidden-home", sims["hidden"].ports, args=["--hidden"],
                         platform="xcb", display=xvfb.display, log_readings=False)
        started.append(hidden)
        shown = Voltara(binaries["voltara"], workdir / "shown-home", sims["shown"].ports, platform="xcb",
                        display=xvfb.display, log_readings=False)
        started.append(shown)
        # Without any display: no OpenGL is loaded at all.
        headless = Voltara(binaries["voltara"], workdir / "headless-home", sims["headless"].ports, args=["--hidden"],
                           platform="offscreen", log_readings=False)
        started.append(headless)
        nut = Nut(workdir, sims["nut"].port)
        started.append(nut)
        apps = {"hidden": hidden, "shown": shown, "headless": headless}
        for app in apps.values():
            app.wait_started()
            app.wait_log(lambda m: m == "UPS connected", 60, "the UPS to be connected")
        if nut.variable("driver.parameter.pollinterval") != "1":
            raise RunError("the NUT driver does not poll every second")

        warm_up = 60 if minutes >= 5 else 10
        progress(f"footprint: warming up for {warm_up} s, then measuring for {minutes} min")
        time.sleep(warm_up)
        subjects = {name: [app.pid] for name, app in apps.items()}
        subjects["nut"] = nut.pids()

        def cpu(name):
            return sum(cpu_seconds(pid) for pid in subjects[name])

        begin = time.monotonic()
        cpu0 = {name: cpu(name) for name in subjects}
        polls0 = {name: sims[name].requests() for name in subjects}
        rss_peak_during = {name: 0 for name in subjects}
        end = begin + minutes * 60
        while time.monotonic() < end:
            time.sleep(min(15, max(0.0, end - time.monotonic())))
            for name, pids in subjects.items():
                for pid in pids:
                    if not Path(f"/proc/{pid}").exists():
                        raise RunError(f"{name} ({pid}) ended during the footprint run")
                rss_peak_during[name] = max(rss_peak_during[name], sum(memory_kb(p, "VmRSS") for p in pids))
        elapsed = time.monotonic() - begin
        results = {"minutes": elapsed / 60, "display": "Xvfb 1920x1080"}
        for name, pids in subjects.items():
            used = cpu(name) - cpu0[name]
            polls = sims[name].requests() - polls0[name]
            results[name] = {
                "cpu_s_per_h": used / elapsed * 3600,
                "core_percent": used / elapsed * 100,
                "hwm_mb": sum(memory_kb(p, "VmHWM") for p in pids) * 1024 / MB,
                "rss_peak_mb": rss_peak_during[name] * 1024 / MB,
                "readings_per_h": polls / elapsed * 3600,
                "cpu_ms_per_reading": used / polls * 1000 if polls else float("nan"),
            }
        for name, app in apps.items():
            results[name]["rss_by_kind_mb"] = memory_breakdown(app.pid)
        results["nut"]["parts_hwm_mb"] = {
            "nutdrv_qx": memory_kb(nut.driver.pid, "VmHWM") * 1024 / MB,
            "upsd": memory_kb(nut.upsd.pid, "VmHWM") * 1024 / MB,
        }
        results["nut"]["status_at_end"] = nut.variable("ups.status")
        return results
    finally:
        for item in reversed(started):
            try:
                item.stop()
            except Exception as error:  # keep stopping the others
                progress(f"footprint: stopping {type(item).__name__} failed: {error}")
        xvfb.stop()
