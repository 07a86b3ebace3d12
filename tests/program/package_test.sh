#!/usr/bin/env bash
# cpack makes veilhop_VERSION_amd64.deb: every file in its place and nothing
# else, dependencies from the shared-library scan, no lintian errors, and the
# desktop entry's command starts the unpacked game from /.
. "$(dirname "$0")/install_lib.sh"
version=$2
deb=$work/veilhop_${version}_amd64.deb

cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.txt" || fail "cpack: $(cat "$work/cpack.txt")"
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$work")"

expected() {
  echo "-rwxr-xr-x ./usr/games/veilhop"
  for p in obrisk obrisk-gl43 obrisk-replay; do echo "-rwxr-xr-x ./usr/libexec/veilhop/$p"; done
  echo "-rw-r--r-- ./usr/share/veilhop/texture"
  for f in "$build_dir"/run/audio/*; do echo "-rw-r--r-- ./usr/share/veilhop/audio/$(basename "$f")"; done
  echo "-rw-r--r-- ./usr/share/applications/veilhop.desktop"
  echo "-rw-r--r-- ./usr/share/metainfo/org.veilhop.Veilhop.metainfo.xml"
  for size in 32 64 128 256; do echo "-rw-r--r-- ./usr/share/icons/hicolor/${size}x$size/apps/veilhop.png"; done
  echo "-rw-r--r-- ./usr/share/man/man6/veilhop.6.gz"
  echo "-rw-r--r-- ./usr/share/doc/veilhop/copyright"
  echo "-rw-r--r-- ./usr/share/doc/veilhop/changelog.gz"
}
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $1, $6}' | sort >"$work/contents.txt"
expected | sort >"$work/expected.txt"
diff -u "$work/expected.txt" "$work/contents.txt" || fail "the package's files differ from the expected layout"
[ "$(ls "$build_dir"/run/audio | wc -l)" = 17 ] || fail "the build's audio folder does not hold 17 files"

[ "$(dpkg-deb -f "$deb" Package Version Architecture Section | tr '\n' ' ')" = \
  "Package: veilhop Version: $version Architecture: amd64 Section: games " ] || fail "control: $(dpkg-deb -f "$deb")"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libglew2.2 libc6; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

lintian --fail-on error "$deb" >"$work/lintian.txt" 2>&1 || fail "lintian: $(cat "$work/lintian.txt")"
! grep -q '^E:' "$work/lintian.txt" || fail "lintian: $(cat "$work/lintian.txt")"

# Unpacked under a temporary root, the desktop entry's command finds the
# launcher on the PATH and starts the game from any folder.
dpkg-deb -x "$deb" "$work/root"
command=$(sed -n 's/^Exec=//p' "$work/root/usr/share/applications/veilhop.desktop")
[ "$command" = veilhop ] || fail "the desktop entry runs '$command'"
export PATH=$work/root/usr/games:$PATH
start_window_manager
start_launcher "$(command -v "$command")"
wait_for_title "the unpacked package"
[ "$(readlink "/proc/$pid/cwd")" = "$work/root/usr/share/veilhop" ] || fail "the game runs in $(readlink "/proc/$pid/cwd")"
stop_game "the unpacked package"
echo "package $(basename "$deb"): files in place, dependencies $depends, lintian clean, starts from /"
