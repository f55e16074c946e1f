"""The power-cut disk itself: what a cut keeps and what it takes back, so that the power-cut
tests stand on a disk that really loses what was not synced."""

import errno
import os
import shutil
import tempfile
import unittest

from powercut_disk import PowerCutDisk

FOLDER = None  # a folder's place in a tree
BIG = bytes(range(256)) * 40  # 10240 bytes: three blocks of the disk's cache


def write(path, data, at=0, sync=None):
    """Writes `data` at `at`; `sync` is None, os.fsync or os.fdatasync."""
    fd = os.open(path, os.O_WRONLY | os.O_CREAT, 0o600)
    try:
        os.pwrite(fd, data, at)
        if sync:
            sync(fd)
    finally:
        os.close(fd)


def resize(path, size, sync=None):
    fd = os.open(path, os.O_WRONLY)
    try:
        os.ftruncate(fd, size)
        if sync:
            sync(fd)
    finally:
        os.close(fd)


def sync_folder(path):
    fd = os.open(path, os.O_RDONLY | os.O_DIRECTORY)
    try:
        os.fsync(fd)
    finally:
        os.close(fd)


def tree(root):
    """{relative path: bytes} of the files under `root`, with FOLDER for each folder."""
    found = {}
    for folder, folders, files in os.walk(root):
        for name in folders:
            found[os.path.relpath(os.path.join(folder, name), root)] = FOLDER
        for name in files:
            with open(os.path.join(folder, name), "rb") as file:
                found[os.path.relpath(os.path.join(folder, name), root)] = file.read()
    return found


def make_tree(root, contents):
    for path, data in contents.items():
        if data is FOLDER:
            os.makedirs(os.path.join(root, path), exist_ok=True)
        else:
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "wb") as file:
                file.write(data)


def unlink_while_open(m):
    """Writes to a file and removes it while it is open, writing on after that."""
    fd = os.open(m("old"), os.O_WRONLY)
    os.pwrite(fd, b"CHANGED", 0)
    os.unlink(m("old"))
    os.pwrite(fd, b"more", 7)
    os.close(fd)


def new_folder_with_synced_file(m, sync_parent):
    os.mkdir(m("sub"))
    if sync_parent:
        sync_folder(m(""))
    write(m("sub/f"), b"in sub", sync=os.fsync)
    sync_folder(m("sub"))


# (what happens, the durable tree before, the actions on the mount given a path maker, the
# backing tree after the cut)
OLD = {"old": b"durable"}
CASES = [
    # A file's data and size
    ("an unsynced overwrite is lost", OLD,
     lambda m: write(m("old"), b"CHANGED"), OLD),
    ("fsync keeps an overwrite", OLD,
     lambda m: write(m("old"), b"CHANGED", sync=os.fsync), {"old": b"CHANGED"}),
    ("fdatasync keeps an overwrite", OLD,
     lambda m: write(m("old"), b"CHANGED", sync=os.fdatasync), {"old": b"CHANGED"}),
    ("writes after the sync are lost, those before it stay", OLD,
     lambda m: (write(m("old"), b"DU", sync=os.fsync), write(m("old"), b"RA", at=2),
                write(m("old"), b" and more", at=7)),
     {"old": b"DUrable"}),
    ("a sync of another file keeps nothing of this one", {"old": b"durable", "other": b"other"},
     lambda m: (write(m("old"), b"CHANGED"), write(m("other"), b"OTHER", sync=os.fsync)),
     {"old": b"durable", "other": b"OTHER"}),
    ("an unsynced growth is taken back", OLD,
     lambda m: write(m("old"), b"far", at=20000), OLD),
    ("an unsynced truncation is taken back, also when written over after", OLD,
     lambda m: (resize(m("old"), 2), write(m("old"), b"X", at=5)), OLD),
    ("a synced truncation stays", OLD,
     lambda m: resize(m("old"), 3, sync=os.fdatasync), {"old": b"dur"}),
    ("changes across blocks are taken back byte for byte", {"big": BIG},
     lambda m: (write(m("big"), b"x" * 300, at=4000), resize(m("big"), 5000),
                write(m("big"), b"y" * 100, at=9000)),
     {"big": BIG}),
    ("opening with O_TRUNC is an unsynced truncation", OLD,
     lambda m: os.close(os.open(m("old"), os.O_WRONLY | os.O_TRUNC)), OLD),
    # Names
    ("a new synced file vanishes when its folder was not synced", OLD,
     lambda m: write(m("new"), b"data", sync=os.fsync), OLD),
    ("a new file in a synced folder stays with its synced data only", OLD,
     lambda m: (write(m("new"), b"data"), sync_folder(m(""))), {"old": b"durable", "new": b""}),
    ("a new file stays whole once it and its folder are synced", OLD,
     lambda m: (write(m("new"), b"data", sync=os.fsync), sync_folder(m(""))),
     {"old": b"durable", "new": b"data"}),
    ("an unsynced unlink is taken back, with the file's durable data", OLD,
     unlink_while_open, OLD),
    ("a synced unlink stays", OLD,
     lambda m: (os.unlink(m("old")), sync_folder(m(""))), {}),
    ("an unsynced rename over a file is taken back", {"old": b"durable", "other": b"other"},
     lambda m: os.rename(m("old"), m("other")), {"old": b"durable", "other": b"other"}),
    ("a synced rename over a file stays", {"old": b"durable", "other": b"other"},
     lambda m: (os.rename(m("old"), m("other")), sync_folder(m(""))), {"other": b"durable"}),
    ("a rename between folders needs both synced", {"a/f": b"f", "b": FOLDER},
     lambda m: (os.rename(m("a/f"), m("b/f")), sync_folder(m("b"))), {"a": FOLDER, "a/f": b"f",
                                                                       "b": FOLDER}),
    ("a rename between folders both synced stays", {"a/f": b"f", "b": FOLDER},
     lambda m: (os.rename(m("a/f"), m("b/f")), sync_folder(m("b")), sync_folder(m("a"))),
     {"a": FOLDER, "b": FOLDER, "b/f": b"f"}),
    ("a new folder whose parent was not synced vanishes with its synced content", OLD,
     lambda m: new_folder_with_synced_file(m, sync_parent=False), OLD),
    ("a new folder synced in its parent keeps its synced content", OLD,
     lambda m: new_folder_with_synced_file(m, sync_parent=True),
     {"old": b"durable", "sub": FOLDER, "sub/f": b"in sub"}),
    ("an unsynced rmdir is taken back", {"dir": FOLDER},
     lambda m: os.rmdir(m("dir")), {"dir": FOLDER}),
    ("a synced rmdir stays", {"dir": FOLDER},
     lambda m: (os.rmdir(m("dir")), sync_folder(m(""))), {}),
]


class PowerCutDiskTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="powercut-fs-")
        self.addCleanup(shutil.rmtree, self.root, ignore_errors=True)

    def mounted(self, name, durable):
        """A disk over a backing folder that holds `durable`; returns (disk, backing, path maker)."""
        backing = os.path.join(self.root, name, "disk")
        mountpoint = os.path.join(self.root, name, "mnt")
        os.makedirs(mountpoint)
        make_tree(backing, durable)
        disk = PowerCutDisk(backing, mountpoint)
        self.addCleanup(disk.unmount)
        return disk, backing, lambda path: os.path.join(mountpoint, path)

    def test_a_cut_keeps_exactly_what_was_synced(self):
        for number, (case, durable, actions, after) in enumerate(CASES):
            with self.subTest(case):
                disk, backing, m = self.mounted(str(number), durable)
                actions(m)
                disk.cut()
                disk.unmount()
                self.assertEqual(tree(backing), tree_with_folders(after))
                self.assertEqual(sorted(os.listdir(os.path.dirname(backing))), ["disk", "mnt"],
                                 "the stash stays")

    def test_failed_name_changes_change_nothing(self):
        durable = {"old": b"durable", "full/f": b"f", "empty": FOLDER}
        disk, backing, m = self.mounted("errors", durable)
        for action, expected in [
            (lambda: os.rmdir(m("full")), errno.ENOTEMPTY),
            (lambda: os.rmdir(m("old")), errno.ENOTDIR),
            (lambda: os.unlink(m("full")), errno.EISDIR),
            (lambda: os.rename(m("old"), m("empty")), errno.EISDIR),
            (lambda: os.rename(m("empty"), m("old")), errno.ENOTDIR),
            (lambda: os.rename(m("empty"), m("full")), errno.ENOTEMPTY),
            (lambda: os.rename(m("missing"), m("old")), errno.ENOENT),
        ]:
            with self.assertRaises(OSError) as raised:
                action()
            self.assertEqual(raised.exception.errno, expected)
        os.rename(m("old"), m("old"))
        self.assertEqual(disk.cut(), (0, 0))
        disk.unmount()
        self.assertEqual(tree(backing), tree_with_folders(durable))

    def test_after_a_cut_every_operation_fails(self):
        disk, backing, m = self.mounted("dead", OLD)
        fd = os.open(m("old"), os.O_RDWR)
        self.addCleanup(os.close, fd)
        disk.cut()
        for action in [lambda: os.stat(m("old")), lambda: os.listdir(m("")),
                       lambda: os.open(m("new"), os.O_WRONLY | os.O_CREAT),
                       lambda: os.pwrite(fd, b"late", 0), lambda: os.fsync(fd),
                       lambda: os.unlink(m("old"))]:
            with self.assertRaises(OSError) as raised:
                action()
            self.assertEqual(raised.exception.errno, errno.EIO)

    def test_a_cut_at_the_next_sync_comes_before_it_is_done(self):
        for sync in (os.fsync, sync_folder):
            with self.subTest(sync.__name__):
                disk, backing, m = self.mounted(sync.__name__, OLD)
                write(m("old"), b"CHANGED")
                write(m("new"), b"new")
                disk.cut_at_next_sync()
                with open(m("old"), "rb") as file:
                    self.assertEqual(file.read(), b"CHANGED", "the power is still on")
                with self.assertRaises(OSError) as raised:
                    if sync is os.fsync:
                        write(m("old"), b"MORE", at=7, sync=os.fsync)
                    else:
                        sync_folder(m(""))
                self.assertEqual(raised.exception.errno, errno.EIO)
                self.assertEqual(disk.wait_for_cut(), (2, 1))
                disk.unmount()
                self.assertEqual(tree(backing), OLD)

    def test_without_a_cut_everything_is_kept(self):
        disk, backing, m = self.mounted("clean", {"old": b"durable", "gone": b"gone"})
        write(m("old"), b"CHANGED")
        write(m("new"), b"new")
        os.mkdir(m("sub"))
        write(m("sub/f"), b"f")
        os.unlink(m("gone"))
        with open(m("old"), "rb") as file:
            self.assertEqual(file.read(), b"CHANGED", "the mount reads what was written")
        disk.unmount()
        self.assertEqual(tree(backing), {"old": b"CHANGED", "new": b"new", "sub": FOLDER,
                                         "sub/f": b"f"})
        self.assertEqual(sorted(os.listdir(os.path.dirname(backing))), ["disk", "mnt"])


def tree_with_folders(contents):
    """`contents` with the folders that its paths imply."""
    full = dict(contents)
    for path in contents:
        parent = os.path.dirname(path)
        while parent:
            full.setdefault(parent, FOLDER)
            parent = os.path.dirname(parent)
    return full


if __name__ == "__main__":
    unittest.main(verbosity=2)
