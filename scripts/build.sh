#!/usr/bin/env bash
# Configures and builds into build/ (tests included); arguments are passed on
# to the configuration (-DCALDRIMO_WERROR=ON for warnings as errors).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build build --parallel "$(nproc)"
