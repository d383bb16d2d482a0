#!/usr/bin/env bash
# Builds, generates the default large installation into FOLDER once (default
# $TMPDIR/caldrimo-large), and runs the benchmark on a copy of it. Options
# after FOLDER go to the benchmark (--runs N, --step TEXT).
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-${TMPDIR:-/tmp}/caldrimo-large}
[ $# -gt 0 ] && shift
bash scripts/build.sh >/dev/null
if [ ! -f "$folder/Caldrimo/validez.db" ]; then
  build/bench/caldrimo-generate "$folder"
fi
exec build/bench/caldrimo-bench "$@" "$folder"
