#!/usr/bin/env bash
# Installs what the build, the program and the tests need, from Debian's
# packages; does nothing for packages already there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n libgl-dev
  libsqlite3-dev unixodbc-dev odbc-mdbtools mdbtools mdbtools-dev
  libgtest-dev
  sqlite3  # the benchmark's reference for the exchange steps
  gnuplot-nox  # the benchmark report's plots
  clang libclang-rt-14-dev  # the fuzz programs of the readers (scripts/fuzz.sh)
  python3 python3-dbfread python3-dbf python3-xlrd poppler-utils tzdata zbar-tools
  libreoffice-calc-nogui libreoffice-base-drivers  # a backup file as LibreOffice reads it, headless
  # the acceptance road: an X server, a window manager, the accessibility bus
  # and X input, a screenshot of a failing step
  xvfb openbox xdotool x11-utils x11-apps imagemagick dbus-x11 at-spi2-core python3-pyatspi gir1.2-atspi-2.0
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
# mdbtools' ODBC driver must be known to unixODBC under the name the program uses.
if ! odbcinst -q -d 2>/dev/null | grep -q '^\[MDBTools\]'; then
  lib=$(find /usr/lib -name 'libmdbodbc.so*' | head -n 1)
  printf '[MDBTools]\nDescription=MDBTools Driver\nDriver=%s\nSetup=%s\nFileUsage=1\n' "$lib" "$lib" > /tmp/mdbtools-odbc.ini
  odbcinst -i -d -f /tmp/mdbtools-odbc.ini
fi
