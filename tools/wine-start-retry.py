#!/usr/bin/env python3
"""Runs a Windows program under the given Wine loader and passes its output on as it comes.

Now and then Wine fails to lay out a new process's address space ("failed to map the shared user
data") and exits before a single instruction of the program has run. Such a start is made again,
up to three times; a program that ran and failed is never run again.
"""
import os
import signal
import subprocess
import sys
import threading

WINE_START_FAILURE = b"failed to map the shared user data"
ATTEMPTS = 3


def pump(source, target, record):
    """Copies one stream on; keeps the stream's text only while it is short."""
    while True:
        chunk = os.read(source.fileno(), 65536)
        if not chunk:
            return
        if len(record) < 4096:
            record.extend(chunk)
        os.write(target, chunk)


def run_once(command):
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    # Whoever ends this wrapper ends the program with it.
    for number in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(number, lambda *_: process.terminate())
    out, err = bytearray(), bytearray()
    pumps = [threading.Thread(target=pump, args=(process.stdout, 1, out)),
             threading.Thread(target=pump, args=(process.stderr, 2, err))]
    for thread in pumps:
        thread.start()
    try:
        code = process.wait()
    except KeyboardInterrupt:
        process.terminate()
        code = process.wait()
    for thread in pumps:
        thread.join()
    never_ran = code != 0 and not out and WINE_START_FAILURE in err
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
    return code


if __name__ == "__main__":
    sys.exit(main())
