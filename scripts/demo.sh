#!/usr/bin/env bash
# Starts the suite's main program on a demo test, with a data root of its own.
set -euo pipefail
bin=$1
export CYCLOMON_DATA_ROOT=${CYCLOMON_DATA_ROOT:-$HOME/.local/share/Cyclomon-demo}
mkdir -p "$CYCLOMON_DATA_ROOT"

if [ -x "$bin/cyclomon" ]; then
  exec "$bin/cyclomon"
fi
if [ -x "$bin/textora" ]; then
  echo "Cyclomon is not built yet; starting Textora on the suite's readme instead."
  exec "$bin/textora" "$bin/readme.txt"
fi
echo "Cyclomon is not built yet: the build holds the foundation library and its tests only."
echo "Run ./run test to build and run them."
