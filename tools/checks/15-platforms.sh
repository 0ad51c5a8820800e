#!/usr/bin/env bash
# The world is the same bits on other platforms: the core's tests (both
# golden hashes among them) cross-built for Windows x86-64 (run under Wine),
# Linux aarch64 and riscv64 (static, under qemu-user) and WebAssembly (under
# Node), each run by ctest through the build's CMAKE_CROSSCOMPILING_EMULATOR;
# then vemo-sim's traces of tests/platforms/trace_cases.txt and their
# measures (--csv), compared byte for byte with the native build's, and
# vemo-sim --verify on every run file of tests/lib/runs
# (tests/tools/verify-run-files.sh).
#
#   bash tools/checks/15-platforms.sh [TARGET...]
#
# TARGET is windows, aarch64, riscv64 or wasm (default all four). Each builds
# in build/platforms/TARGET; the native traces come from the main build.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
check_begin
root=$PWD

targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(windows aarch64 riscv64 wasm)
# Debian's emscripten finds its JavaScript modules only there.
export NODE_PATH=/usr/share/nodejs
# Nothing here needs a display; Wine must not try one.
unset DISPLAY WAYLAND_DISPLAY

main_build vemo-sim

# NAME SEED SIZE ELAPSED per line; comments and blank lines skipped.
mapfile -t cases < <(sed 's/#.*//; /^[[:space:]]*$/d' tests/platforms/trace_cases.txt)
traces=build/platforms/traces
mkdir -p "$traces"
for line in "${cases[@]}"; do
  read -r name seed size elapsed <<<"$line"
  "$main/tools/vemo_sim/vemo-sim" --seed "$seed" --size "$size" --elapsed "$elapsed" \
    >"$traces/native-$name.jsonl"
  "$main/tools/vemo_sim/vemo-sim" --seed "$seed" --size "$size" --elapsed "$elapsed" \
    --csv "$traces/native-$name.csv" >/dev/null
done

# configure_for TARGET DIR: the cross build's configuration.
configure_for() {
  local common=(-DCMAKE_BUILD_TYPE=Release -DVEMO_CORE_ONLY=ON)
  case "$1" in
    windows) configure "$2" "${common[@]}" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
               -DVEMO_MINGW_THREADS=posix ;;
    aarch64 | riscv64) configure "$2" "${common[@]}" -DCMAKE_TOOLCHAIN_FILE="cmake/$1-linux-gnu.cmake" ;;
    wasm) configure emcmake "$2" "${common[@]}" ;;
    *) fail "unknown target $1 (windows, aarch64, riscv64 or wasm)" ;;
  esac
}

# run_sim TARGET DIR ARGUMENT...: the cross-built vemo-sim under its emulator.
run_sim() {
  local target=$1 dir=$2
  shift 2
  case "$target" in
    windows) bash tests/win32/run-console-under-wine.sh "$dir/wine-prefix" \
               "$dir/tools/vemo_sim/vemo-sim.exe" "$@" ;;
    aarch64 | riscv64) "qemu-$target" "$dir/tools/vemo_sim/vemo-sim" "$@" ;;
    wasm) node "$dir/tools/vemo_sim/vemo-sim.js" "$@" ;;
  esac
}

for target in "${targets[@]}"; do
  dir=build/platforms/$target
  start=$SECONDS
  if ! { configure_for "$target" "$dir" && build "$dir"; }; then
    part_failed "$target" "the build"
    continue
  fi
  built=$SECONDS
  if [ "$target" = windows ]; then
    # The prefix once, before the tests start in parallel; its server then
    # stays up for the whole run instead of starting for every test.
    run_sim windows "$dir" --help >/dev/null
    export WINEPREFIX="$root/$dir/wine-prefix"
    wineserver --wait
    wineserver --persistent=60
  fi
  tests_pass "$dir" || part_failed "$target" "the tests"
  tested=$SECONDS
  differing=()
  for line in "${cases[@]}"; do
    read -r name seed size elapsed <<<"$line"
    out="$traces/$target-$name.jsonl"
    if ! run_sim "$target" "$dir" --seed "$seed" --size "$size" --elapsed "$elapsed" >"$out" ||
       ! cmp "$traces/native-$name.jsonl" "$out"; then
      differing+=("$name")
    fi
    csv="$traces/$target-$name.csv"
    if ! run_sim "$target" "$dir" --seed "$seed" --size "$size" --elapsed "$elapsed" \
           --csv "$csv" >/dev/null || ! cmp "$traces/native-$name.csv" "$csv"; then
      differing+=("$name.csv")
    fi
  done
  [ ${#differing[@]} -eq 0 ] || part_failed "$target" "traces differ: ${differing[*]}"
  # The run files saved by the three windows verify here too, and the
  # changed and refused ones are reported as they are natively.
  case "$target" in
    windows) wrapper=(bash tests/win32/run-console-under-wine.sh "$dir/wine-prefix")
             sim=$dir/tools/vemo_sim/vemo-sim.exe ;;
    aarch64 | riscv64) wrapper=("qemu-$target") sim=$dir/tools/vemo_sim/vemo-sim ;;
    wasm) wrapper=(node) sim=$dir/tools/vemo_sim/vemo-sim.js ;;
  esac
  bash tests/tools/verify-run-files.sh tests/lib/runs "$sim" "${wrapper[@]}" >/dev/null ||
    part_failed "$target" "run files do not verify"
  verified=$SECONDS
  if [ "$target" = windows ]; then
    wineserver --kill || true
    unset WINEPREFIX
  fi
  echo "-- $target: $tests_summary; ${#cases[@]} traces and their measures compared;" \
    "build $((built - start)) s, tests $((tested - built)) s, traces $((verified - tested)) s" \
    "(run files included)"
done
finish
