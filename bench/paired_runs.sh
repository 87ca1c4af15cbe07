#!/usr/bin/env bash
# bench/paired_runs.sh: two builds of quilbar timed side by side, whole process.
#
#   bench/paired_runs.sh [--pairs N] [--dir DIR] EXE_A EXE_B CASE...
#
#   --pairs N  pairs per case, at least 3 (default 9)
#   --dir DIR  the benchmark kit's scratch directory (default /tmp/quilbar-bench),
#              whose cases (ts-map, ts-dun, ss-dun, ts-dun-rep, ...) the kit
#              generated (bench/run_benchmarks.sh)
#
# For each case, after one untimed run of each build, each pair runs A and B
# one after the other, A first in odd pairs and B first in even ones, a `sync`
# before each run, so that neither build always meets the machine in the same
# state. Printed per case: the medians of wall and cpu time (user + system) of
# A and B, and the median of the per-pair ratios B / A. Both builds' outputs
# are compared once, byte for byte (the run report's page and tables aside when
# the builds differ in them: name them in SKIP, a regular expression).
set -euo pipefail

pairs=9
dir=/tmp/quilbar-bench
while [ $# -gt 0 ]; do
  case "$1" in
    --pairs) pairs="$2"; shift 2 ;;
    --dir) dir="$2"; shift 2 ;;
    -h|--help) sed -n '2,18p' "$0"; exit 0 ;;
    *) break ;;
  esac
done
[ $# -ge 3 ] || { echo "usage: bench/paired_runs.sh [--pairs N] [--dir DIR] EXE_A EXE_B CASE..." >&2; exit 2; }
[ "$pairs" -ge 3 ] 2>/dev/null || { echo "--pairs must be a number of at least 3" >&2; exit 2; }
abs() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
a="$(abs "$1")"; b="$(abs "$2")"; shift 2
[ -x "$a" ] && [ -x "$b" ] || { echo "both builds must be executables" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 2; }

now() { echo "${EPOCHREALTIME/,/.}"; }
run() {  # run EXE CASE: one run in the case folder; prints "wall cpu"
  local t0 t1 tv
  tv="$(mktemp)"
  sync
  t0=$(now)
  (cd "$dir/$2" && /usr/bin/time -f '%U %S' -o "$tv" "$1" < /dev/null > /dev/null 2> /dev/null) ||
    { echo "$1 failed in $dir/$2" >&2; exit 1; }
  t1=$(now)
  awk -v a="$t0" -v b="$t1" '{ printf "%.4f %.4f\n", b - a, $1 + $2 }' "$tv"
  rm -f "$tv"
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
snapshot() {  # snapshot CASE: checksums of the case's outputs (newer than its inputs)
  (cd "$dir/$1" && find . -newer case.txt -type f ! -path './.floor/*' -print0 | sort -z |
    xargs -0 -r sha256sum | grep -Ev "${SKIP:-^$}" || true)
}

printf '%-12s %9s %9s %9s %9s %9s %9s\n' case "A wall" "B wall" "B/A" "A cpu" "B cpu" "B/A"
for c in "$@"; do
  [ -d "$dir/$c" ] || { echo "no case $dir/$c (bench/run_benchmarks.sh generates them)" >&2; exit 2; }
  run "$a" "$c" > /dev/null; sa="$(snapshot "$c")"
  run "$b" "$c" > /dev/null; sb="$(snapshot "$c")"
  [ "$sa" = "$sb" ] || echo "  $c: the builds' outputs differ" >&2
  wa=(); wb=(); ca=(); cb=(); rw=(); rc=()
  for ((k = 1; k <= pairs; ++k)); do
    if ((k % 2)); then
      read -r w1 c1 <<< "$(run "$a" "$c")"; read -r w2 c2 <<< "$(run "$b" "$c")"
    else
      read -r w2 c2 <<< "$(run "$b" "$c")"; read -r w1 c1 <<< "$(run "$a" "$c")"
    fi
    wa+=("$w1"); wb+=("$w2"); ca+=("$c1"); cb+=("$c2")
    rw+=("$(awk -v x="$w1" -v y="$w2" 'BEGIN { printf "%.4f", y / x }')")
    rc+=("$(awk -v x="$c1" -v y="$c2" 'BEGIN { printf "%.4f", (x > 0) ? y / x : 1 }')")
  done
  printf '%-12s %9s %9s %9s %9s %9s %9s\n' "$c" \
    "$(printf '%s\n' "${wa[@]}" | median)" "$(printf '%s\n' "${wb[@]}" | median)" \
    "$(printf '%s\n' "${rw[@]}" | median)" "$(printf '%s\n' "${ca[@]}" | median)" \
    "$(printf '%s\n' "${cb[@]}" | median)" "$(printf '%s\n' "${rc[@]}" | median)"
done
