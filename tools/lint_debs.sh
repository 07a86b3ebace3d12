#!/usr/bin/env bash
# lint_debs.sh CHANGES...: lintian with every tag shown (--pedantic -I),
# failing on any error or warning. Lintian warns when it runs as root, so
# root runs it as the user who called sudo, or else as nobody, on a copy of
# the packages in a folder that user can read: the build may lie where no
# other user can enter (under /root, say), and so may the current folder.
set -euo pipefail
lint=(lintian --pedantic -I --fail-on error,warning)
[ "$(id -u)" -eq 0 ] || exec "${lint[@]}" "$@"
user=${SUDO_USER:-nobody}
[ "$user" != root ] || user=nobody
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
names=()
for changes; do
  # The .changes names the files that lie beside it in its Files field.
  for file in "$changes" $(awk '/^Files:/ {f = 1; next} /^[^ ]/ {f = 0} f {print $NF}' "$changes"); do
    cp -- "$(dirname "$changes")/$(basename "$file")" "$copy/"
  done
  names+=("$(basename "$changes")")
done
chmod -R a+rX "$copy"
mkdir "$copy/home"
chown "$user" "$copy/home"
cd "$copy"
runuser -u "$user" -- env HOME="$copy/home" "${lint[@]}" "${names[@]}"
