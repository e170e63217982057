#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang (libFuzzer with ASan and UBSan) and runs each
# one, seeded from the tests' fixtures.
#   scripts/fuzz.sh                      every target for 5 s, as CI runs them
#   scripts/fuzz.sh 600                  every target for 10 minutes
#   scripts/fuzz.sh 3600 fuzz_history    one target (or several) for an hour
# A crash, a sanitizer report, an input that runs over 10 s or a reader above 512 MB fails the
# run; libFuzzer keeps that input as <build>/findings/<target>-crash-*, -timeout-* or -oom-*,
# and `<build>/fuzz/<target> <that file>` runs it again. New inputs go to a temporary folder,
# never into the fixtures. Without clang++ (scripts/setup-debian.sh installs it) nothing runs.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-5}
if (($# > 0)); then shift; fi
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed; the fuzz targets are not built"
  exit 0
fi

build=${FUZZ_BUILD_DIR:-build-fuzz}
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCYCLOMON_FUZZ=ON >/dev/null
cmake --build "$build" -j "${FUZZ_JOBS:-$(nproc)}" --target fuzz_targets

targets=("$@")
if ((${#targets[@]} == 0)); then
  for t in "$build"/fuzz/fuzz_*; do targets+=("$(basename "$t")"); done
fi
mapfile -t seeds < <(find tests -type d -path '*fixtures*' | sort)

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
findings="$build/findings"
mkdir -p "$findings"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
failed=()
for t in "${targets[@]}"; do
  own=()
  [ -d "tests/fuzz/seeds/$t" ] && own=("tests/fuzz/seeds/$t")
  mkdir -p "$corpus/$t"
  if "$build/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=512 \
      -malloc_limit_mb=512 -max_len=65536 -detect_leaks=0 -print_final_stats=1 \
      -artifact_prefix="$findings/$t-" "$corpus/$t" "${own[@]}" "${seeds[@]}" \
      >"$findings/$t.log" 2>&1; then
    echo "fuzz: $t: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$findings/$t.log" | grep -o '[0-9]*$') inputs, no finding"
  else
    echo "fuzz: $t FAILED (log: $findings/$t.log)"
    tail -n 40 "$findings/$t.log"
    failed+=("$t")
  fi
done
((${#failed[@]} == 0)) || { echo "fuzz: failing targets: ${failed[*]}"; exit 1; }
