#!/usr/bin/env bash
# Writes the seed corpus of the fuzz targets: whole and cut-off atlas files,
# pieces of the real maps, and recorded runs whole, cut off and broken.
# Usage: make_seeds.sh OUT_DIR (gets atlas/, level_map/ and run_file/)
set -euo pipefail
out=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$out"
mkdir -p "$out/atlas" "$out/level_map" "$out/run_file"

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
# Whole files, one for each order of rows and columns, so that the fuzzer
# starts inside the pixel rows.
for descriptor in 000 010 020 030; do
  atlas_seed "whole_$descriptor" "\\$descriptor" '\004' 0
  # (yes ends by SIGPIPE, which pipefail would take for a failure.)
  head -c $((4 * 1024 * 1024)) < <(yes $'\x10\x80\xf0\x40' | tr -d '\n') >>"$out/atlas/whole_$descriptor"
done

# The maps are one row per line, each row ending in its `v`; the program
# carries them joined.
maps=("$root"/world/maps/plane0.txt "$root"/world/maps/plane1.txt)
for i in 0 1; do
  sed -n '30,34p' "${maps[$i]}" | tr -d '\n' >"$out/level_map/plane${i}_rows"
  sed -n '60,68p' "${maps[$i]}" | tr -d '\n' >"$out/level_map/plane${i}_ground"
done
printf ' #*/=-qQ@Pp^+|:[]{}&%%$lOS!WHY~0_.v' >"$out/level_map/every_tile"
printf '##v#?#v' >"$out/level_map/invalid_tile"

# The recorded runs, one cut off inside a line, and the faults the reader
# must refuse.
runs=("$root"/tests/data/runs/*.run)
cp "${runs[@]}" "$out/run_file/"
head -c 200 "${runs[0]}" >"$out/run_file/cut_off"
printf '# header only\n' >"$out/run_file/header_only"
printf '5 down Left\000junk\n' >"$out/run_file/nul"
printf '5 down Left\n9 end\n12 up Left\n' >"$out/run_file/after_end"
printf '3 down 4\r\n7 up Z # note\n8 played\n' >"$out/run_file/crlf"
