#!/usr/bin/env bash
# Kills winning replays with SIGKILL at random moments (many while they save their result), then
# checks that the progress file is still whole and that the next save leaves no temporaries.
# Usage: scripts/kill_saves.sh [RUNS] [TOOL]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-200}
tool=${2:-build/bin/tileways}
user=$(mktemp -d)
trap 'rm -rf "$user"' EXIT
export TILEWAYS_USER_DATA=$user
level=tests/scenes/levels/straight.sav
solution=tests/scenes/levels/straight.replay
killed=0
for i in $(seq "$runs"); do
  cp "$level" "$user/level$i.sav"
  "$tool" replay "$user/level$i.sav" "$solution" --record-progress >/dev/null 2>&1 &
  pid=$!
  sleep "0.$(printf '%03d' $((RANDOM % 250)))"
  if kill -KILL "$pid" 2>/dev/null; then killed=$((killed + 1)); fi
  wait "$pid" 2>/dev/null || true
done
stale=$(find "$user" -name '.data.usr.tmp*' | wc -l)
# One more win that is not killed: it must read the file and clear what dead writers left.
cp "$level" "$user/final.sav"
"$tool" replay "$user/final.sav" "$solution" --record-progress --expect won >/dev/null
"$tool" progress show --file "$user/data.usr" >"$user/shown.txt"
kept=$(grep -c '^  "' "$user/shown.txt" || true)
left=$(find "$user" -name '.data.usr.tmp*' | wc -l)
echo "runs=$runs killed=$killed results_kept=$kept stale_before=$stale stale_after=$left"
[[ $left -eq 0 ]]
