#!/usr/bin/env python3
"""Installs the build into a temporary prefix and starts the installed program.

Usage: install_test.py CMAKE BUILD_DIR [PYTHON]

The installed lokr, started on a terminal in an empty folder, reads its shipped files from
PREFIX/share/lokr (no error screen) and ends on Esc; with LOKR_DATA naming an empty folder
it shows error 53, as the program from the build tree does. Where the build has the Python
module, PYTHON imports the installed package from the prefix's site folder.
"""
import fcntl
import os
import pathlib
import pty
import select
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

INSTALLED = [
    "bin/lokr",
    "share/lokr/DISPLAY.CFG",
    "share/lokr/LOKR.CFG",
    "share/lokr/tmSrb.fon",
    "share/lokr/LOKR.DOC",
]


def run_on_terminal(program, folder, env, keys):
    """Runs `program` in `folder` on an 80x25 pseudo-terminal, typing `keys` once its
    screen is drawn; returns (what it wrote, exit status or None if it did not end)."""
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        os.chdir(folder)
        os.execve(program, [program], env)
    out = b""

    def read_until_quiet(limit_s=10.0, quiet_s=0.3):
        nonlocal out
        end = time.monotonic() + limit_s
        while time.monotonic() < end:
            ready, _, _ = select.select([fd], [], [], quiet_s)
            if not ready:
                if out:
                    return
                continue
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                return
            if not chunk:
                return
            out += chunk

    read_until_quiet()
    os.write(fd, keys)
    read_until_quiet()
    for _ in range(50):
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            os.close(fd)
            return out, os.waitstatus_to_exitcode(status)
        time.sleep(0.1)
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    os.close(fd)
    return out, None


def python_faults(python, prefix, folder):
    """The installed package, its stubs and py.typed, importable from the prefix's site
    folder and working."""
    packages = [p.parent for p in prefix.glob("lib/python3*/*-packages/lokr/py.typed")]
    if len(packages) != 1:
        return [f"the Python package is not installed once in a site folder: {packages}"]
    faults = [f"not installed: lokr/{name}" for name in ("__init__.pyi", "cp.pyi", "cp.py")
              if not (packages[0] / name).is_file()]
    env = {**os.environ, "PYTHONPATH": str(packages[0].parent)}
    done = subprocess.run([python, "-c", "import lokr; print(lokr.design().design.r2_ohm)"],
                          cwd=folder, env=env, capture_output=True, text=True)
    if done.stdout != "1000\n":
        faults.append(f"the installed module did not design: {done.stdout!r} {done.stderr!r}")
    return faults


def main():
    cmake, build = sys.argv[1], pathlib.Path(sys.argv[2])
    faults = []
    with tempfile.TemporaryDirectory(prefix="lokr-install-") as tmp:
        tmp = pathlib.Path(tmp)
        prefix, empty, no_data = tmp / "prefix", tmp / "designs", tmp / "no-data"
        empty.mkdir()
        no_data.mkdir()
        subprocess.run([cmake, "--install", str(build), "--prefix", str(prefix)], check=True,
                       stdout=subprocess.DEVNULL)
        faults += [f"not installed: {name}" for name in INSTALLED if not (prefix / name).is_file()]
        for name in INSTALLED[1:]:
            shipped = build / "run" / pathlib.Path(name).name
            if (prefix / name).is_file() and (prefix / name).read_bytes() != shipped.read_bytes():
                faults.append(f"{name} differs from the shipped file")
        lokr = str(prefix / "bin/lokr")
        version = subprocess.run([lokr, "--version"], capture_output=True, text=True)
        if version.returncode != 0 or version.stdout != "LOKR Version 2.00\n":
            faults.append(f"lokr --version: {version.returncode} {version.stdout!r}")

        env = {k: v for k, v in os.environ.items() if k not in ("LOKR_DATA", "DISPLAY")}
        env.update(LOKR_DISPLAY="terminal", TERM="xterm")
        out, status = run_on_terminal(lokr, empty, env, b"\x1b")
        if b"Error #" in out:
            faults.append("the installed lokr in an empty folder showed an error screen")
        if status != 0:
            faults.append(f"the installed lokr did not end on Esc (status {status})")
        if any(empty.iterdir()):
            faults.append("the installed lokr wrote into the current folder")

        out, _ = run_on_terminal(lokr, empty, {**env, "LOKR_DATA": str(no_data)}, b"\r\r\x1b")
        if b"Error #  53" not in out:
            faults.append("with LOKR_DATA naming an empty folder there was no error 53")
        if len(sys.argv) > 3 and (build / "python" / "lokr").is_dir():
            faults += python_faults(sys.argv[3], prefix, empty)
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
