#!/usr/bin/env bash
# An install under a prefix given to `cmake --install` has a man page that
# names that prefix's places, and `ninja uninstall` then removes every file
# and every folder the install made, twice installed or once, while
# folders and files that were there before stay.
. "$(dirname "$0")/install_lib.sh"

# Each case: the prefix, what stands in it before, and how often it is installed.
while read -r name before installs; do
  prefix=$work/$name
  case $before in
    nothing) ;;
    own-files)
      mkdir -p "$prefix/share/applications" "$prefix/share/man"
      touch "$prefix/share/applications/other.desktop" ;;
  esac
  (cd "$work" && find . -path "./$name*" | sort) >"$work/before.txt"
  for _ in $(seq "$installs"); do install_game; done

  page=$(MANWIDTH=200 man -l "$prefix/share/man/man6/veilhop.6" 2>/dev/null | sed -n '/^FILES/,/^EXIT STATUS/p')
  for place in bin/veilhop share/veilhop/texture share/veilhop/audio/ libexec/veilhop/; do
    grep -qF "$prefix/$place" <<<"$page" || fail "$name: the man page's FILES does not name $prefix/$place: $page"
  done
  ! grep -q /usr/local <<<"$page" || fail "$name: the man page names /usr/local: $page"

  ninja -C "$build_dir" uninstall >"$work/uninstall.txt" || fail "$name: ninja uninstall failed: $(cat "$work/uninstall.txt")"
  (cd "$work" && find . -path "./$name*" | sort) >"$work/after.txt"
  diff -u "$work/before.txt" "$work/after.txt" >&2 || fail "$name: the uninstall did not leave the prefix as it was"
done <<'CASES'
new/deep/prefix  nothing    1
existing         own-files  2
CASES
echo "man page names the install's prefix; uninstall leaves the prefix as it was, new or with files of its own"
