#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test, then the acceptance
# road on a private X server; then builds the whole
# project again with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/) and runs every test there too, where any report fails it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh -DCALDRIMO_WERROR=ON
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 600
bash ../tests/acceptance/run.sh .  # the main road through the real program on an X server
bash ../bench/run.sh --sizes 1000 --runs 1  # the benchmark report at its smallest size, so its command keeps working
bash ../scripts/sanitize.sh
bash ../scripts/fuzz.sh short  # every reader of outside data fuzzed for a few thousand inputs
