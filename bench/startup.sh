#!/usr/bin/env bash
# Start-up time of liravo: from launching the program to its main window first
# exposed on screen (goal: 400 ms or less). Speech goes nowhere (audio=none), so the
# sound device does not count; the speech engine and the character are loaded as
# in every start.
#
#   bench/startup.sh [program] [runs]     offscreen platform
#   bench/startup.sh --x11 [program] [runs]   on an X server of its own (Xvfb)
#
# Prints one line per run and the median: "launch" counts from the moment the
# script starts the process (loading and linking included), "in main" from the
# first line of the program.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--x11" ]; then
  shift
  exec xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb "$0" "$@"
fi

program="${1:-build/src/liravo}"
runs="${2:-10}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/run" "$work/config/liravo"
chmod 700 "$work/run"
printf '[LIRAVO]\naudio=none\n' > "$work/config/liravo/liravo.ini"

launch=()
inmain=()
for ((i = 1; i <= runs; i++)); do
  start_ns=$(date +%s%N)
  line=$(XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" LIRAVO_STARTUP_BENCH=1 \
         "$program" 2>/dev/null | grep '^startup_ms=' || true)
  if [ -z "$line" ]; then
    echo "run $i: the window was not shown" >&2
    exit 1
  fi
  in_ms=${line#startup_ms=}; in_ms=${in_ms%% *}
  exposed_ns=${line##*exposed_at_ns=}
  total_ms=$(( (exposed_ns - start_ns) / 1000000 ))
  printf 'run %2d: launch %4d ms, in main %6s ms\n' "$i" "$total_ms" "$in_ms"
  launch+=("$total_ms")
  inmain+=("$in_ms")
done

median() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
echo "platform $QT_QPA_PLATFORM, $runs runs: median launch $(median "${launch[@]}") ms, median in main $(median "${inmain[@]}") ms (goal <= 400 ms)"
