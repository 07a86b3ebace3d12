#!/usr/bin/env bash
# dpkg-buildpackage, on a copy of the tree, makes veilhop (the programs) and
# veilhop-data (texture and sounds). Checked: every file in its place and
# nothing else; the control fields; hardened, stripped programs without the
# build folder's path; not one lintian tag; the licence text as in LICENSE;
# no maintainer scripts and no conffiles. Then dpkg installs both under a
# temporary root, the desktop entry's command starts the game from / in a
# window of the class the entry names, and dpkg removes every file again.
. "$(dirname "$0")/install_lib.sh"
version=$2
source_dir=$3
arch=$(dpkg --print-architecture)
debs=$work/debs

bash "$source_dir/tools/make_debs.sh" "$debs" || fail "make_debs.sh failed"
game=$debs/veilhop_${version}_$arch.deb
data=$debs/veilhop-data_${version}_all.deb
[ -f "$game" ] && [ -f "$data" ] || fail "the packages are missing: $(ls "$debs")"

contents() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ {print $1, $6}' | sort; }
docs() { for f in changelog.gz copyright; do echo "-rw-r--r-- ./usr/share/doc/$1/$f"; done; }
expected_game() {
  echo "-rwxr-xr-x ./usr/games/veilhop"
  for p in obrisk obrisk-gl43 obrisk-replay obrisk-sound-probe obrisk-verify; do echo "-rwxr-xr-x ./usr/libexec/veilhop/$p"; done
  echo "-rw-r--r-- ./usr/share/applications/veilhop.desktop"
  echo "-rw-r--r-- ./usr/share/metainfo/org.veilhop.Veilhop.metainfo.xml"
  for size in 16 24 32 48 64 128 256; do echo "-rw-r--r-- ./usr/share/icons/hicolor/${size}x$size/apps/veilhop.png"; done
  echo "-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/veilhop.svg"
  echo "-rw-r--r-- ./usr/share/man/man6/veilhop.6.gz"
  docs veilhop
}
expected_data() {
  echo "-rw-r--r-- ./usr/share/games/veilhop/texture"
  for f in "$build_dir"/run/audio/*; do echo "-rw-r--r-- ./usr/share/games/veilhop/audio/$(basename "$f")"; done
  docs veilhop-data
}
[ "$(ls "$build_dir"/run/audio | wc -l)" = 17 ] || fail "the build's audio folder does not hold 17 files"
for deb in game data; do
  contents "${!deb}" >"$work/contents.txt"
  "expected_$deb" | sort >"$work/expected.txt"
  diff -u "$work/expected.txt" "$work/contents.txt" || fail "$(basename "${!deb}") differs from the expected layout"
done

fields() { dpkg-deb -f "$1" Package Version Architecture Section | tr '\n' ' '; }
[ "$(fields "$game")" = "Package: veilhop Version: $version Architecture: $arch Section: games " ] ||
  fail "veilhop's control: $(dpkg-deb -f "$game")"
[ "$(fields "$data")" = "Package: veilhop-data Version: $version Architecture: all Section: games " ] ||
  fail "veilhop-data's control: $(dpkg-deb -f "$data")"
depends=$(dpkg-deb -f "$game" Depends)
for dependency in "veilhop-data (= $version)" libsdl2-2.0-0 libsdl2-mixer-2.0-0 libglew2.2 libc6; do
  grep -qF "$dependency" <<<"$depends" || fail "Depends lacks $dependency: $depends"
done
# The graphics driver comes through libglew2.2 -> libgl1 -> libglx0 -> libglx-mesa0.
[ -z "$(dpkg-deb -f "$game" Recommends)" ] || fail "Recommends: $(dpkg-deb -f "$game" Recommends)"
for deb in "$game" "$data"; do
  [ "$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -vx './' | sort | tr '\n' ' ')" = "./control ./md5sums " ] ||
    fail "$(basename "$deb") has maintainer scripts or conffiles: $(dpkg-deb --ctrl-tarfile "$deb" | tar -t)"
done

# Built with Debian's hardening flags (PIE, immediate binding, fortified
# functions) and stripped, also of the compiler's .comment section.
dpkg-deb -x "$game" "$work/unpacked"
for program in "$work"/unpacked/usr/libexec/veilhop/*; do
  name=$(basename "$program")
  readelf -h "$program" | grep -q 'Type: *DYN' || fail "$name is not position-independent"
  readelf -d "$program" | grep -q 'BIND_NOW' || fail "$name does not bind at once"
  sections=$(readelf -S -W "$program")
  ! grep -qE '\.comment|\.debug_|\.symtab' <<<"$sections" || fail "$name is not stripped: $sections"
  ! grep -qF "$debs" "$program" || fail "$name holds the build folder's path"
done
# Read whole first: grep -q ends at the first match, and the pipe's writer
# would fail on the closed pipe (pipefail).
symbols=$(nm -D "$work/unpacked/usr/libexec/veilhop/obrisk")
grep -q '__.*_chk' <<<"$symbols" || fail "obrisk calls no fortified function"

# From a folder only its owner may enter, as a build under /root is.
out=$(cd "$work" && bash "$source_dir/tools/lint_debs.sh" "$debs/veilhop_${version}_$arch.changes" 2>&1) ||
  fail "lintian: $out"
[ -z "$out" ] || fail "lintian shows tags: $out"

licence() { sed '1,/^$/d' "$source_dir/LICENSE"; }
# The text of the last paragraph, "License: Zlib" and the licence indented.
copyright_licence() { tac "$1" | sed '/^License: Zlib$/q' | tac | tail -n +2 | sed 's/^ //; s/^\.$//'; }
diff <(licence) <(copyright_licence "$work/unpacked/usr/share/doc/veilhop/copyright") >"$work/licence.txt" ||
  fail "the copyright file's licence is not LICENSE's: $(cat "$work/licence.txt")"

# Installed by dpkg under a temporary root (the libraries are those of this
# machine, hence --force-depends).
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status"
dpkg_root() { dpkg --root="$root" --force-not-root "$@" >>"$work/dpkg.txt" 2>&1 || fail "dpkg $*: $(cat "$work/dpkg.txt")"; }
dpkg_root --force-depends -i "$game" "$data"
entry=$root/usr/share/applications/veilhop.desktop
command=$(sed -n 's/^Exec=//p' "$entry")
[ "$command" = veilhop ] || fail "the desktop entry runs '$command'"
export PATH=$root/usr/games:$PATH
start_window_manager
start_launcher "$(command -v "$command")"
wait_for_title "the installed package"
[ "$(readlink "/proc/$pid/cwd")" = "$root/usr/share/games/veilhop" ] || fail "the game runs in $(readlink "/proc/$pid/cwd")"
class=$(xprop -id "$(game_window)" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
[ "$class" = "$(sed -n 's/^StartupWMClass=//p' "$entry")" ] || fail "the window's class $class is not the entry's StartupWMClass"
stop_game "the installed package"

dpkg_root --remove veilhop veilhop-data
left=$(find "$root" -mindepth 1 -not -path "$root/var" -not -path "$root/var/lib" -not -path "$root/var/lib/dpkg" \
  -not -path "$root/var/lib/dpkg/*")
[ -z "$left" ] || fail "dpkg --remove left: $left"
echo "packages $(basename "$game") and $(basename "$data"): files in place, hardened, lintian without a tag; installed, started from /, removed without a trace"
