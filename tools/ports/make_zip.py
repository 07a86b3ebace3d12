#!/usr/bin/env python3
"""Packs a folder into a zip whose bytes depend on the files' names and
contents alone, and writes its SHA-256 beside it (as sha256sum prints it):

    make_zip.py OUT.zip FOLDER EPOCH

Every entry is stored under FOLDER's own name, in sorted order, with the
time EPOCH (seconds since 1970, UTC), the same permissions and no owner, so
two builds of the same files give the same zip on any machine and as any
user.
"""
import hashlib
import os
import sys
import time
import zipfile


def entries(folder):
    parent = os.path.dirname(os.path.abspath(folder))
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(root, name)
            yield path, os.path.relpath(path, parent).replace(os.sep, "/")


def main():
    out, folder, epoch = sys.argv[1], sys.argv[2], int(sys.argv[3])
    # Zip times have no zone and start in 1980.
    when = time.gmtime(max(epoch, 315532800))[:6]
    with zipfile.ZipFile(out, "w") as archive:
        for path, name in entries(folder):
            info = zipfile.ZipInfo(name, when)
            info.create_system = 3  # Unix, so that the permissions below are read
            info.external_attr = 0o100644 << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as f:
                archive.writestr(info, f.read(), compresslevel=9)
    digest = hashlib.sha256(open(out, "rb").read()).hexdigest()
    with open(out + ".sha256", "w") as f:
        f.write(f"{digest}  {os.path.basename(out)}\n")


if __name__ == "__main__":
    main()
