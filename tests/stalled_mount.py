#!/usr/bin/env python3
"""A FUSE file system whose one file answers every question but a read, and
whose folder "haengt" answers nothing about what it holds: a network mount
that stopped answering. Usage: stalled_mount.py MOUNTPOINT"""
import errno
import stat
import sys
import time

from fusepy import FUSE, FuseOSError, Operations

NAME = "/brief.txt"
FOLDER = "/haengt"


class Stalled(Operations):
    def getattr(self, path, fh=None):
        now = time.time()
        if path == "/":
            return dict(st_mode=stat.S_IFDIR | 0o755, st_nlink=2, st_ctime=now, st_mtime=now, st_atime=now)
        if path == FOLDER:
            return dict(st_mode=stat.S_IFDIR | 0o755, st_nlink=2, st_ctime=now, st_mtime=now, st_atime=now)
        if path.startswith(FOLDER + "/"):
            time.sleep(3600)  # never answers
        if path == NAME:
            return dict(st_mode=stat.S_IFREG | 0o644, st_nlink=1, st_size=4096,
                        st_ctime=now, st_mtime=now, st_atime=now)
        raise FuseOSError(errno.ENOENT)

    def readdir(self, path, fh):
        if path == FOLDER:
            time.sleep(3600)  # never answers
        return [".", "..", NAME[1:], FOLDER[1:]]

    def open(self, path, flags):
        return 0

    def read(self, path, size, offset, fh):
        time.sleep(3600)  # never answers
        return b""


if __name__ == "__main__":
    FUSE(Stalled(), sys.argv[1], foreground=True, nothreads=False, allow_other=False)
