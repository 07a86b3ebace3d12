#!/usr/bin/env bash
# Each committed run is exactly what the planner makes from its plan, also
# when the planner is started from another folder with other paths.
set -euo pipefail
planner=$1
runs=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
for plan in "$runs"/*.plan; do
  name=$(basename "$plan" .plan)
  "$planner" "$plan" "$work/$name.run" >/dev/null
  cmp "$runs/$name.run" "$work/$name.run" || { echo "FAIL: $name.plan does not make the committed $name.run" >&2; exit 1; }
done
echo "every committed run is what its plan makes"
