#!/usr/bin/env bash
# The desktop entry, the AppStream metainfo and the man page pass the
# checks a distribution runs on them.
set -euo pipefail
dist=$1        # the source folder dist/
built=$2       # the configured files in the build folder
fail() { echo "FAIL: $*" >&2; exit 1; }
warnings=$(mktemp)
trap 'rm -f "$warnings"' EXIT

out=$(desktop-file-validate "$dist/veilhop.desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"

out=$(appstreamcli validate --no-net "$dist/org.veilhop.Veilhop.metainfo.xml" 2>&1) || fail "appstreamcli: $out"
! grep -q '^[EW]:' <<<"$out" || fail "appstreamcli: $out"

# man-db prints groff's warnings on stderr and still succeeds.
page=$(MANWIDTH=80 man --warnings -l "$built/veilhop.6.gz" 2>"$warnings") || fail "man -l failed"
[ ! -s "$warnings" ] || fail "man -l warns: $(cat "$warnings")"
for section in NAME SYNOPSIS OPTIONS CONTROLS FILES; do
  grep -q "^$section" <<<"$page" || fail "the man page has no $section section"
done
echo "desktop entry, metainfo and man page valid"
