#!/usr/bin/env bash
# Unpacks Debian's own sources of SDL2, SDL2_mixer and GLEW, at the versions
# the desktop build links, with Debian's patches applied:
#
#     library_sources.sh DEST [web]
#
# prints the three source folders, one per line (SDL2, SDL2_mixer, GLEW);
# for the browser, which has no use for GLEW, the first two only.
# The packages come from Debian's archive for the machine's release, through
# a source list of our own in DEST/apt (apt's options point it there), so
# that the machine's apt configuration stays as it is and no root is needed.
# Nothing but Debian's archive is asked.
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

apt_dir=$dest/apt
apt_options=(
  -o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
  -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
  -o APT::Sandbox::User="$(id -un)"
)
# The private list's indexes, fetched once in a run that needs a source and
# removed at its end.
private_list_ready=0
prepare_private_list() {
  [ $private_list_ready = 0 ] || return 0
  local release keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  release=$(. /etc/os-release && echo "$VERSION_CODENAME")
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  cat >"$apt_dir/sources.list" <<SOURCES
deb-src [signed-by=$keyring] http://deb.debian.org/debian $release main
deb-src [signed-by=$keyring] http://deb.debian.org/debian $release-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security $release-security main
SOURCES
  apt-get "${apt_options[@]}" update >&2
  private_list_ready=1
}

unpack() {  # unpack <source package> <version> <folder>
  local folder="$dest/$3"
  if [ ! -f "$folder/.unpacked" ]; then
    local work
    work=$(mktemp -d "$dest/.download.XXXXXX")
    prepare_private_list
    (cd "$work" && apt-get "${apt_options[@]}" source --download-only "$1=$2" >&2 && rm -rf "$folder" &&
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
rm -rf "$apt_dir"
