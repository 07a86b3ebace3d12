#!/usr/bin/env bash
# Writes the seed corpus of the fuzz targets: small valid and nearly valid
# atlas files, and pieces of the real maps.
# Usage: make_seeds.sh OUT_DIR (gets atlas/ and level_map/)
set -euo pipefail
out=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$out"
mkdir -p "$out/atlas" "$out/level_map"

# atlas_seed <name> <descriptor> [size byte] [pixels]: the 18-byte header
# of a true-colour TGA, 1024 x 1024 unless the size byte says otherwise, then
# the start of its pixels; the loader reads it up to where it ends.
atlas_seed() {
  local size=${3:-\\004}
  printf "\\000\\000\\002\\000\\000\\000\\000\\000\\000\\000\\000\\000\\000${size}\\000${size}\\040$2" >"$out/atlas/$1"
  local pixels=${4:-16}
  [ "$pixels" = 0 ] || printf '\377\200\100\000%.0s' $(seq "$pixels") >>"$out/atlas/$1"
}
atlas_seed bottom_up '\000'
atlas_seed top_down '\050'
atlas_seed right_to_left '\020'
atlas_seed wrong_size '\050' '\002'
atlas_seed header_only '\050' '\004' 0

# The maps are one row per line, each row ending in its `v`; the program
# carries them joined.
maps=("$root"/world/maps/plane0.txt "$root"/world/maps/plane1.txt)
for i in 0 1; do
  sed -n '30,34p' "${maps[$i]}" | tr -d '\n' >"$out/level_map/plane${i}_rows"
  sed -n '60,68p' "${maps[$i]}" | tr -d '\n' >"$out/level_map/plane${i}_ground"
done
printf ' #*/=-qQ@Pp^+|:[]{}&%%$lOS!WHY~0_.v' >"$out/level_map/every_tile"
printf '##v#?#v' >"$out/level_map/invalid_tile"
