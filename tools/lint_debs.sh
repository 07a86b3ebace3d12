#!/usr/bin/env bash
# lint_debs.sh FILE...: lintian with every tag shown (--pedantic -I), failing
# on any error or warning. Run as root, lintian warns about it, so it runs
# as the user nobody where nobody can read the files.
set -uo pipefail
lint=(lintian --pedantic -I --fail-on error,warning "$@")
if [ "$(id -u)" -eq 0 ] && id nobody >/dev/null 2>&1 &&
   runuser -u nobody -- sh -c 'for f; do [ -r "$f" ] || exit 1; done' sh "$@" 2>/dev/null; then
  exec runuser -u nobody -- env HOME=/tmp "${lint[@]}"
fi
exec "${lint[@]}"
