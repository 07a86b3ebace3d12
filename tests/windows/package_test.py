#!/usr/bin/env python3
"""The zip as published, without wine: every program carries its manifest
and the icon in every size; no program or DLL holds a link time or a path
of the machine that built it; packing the same files again, elsewhere and
later, gives the same bytes, whose SHA-256 the file beside the zip names;
README.txt starts with what a player must know, and every licence it names
is in licences/.

    package_test.py ZIP RELEASE_TIME BUILD_PATH...

RELEASE_TIME is the entries' time the build used; no BUILD_PATH (the source
folder, the build folders, the library cache) may appear in a program.
"""
import hashlib
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
import zipfile

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


class Pe:
    """The parts of a PE file the checks read: its time stamps and resources."""

    def __init__(self, data):
        self.data = data
        header = struct.unpack_from("<I", data, 0x3C)[0]
        if data[header:header + 4] != b"PE\0\0":
            raise ValueError("not a PE file")
        sections, self.time_stamp = struct.unpack_from("<HI", data, header + 6)
        optional_size = struct.unpack_from("<H", data, header + 20)[0]
        optional = header + 24
        if struct.unpack_from("<H", data, optional)[0] != 0x20B:
            raise ValueError("not a 64-bit program")
        self.directories = [struct.unpack_from("<II", data, optional + 112 + 8 * i) for i in range(16)]
        self.sections = []
        for i in range(sections):
            size, address, raw_size, raw = struct.unpack_from("<IIII", data, optional + optional_size + 40 * i + 8)
            self.sections.append((address, max(size, raw_size), raw))

    def offset(self, rva):
        for address, size, raw in self.sections:
            if address <= rva < address + size:
                return raw + rva - address
        raise ValueError("address %#x is in no section" % rva)

    def export_time_stamp(self):
        rva, size = self.directories[0]
        return struct.unpack_from("<I", self.data, self.offset(rva) + 4)[0] if size else None

    def resources(self):
        """{(type, id): bytes} of the resources named by number."""
        rva, size = self.directories[2]
        if not size:
            return {}
        base = self.offset(rva)

        def entries(directory):
            named, numbered = struct.unpack_from("<HH", self.data, base + directory + 12)
            for i in range(named + numbered):
                name, target = struct.unpack_from("<II", self.data, base + directory + 16 + 8 * i)
                yield name, target

        found = {}
        for kind, types in entries(0):
            for name, languages in entries(types & 0x7FFFFFFF):
                for _, leaf in entries(languages & 0x7FFFFFFF):
                    data_rva, data_size = struct.unpack_from("<II", self.data, base + leaf)
                    start = self.offset(data_rva)
                    found[(kind, name)] = self.data[start:start + data_size]
        return found


RT_GROUP_ICON = 14
RT_MANIFEST = 24
ICON_SIZES = [16, 24, 32, 48, 64, 128, 256]
WINDOWS_10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
EARLIER_WINDOWS = ["{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
                   "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"]
SETTINGS_2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
SETTINGS_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"
# (what, element, expected text, compared on its first comma-separated word)
WINDOWS_SETTINGS = [
    ("per-monitor DPI awareness, version 2", SETTINGS_2016 + "dpiAwareness", "PerMonitorV2"),
    ("per-monitor DPI awareness before Windows 10", SETTINGS_2005 + "dpiAware", "true/pm"),
    ("long paths", SETTINGS_2016 + "longPathAware", "true"),
]


def check_manifest(name, resources):
    manifest = resources.get((RT_MANIFEST, 1))
    if manifest is None:
        return fail(f"{name}: no manifest (resource 1 of type 24)")
    try:
        root = ElementTree.fromstring(manifest)
    except ElementTree.ParseError as error:
        return fail(f"{name}: the manifest is no XML: {error}")
    if root.tag != "{urn:schemas-microsoft-com:asm.v1}assembly":
        fail(f"{name}: the manifest's root is {root.tag}, not an assembly")
    for what, element, expected in WINDOWS_SETTINGS:
        found = root.find(".//{urn:schemas-microsoft-com:asm.v3}windowsSettings/" + element)
        value = found.text.split(",")[0].strip() if found is not None and found.text else None
        if value != expected:
            fail(f"{name}: the manifest gives {what} as {value!r}, not {expected!r}")
    systems = {e.get("Id") for e in root.iter("{urn:schemas-microsoft-com:compatibility.v1}supportedOS")}
    for system in [WINDOWS_10] + EARLIER_WINDOWS:
        if system not in systems:
            fail(f"{name}: the manifest does not name the system {system} as supported")
    level = root.find(".//{urn:schemas-microsoft-com:asm.v3}requestedExecutionLevel")
    if level is None or level.get("level") != "asInvoker":
        fail(f"{name}: the manifest does not ask to run as the user who started it")


def check_icon(name, resources):
    groups = [data for (kind, _), data in resources.items() if kind == RT_GROUP_ICON]
    if not groups:
        return fail(f"{name}: no icon")
    count = struct.unpack_from("<H", groups[0], 4)[0]
    sizes = sorted(groups[0][6 + 14 * i] or 256 for i in range(count))
    if sizes != ICON_SIZES:
        fail(f"{name}: icon frames of {sizes} px, not {ICON_SIZES}")


def check_program(path, build_paths):
    name = os.path.basename(path)
    data = open(path, "rb").read()
    pe = Pe(data)
    if pe.time_stamp != 0:
        fail(f"{name}: the link time {pe.time_stamp} is in its header")
    if pe.export_time_stamp() not in (None, 0):
        fail(f"{name}: the link time {pe.export_time_stamp()} is in its export table")
    for build_path in build_paths:
        if build_path.encode() in data:
            fail(f"{name}: holds the build machine's path {build_path}")
    if name.endswith(".exe"):
        resources = pe.resources()
        check_manifest(name, resources)
        check_icon(name, resources)


# Each name README.txt's licence part must mention, and the file in licences/.
LICENCES = [("SDL2", "SDL2.txt"), ("HIDAPI", "HIDAPI.txt"), ("SDL2_mixer", "SDL2_mixer.txt"),
            ("dr_mp3", "dr_mp3.txt"), ("stb_vorbis", "stb_vorbis.txt"), ("GLEW", "GLEW.txt"),
            ("mingw-w64", "mingw-w64-runtime.txt")]
# What the first lines of README.txt tell a player before anything else.
FIRST_LINES = [("to unpack first", "Unpack"), ("what to start", "Veilhop.exe"),
               ("SmartScreen's warning", "SmartScreen"), ("where recordings go", "Recordings"),
               ("where messages go", "messages.txt")]


def check_texts(game):
    readme = open(os.path.join(game, "README.txt"), encoding="utf-8").read()
    first = "\n".join(readme.splitlines()[:20])
    for what, word in FIRST_LINES:
        if word not in first:
            fail(f"README.txt does not say {what} in its first 20 lines (no {word!r})")
    licence_part = readme[readme.find("\nLicences\n"):]
    for library, file in LICENCES:
        if library not in licence_part:
            fail(f"README.txt's licence part does not name {library}")
        path = os.path.join(game, "licences", file)
        if not os.path.isfile(path) or os.path.getsize(path) < 200:
            fail(f"the licence of {library} is not in licences/{file}")


def check_repacked(zip_path, folder, release_time, work):
    """The same files, copied elsewhere now (new times, another path), pack to the same bytes."""
    again = os.path.join(work, "again", os.path.basename(folder))
    shutil.copytree(folder, again, copy_function=shutil.copy)
    repacked = os.path.join(work, os.path.basename(zip_path))
    tool = os.path.join(os.path.dirname(__file__), "../../tools/ports/make_zip.py")
    subprocess.run([sys.executable, tool, repacked, again, str(release_time)], check=True)
    if open(repacked, "rb").read() != open(zip_path, "rb").read():
        fail("the same files packed again elsewhere give another zip")
    digest = hashlib.sha256(open(zip_path, "rb").read()).hexdigest()
    expected = f"{digest}  {os.path.basename(zip_path)}\n"
    try:
        written = open(zip_path + ".sha256").read()
    except OSError:
        return fail(f"no {os.path.basename(zip_path)}.sha256 beside the zip")
    if written != expected:
        fail(f"the .sha256 file says {written!r}, the zip is {expected!r}")


def main():
    zip_path, release_time, build_paths = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    with tempfile.TemporaryDirectory() as work:
        with zipfile.ZipFile(zip_path) as archive:
            times = {info.date_time for info in archive.infolist()}
            archive.extractall(work)
        folders = os.listdir(work)
        if len(folders) != 1:
            return fail(f"the zip holds {folders}, not one folder")
        game = os.path.join(work, folders[0])
        programs = sorted(f for f in os.listdir(game) if f.endswith((".exe", ".dll")))
        if len(programs) < 6:
            fail(f"only {programs} in the zip")
        for program in programs:
            check_program(os.path.join(game, program), build_paths)
        check_texts(game)
        if len(times) != 1:
            fail(f"the zip's entries carry {len(times)} different times")
        check_repacked(zip_path, game, release_time, work)
    if failures:
        sys.exit(1)
    print(f"{len(programs)} programs and DLLs without link times or build paths, a manifest and "
          f"{len(ICON_SIZES)} icon frames in each program, the licences, and the same zip packed again")


if __name__ == "__main__":
    main()
