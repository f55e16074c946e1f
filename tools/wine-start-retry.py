#!/usr/bin/env python3
"""Runs a Windows program under the given Wine loader, starting it again if Wine could not.

Now and then Wine fails to lay out a new process's address space ("failed to map the shared user
data") and exits at once, before a single instruction of the program has run. Such a start is
made again, up to three times; a program that ran is never run again.

The program's standard output is its own. Its error output goes to an unnamed file that is
copied on as it grows, so that the loader's message can be seen: a pipe would do, but Wine's
server and services, started by the first program of a session, inherit it and keep it open
long after the program has ended.
"""
import os
import signal
import subprocess
import sys
import tempfile
import time

WINE_START_FAILURE = b"failed to map the shared user data"
ATTEMPTS = 3
# The loader fails within milliseconds; a program that lived longer has run.
FAILED_START_SECONDS = 10.0
COPY_INTERVAL = 0.1


class ErrorOutput:
    """The error output's file: copied to this process's own as it grows; its start is kept."""

    def __init__(self):
        self.file = tempfile.TemporaryFile()
        self.copied = 0
        self.start = bytearray()

    def copy_on(self):
        while True:
            chunk = os.pread(self.file.fileno(), 65536, self.copied)
            if not chunk:
                return
            if len(self.start) < 65536:
                self.start.extend(chunk)
            os.write(2, chunk)
            self.copied += len(chunk)


def run_once(command):
    errors = ErrorOutput()
    began = time.monotonic()
    process = subprocess.Popen(command, stderr=errors.file)
    # Whoever ends this wrapper ends the program with it.
    for number in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(number, lambda *_: process.terminate())
    while True:
        try:
            code = process.wait(timeout=COPY_INTERVAL)
            break
        except subprocess.TimeoutExpired:
            errors.copy_on()
        except KeyboardInterrupt:
            process.terminate()
    errors.copy_on()
    lived = time.monotonic() - began
    never_ran = code != 0 and lived < FAILED_START_SECONDS and WINE_START_FAILURE in errors.start
    # A program ended by a signal ends as the shell says it.
    return (128 - code if code < 0 else code), never_ran


def main():
    command = sys.argv[1:]
    for attempt in range(1, ATTEMPTS + 1):
        code, never_ran = run_once(command)
        if not never_ran or attempt == ATTEMPTS:
            return code
        sys.stderr.write(f"wine-run: Wine could not create the process (attempt {attempt}), "
                         "starting it again\n")
        sys.stderr.flush()
    return code


if __name__ == "__main__":
    sys.exit(main())
