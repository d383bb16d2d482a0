#!/usr/bin/env bash
# The benchmark report: builds, generates an installation of each size once
# (kept under --data for later runs), runs every step on each, and writes
# report.md, report.csv and one plot per step into --out.
#
#   bash bench/run.sh [--sizes 1000,10000,100000] [--runs N] [--step TEXT]
#                     [--data DIR] [--out DIR]
#   bash bench/run.sh FOLDER [--runs N] [--step TEXT]   # one installation, no report
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null

if [ $# -gt 0 ] && [[ $1 != --* ]]; then
  folder=$1
  shift
  [ -f "$folder/Caldrimo/validez.db" ] || build/bench/caldrimo-generate "$folder"
  exec build/bench/caldrimo-bench "$@" "$folder"
fi

sizes=1000,10000,100000 runs=15 step= data=${TMPDIR:-/tmp}/caldrimo-bench out=build/bench-report
while [ $# -gt 0 ]; do
  case $1 in
    --sizes) sizes=$2 ;;
    --runs) runs=$2 ;;
    --step) step=$2 ;;
    --data) data=$2 ;;
    --out) out=$2 ;;
    *) echo "run.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift 2
done

generate() {  # generate N: the installation of N transcripts, made once
  local folder=$data/$1
  if [ ! -f "$folder/Caldrimo/validez.db" ]; then
    rm -rf "$folder"
    build/bench/caldrimo-generate --transcripts "$1" "$folder" | tail -n 1 > "$data/generated-$1.txt"
  fi
}

mkdir -p "$data" "$out"
rm -f "$out"/report.csv "$out"/*.png "$out"/run-*.txt
generate 0
for n in ${sizes//,/ }; do
  generate "$n"
  echo "== $n transcripts: $(cat "$data/generated-$n.txt")"
  build/bench/caldrimo-bench --runs "$runs" ${step:+--step "$step"} --csv "$out/report.csv" \
    --empty "$data/0" "$data/$n" | tee "$out/run-$n.txt"
done
python3 bench/report.py --csv "$out/report.csv" --data "$data" --out "$out" --runs "$runs"
echo "report: $out/report.md"
