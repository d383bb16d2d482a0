#!/usr/bin/env bash
# Builds the fuzz programs of the readers of outside data (fuzz/; clang with
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) into build-fuzz/
# and runs each from its seed corpus.
#
#   scripts/fuzz.sh short [TARGET...]        a short fixed number of runs each (CI)
#   scripts/fuzz.sh long [TARGET...]         FUZZ_RUNS inputs each (default 10000000),
#                                            over FUZZ_JOBS processes (default 4),
#                                            each stopping after FUZZ_SECONDS if set
#
# Targets: the names of fuzz/*.cpp (dbf, marker, exchange_line, ...). A long
# run keeps what it learnt in build-fuzz/corpus/TARGET and its logs in
# build-fuzz/logs/TARGET; any input that breaks a reader is saved as
# build-fuzz/crashes/TARGET-crash-... and the script fails. Replay one with
# build-fuzz/fuzz/fuzz_TARGET FILE, then keep it as a regression case in the
# normal tests.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
mode=${1:-short}
shift || true
case "$mode" in short | long) ;; *) echo "usage: $0 short|long [TARGET...]" >&2; exit 2 ;; esac

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCALDRIMO_FUZZ=ON -DCALDRIMO_WERROR=ON >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target fuzzers

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi

# Values of the previous version's fixture databases, as the conversion reads them.
conversion_seeds=build-fuzz/seeds/conversion
if [ ! -d "$conversion_seeds" ] && command -v mdb-export >/dev/null; then
  mkdir -p "$conversion_seeds"
  for mdb in ../shared/fixtures/previous-version/*.mdb; do
    [ -f "$mdb" ] || continue
    mdb-tables -1 "$mdb" | while IFS= read -r table; do
      mdb-export -H -Q -d '|' "$mdb" "$table" 2>/dev/null || true
    done
  done | tr '|' '\n' | sort -u | head -n 400 | while IFS= read -r value; do
    printf '\0%s' "$value" >"$conversion_seeds/$(printf '%s' "$value" | md5sum | cut -c1-16)"
  done
fi

seeds() {
  case "$1" in
    dbf | marker) echo fuzz/seeds/dbf fuzz/seeds/marker ;;
    exchange_line | exchange_set) echo fuzz/seeds/exchange ;;
    cp1252) echo fuzz/seeds/exchange src/resources/reports ;;
    report_layout) echo src/resources/reports ;;
    conversion) echo fuzz/seeds/conversion "$conversion_seeds" ;;
    *) [ -d "fuzz/seeds/$1" ] && echo "fuzz/seeds/$1" ;;
  esac
}

# The longest input worth trying: a few lines of the longest exchange line, a
# table file of some records, a text of the previous database.
max_len() {
  case "$1" in
    conversion | masks) echo 512 ;;
    marker) echo 1024 ;;
    *) echo 4096 ;;
  esac
}

# Runs for the short check: the set reader reads ten files an input.
short_runs() {
  case "$1" in
    exchange_set) echo 1500 ;;
    marker | exchange_line) echo 15000 ;;
    *) echo 30000 ;;
  esac
}

# Allocation stacks and a deep quarantine cost more than the readers
# themselves; replaying a saved input by hand gives the full report.
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=0:quarantine_size_mb=16}
mkdir -p build-fuzz/crashes
status=0
for t in "${targets[@]}"; do
  program=$root/build-fuzz/fuzz/fuzz_$t
  [ -x "$program" ] || { echo "no fuzz program $t" >&2; exit 2; }
  read -r -a dirs <<<"$(seeds "$t")"
  existing=()
  for d in "${dirs[@]}"; do [ -d "$d" ] && existing+=("$root/$d"); done
  options=(-max_len="$(max_len "$t")" -timeout=10 -rss_limit_mb=3072 -artifact_prefix="$root/build-fuzz/crashes/$t-")
  if [ "$mode" = short ]; then
    corpus=$(mktemp -d)
    if ! "$program" "${options[@]}" -seed=1 -runs="$(short_runs "$t")" "$corpus" "${existing[@]}" \
        >"$corpus/log" 2>&1; then
      tail -n 40 "$corpus/log"
      status=1
    fi
    echo "$t: $(grep -E '^Done ' "$corpus/log" || echo failed)"
    rm -rf "$corpus"
  else
    jobs=${FUZZ_JOBS:-4}
    runs=$(( ${FUZZ_RUNS:-10000000} / jobs ))
    corpus=$root/build-fuzz/corpus/$t
    logs=$root/build-fuzz/logs/$t
    mkdir -p "$corpus" "$logs"
    rm -f "$logs"/fuzz-*.log
    [ -n "${FUZZ_SECONDS:-}" ] && options+=(-max_total_time="$FUZZ_SECONDS")
    (cd "$logs" && "$program" "${options[@]}" -runs="$runs" -jobs="$jobs" -workers="$jobs" "$corpus" "${existing[@]}" \
      >"$logs/driver.log" 2>&1) || status=1
    total=0
    for log in "$logs"/fuzz-*.log; do
      n=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$log")
      total=$(( total + ${n:-0} ))
    done
    rates=$(grep -h 'DONE' "$logs"/fuzz-*.log | sed -n 's/.*exec\/s: \([0-9]*\).*/\1/p' | awk '{ s += $1 } END { print s + 0 }')
    echo "$t: $total runs in $jobs processes, $rates exec/s together, crashes: $(ls build-fuzz/crashes | grep -c "^$t-" || true)"
  fi
done
exit $status
