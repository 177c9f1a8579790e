#!/usr/bin/env bash
# Builds Vorn3D twice and runs the tests in each build:
#   build/       optimised (Release), with the lane code of the kernels where
#                the machine has AVX2: every test, the physics validation
#                included;
#   build-asan/  AddressSanitizer, UndefinedBehaviorSanitizer and array bounds
#                checks (Debug), with the kernels' scalar code
#                (-DVORN_AVX2=OFF): every test except the validation.
# Then the two builds' vnsolv run the same cases, whose files must be the same
# byte for byte (scripts/compare-scalar.sh).
# Exits non-zero on the first failure. JOBS overrides the parallelism.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
jobs="${JOBS:-$(nproc)}"
# Ninja where it is installed (.ci/run installs it) and the build folder is
# new: it starts a test file's build while the libraries still build, where
# make finishes each target first.
generator() {
  if command -v ninja > /dev/null && [ ! -f "$1/CMakeCache.txt" ]; then echo "-GNinja"; fi
}

echo "=== Optimised build ==="
cmake -S . -B build $(generator build) -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

echo "=== Sanitizer build, scalar code ==="
# Light optimisation and line tables only: the sanitizers catch the same
# faults and report them with file and line, and build and tests take less
# time than unoptimised code with full debug information (the test files'
# own code is built without optimisation, tests/CMakeLists.txt). The benchmarks are
# built in the optimised build only. The scalar code of the kernels, which
# builds for machines without AVX2 take, is compiled and tested here.
cmake -S . -B build-asan $(generator build-asan) -DVORN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" -DVORN_BENCH=OFF \
  -DVORN_AVX2=OFF
cmake --build build-asan -j"$jobs"
(cd build-asan && ctest --output-on-failure -LE validation -j"$jobs")

echo "=== Lane code against scalar code ==="
bash scripts/compare-scalar.sh build/bin build-asan/bin

echo "=== All tests passed in both builds ==="
