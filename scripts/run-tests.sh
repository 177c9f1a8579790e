#!/usr/bin/env bash
# Builds Vorn3D twice and runs the tests in each build:
#   build/       optimised (Release): every test, the physics validation included;
#   build-asan/  AddressSanitizer, UndefinedBehaviorSanitizer and array bounds
#                checks (Debug): every test except the validation.
# Exits non-zero on the first failure. JOBS overrides the parallelism.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
jobs="${JOBS:-$(nproc)}"

echo "=== Optimised build ==="
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

echo "=== Sanitizer build ==="
# Light optimisation and line tables only: the sanitizers catch the same
# faults and report them with file and line, and build and tests take less
# time than unoptimised code with full debug information. The benchmarks are
# built in the optimised build only.
cmake -S . -B build-asan -DVORN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" -DVORN_BENCH=OFF
cmake --build build-asan -j"$jobs"
(cd build-asan && ctest --output-on-failure -LE validation -j"$jobs")

echo "=== All tests passed in both builds ==="
