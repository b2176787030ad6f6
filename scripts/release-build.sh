#!/usr/bin/env bash
# The release build that ./run starts and the scripts measure and picture:
# where it is, where its program is, and how it is made. Sourced.

quorvant_release_dir=build/release
quorvant_release_program=$quorvant_release_dir/app/quorvant

# Configures and builds the release build's targets (all when none is named).
# QUORVANT_BENCHMARKS=ON adds the benchmarks and the bare window.
quorvant_build_release() {
  cmake -S . -B "$quorvant_release_dir" -DCMAKE_BUILD_TYPE=Release -DQUORVANT_TESTS=OFF \
    -DQUORVANT_BENCHMARKS="${QUORVANT_BENCHMARKS:-OFF}" >/dev/null
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  cmake --build "$quorvant_release_dir" -j "$(nproc)" "${targets[@]}"
}
