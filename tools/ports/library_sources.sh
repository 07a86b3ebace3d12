#!/usr/bin/env bash
# Unpacks Debian's own sources of SDL2, SDL2_mixer and GLEW, at the versions
# the desktop build links, with Debian's patches applied:
#
#     library_sources.sh DEST [web]
#
# prints the three source folders, one per line (SDL2, SDL2_mixer, GLEW);
# for the browser, which has no use for GLEW, the first two only.
# The packages come from the archive's deb-src entries; where the machine has
# none, one is added for its release. Nothing but Debian's archive is asked.
set -euo pipefail
dest=$1
target=${2:-}
mkdir -p "$dest"
dest=$(cd "$dest" && pwd)

version_of() { dpkg-query -W -f='${Version}' "$1"; }
sdl2_version=$(version_of libsdl2-dev)
mixer_version=$(version_of libsdl2-mixer-dev)
glew_version=$(version_of libglew-dev)
glew_version=${glew_version%+b*}  # a binary rebuild has no source of its own

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo

has_deb_src() {
  grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/
}
if ! has_deb_src; then
  release=$(. /etc/os-release && echo "$VERSION_CODENAME")
  echo "Adding the deb-src entry for Debian $release" >&2
  $sudo tee /etc/apt/sources.list.d/veilhop-deb-src.sources >/dev/null <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $release $release-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  $sudo apt-get update >&2
fi

unpack() {  # unpack <source package> <version> <folder>
  local folder="$dest/$3"
  if [ ! -f "$folder/.unpacked" ]; then
    local work
    work=$(mktemp -d "$dest/.download.XXXXXX")
    (cd "$work" && apt-get source --download-only "$1=$2" >&2 && rm -rf "$folder" &&
      dpkg-source -x ./*.dsc "$folder" >&2)
    # dpkg-source leaves a link to the upstream tarball beside the folder.
    rm -rf "$work" "$dest"/*.orig.tar.*
    touch "$folder/.unpacked"
  fi
  echo "$folder"
}
unpack libsdl2 "$sdl2_version" "sdl2-$sdl2_version"
unpack libsdl2-mixer "$mixer_version" "sdl2-mixer-$mixer_version"
[ "$target" = web ] || unpack glew "$glew_version" "glew-$glew_version"
