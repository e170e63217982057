#!/usr/bin/env bash
# Starts Cyclomon on the demo test (demo mode: no instrument needed), with a data root of its own.
# The demo test ships beside the programs and is copied into the data folder on first use, since
# the program folder is not writable once installed.
set -euo pipefail
bin=$1
export CYCLOMON_DATA_ROOT=${CYCLOMON_DATA_ROOT:-$HOME/.local/share/Cyclomon-demo}
demo_dir="$CYCLOMON_DATA_ROOT/Data/Demo"
if [ ! -f "$demo_dir/Demo.dst" ]; then
  mkdir -p "$demo_dir"
  cp "$bin/Demo/Demo.dst" "$demo_dir/Demo.dst"
fi
exec "$bin/cyclomon" "$demo_dir/Demo.dst"
