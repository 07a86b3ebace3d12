#!/usr/bin/env bash
# The desktop entry, the AppStream metainfo and the man page pass the
# checks a distribution runs on them and hold what desktops and software
# centres use; the icons have their sizes, and the SVG is the 32 px picture.
set -euo pipefail
dist=$1        # the source folder dist/
built=$2       # the configured files in the build folder
fail() { echo "FAIL: $*" >&2; exit 1; }
warnings=$(mktemp)
trap 'rm -f "$warnings"' EXIT

out=$(desktop-file-validate "$dist/veilhop.desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"

grep -qx 'StartupWMClass=obrisk' "$dist/veilhop.desktop" || fail "the desktop entry names no window class"

metainfo=$dist/org.veilhop.Veilhop.metainfo.xml
out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli: $out"
! grep -q '^[EW]:' <<<"$out" || fail "appstreamcli: $out"
python3 - "$metainfo" <<'PY' || fail "the metainfo lacks an entry"
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
controls = {c.text for c in root.findall("supports/control")}
assert controls == {"keyboard", "gamepad"}, controls
assert root.find("url[@type='bugtracker']") is not None, "bug tracker"
for release in root.findall("releases/release"):
    assert release.find("description/p") is not None, release.get("version")
PY

icons=$built/icons
for size in 16 24 32 48 64 128 256; do
  [ "$(identify -format %wx%h "$icons/veilhop-$size.png")" = "${size}x$size" ] || fail "veilhop-$size.png is not $size px"
done
# Each rectangle of the SVG covers texels of one colour in the 32 px icon.
python3 - "$icons/veilhop.svg" <(convert "$icons/veilhop-32.png" -depth 8 txt:-) <<'PY' || fail "the SVG is not the 32 px icon"
import re, sys, xml.etree.ElementTree as ET
svg = ET.parse(sys.argv[1]).getroot()
assert svg.get("viewBox") == "0 0 32 32" and svg.get("shape-rendering") == "crispEdges"
drawn = {}
for rect in svg.iter("{http://www.w3.org/2000/svg}rect"):
    x, y, w = int(rect.get("x")), int(rect.get("y")), int(rect.get("width"))
    alpha = round(float(rect.get("fill-opacity", "1")) * 255)
    for tx in range(x, x + w):
        assert (tx, y) not in drawn
        drawn[tx, y] = rect.get("fill")[1:] + "%02x" % alpha
png = {}
for line in open(sys.argv[2]):
    m = re.match(r"(\d+),(\d+): .* #([0-9A-F]{8})", line)
    if m and not m.group(3).endswith("00"):
        png[int(m.group(1)), int(m.group(2))] = m.group(3).lower()
assert drawn == png, sorted(set(drawn.items()) ^ set(png.items()))[:5]
PY

# man-db prints groff's warnings on stderr and still succeeds.
page=$(MANWIDTH=80 man --warnings -l "$built/veilhop.6" 2>"$warnings") || fail "man -l failed"
[ ! -s "$warnings" ] || fail "man -l warns: $(cat "$warnings")"
for section in NAME SYNOPSIS OPTIONS CONTROLS FILES 'EXIT STATUS'; do
  grep -q "^$section" <<<"$page" || fail "the man page has no $section section"
done
echo "desktop entry, metainfo and man page valid"
