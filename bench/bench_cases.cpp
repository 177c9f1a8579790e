// Writes the case files of the turbulent flat plate that bench/compare_builds.sh
// runs with two builds of vnsolv: topology, text grid, user and boundary input
// (the initial solution and wall coordinates come from the script's vnprep).
//
//   vorn_bench_cases DIR
//
// DIR/plate_upwind: 68 x 48 x 2 cells, second-order upwind with low-Mach
// preconditioning; DIR/plate_central: the same grid, central scheme;
// DIR/plate_fine: 136 x 96 x 2 cells, second-order upwind, for the cost per
// cell. Each case is named "plate".
#include <cstdio>
#include <filesystem>
#include <string>

#include "CaseFiles.h"

namespace {

namespace fs = std::filesystem;
using namespace vorn::test;

const char* kUpwind = "CFL        5.0\nSMOOCF     0.8\nDISCR      1\nORDER      2\nENTROPY    0.0\n";
const char* kCentral = "CFL        5.0\nSMOOCF     0.8\nDISCR      0\nK2         0.5\nK4INV      512.0\n";

void writePlate(const fs::path& dir, const char* numerics, int refine, bool precond) {
  fs::create_directories(dir);
  TurbulentPlateSettings s;
  s.refine = refine;
  s.precond = precond;
  s.numerics = numerics;
  s.turbulence = "CFL        10.0\nENTRLIN    0.0\n";
  s.maxIter = 200;
  s.prnIter = 10;
  writeTopologyAndGrid(dir, "plate", flatPlateCase(turbulentPlateGrid(refine), TURB_PLATE_PATCHES), 1);
  writeFile(dir / "plate.rin", turbulentPlateInput(s));
  writeFile(dir / "plate.rbc", turbulentPlateBoundaries());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: vorn_bench_cases DIR\n");
    return 1;
  }
  const fs::path root = argv[1];
  writePlate(root / "plate_upwind", kUpwind, 1, true);
  writePlate(root / "plate_central", kCentral, 1, false);
  writePlate(root / "plate_fine", kUpwind, 2, false);
  return 0;
}
