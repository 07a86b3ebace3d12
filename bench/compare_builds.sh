#!/usr/bin/env bash
# Two builds of the benchmarks (say the tree before a change and after),
# measured in turns by ratios.sh for ROUNDS rounds, so both see the same
# machine; prints each ratio's median and range per build.
# Usage: compare_builds.sh BUILD_A BUILD_B [ROUNDS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
a=$(cd "$1" && pwd)
b=$(cd "$2" && pwd)
rounds=${3:-5}
results=$(mktemp -d)
for round in $(seq "$rounds"); do
  for build in a b; do
    dir=$a
    [ $build = b ] && dir=$b
    bash "$here/ratios.sh" "$dir/run" "$dir" > /dev/null
    tail -n +2 "$dir/bench-ratios.csv" | sed "s/^/$build,$round,/" >> "$results/all.csv"
  done
done
echo "build,measure,place,median,min,max  (ratios over $rounds rounds; a = $a, b = $b)"
sort -t, -k1,1 -k3,3 -k4,4 -k7,7n "$results/all.csv" |
  awk -F, '{ key = $1 "," $3 "," $4; v[key, ++n[key]] = $7; if (!(key in seen)) { seen[key] = 1; order[++k] = key } }
    END { for (i = 1; i <= k; ++i) { key = order[i]; c = n[key];
            printf "%s,%s,%s,%s\n", key, v[key, int((c + 1) / 2)], v[key, 1], v[key, c] } }'
cp "$results/all.csv" "$b/bench-compare.csv"
rm -rf "$results"
echo "every round: $b/bench-compare.csv"
