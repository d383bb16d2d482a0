#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Set explicitly: a build folder configured by scripts/test.sh keeps the option.
bash scripts/build.sh -DCALDRIMO_WERROR=OFF
exec build/src/caldrimo "$@"
