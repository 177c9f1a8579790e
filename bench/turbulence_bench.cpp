// Cost of the turbulence model: on a turbulent channel of 64 x 32 x 16 cells
// (Navier-Stokes, Spalart-Allmaras, one no-slip wall) set up by the solver's
// own start-up, the time per cell of the flow's hybrid multistage step alone
// (a laminar step) and of that step followed by the model's multistage step
// (a turbulent step), and their ratio.
//
//   vorn_turbulence_bench [steps]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "CaseFiles.h"
#include "Routines.h"
#include "TimeInt.h"

namespace {

namespace fs = std::filesystem;
using namespace vorn;

double seconds() {
  using clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int steps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const int ni = 64, nj = 32, nk = 16;
  const double cells = static_cast<double>(ni) * nj * nk;
  std::string tmpl = (fs::temp_directory_path() / "vorn_turb_bench_XXXXXX").string();
  const fs::path dir = mkdtemp(tmpl.data());
  test::writeTurbulentBumpCase(dir, ni, nj, nk);

  Global g;
  g.inputDir = dir.string() + "/";
  g.outputDir = g.inputDir;
  g.casename = "bump";
  g.verbLevel = 0;
  initFlowSolver(g);
  // Flow steps alone and flow steps followed by a turbulence step, taken in
  // turns so that both see the same state; the fastest of each.
  double laminar = 1e30, turbulent = 1e30;
  for (int s = 0; s <= steps; ++s) {
    int formForcing = 0, addForcing = 0;
    double t0 = seconds();
    hybridMultistage(g, formForcing, addForcing);
    const double flowOnly = seconds() - t0;
    t0 = seconds();
    hybridMultistage(g, formForcing, addForcing);
    turbHybridMultistage(g);
    const double both = seconds() - t0;
    if (s == 0) continue;
    laminar = std::min(laminar, flowOnly);
    turbulent = std::min(turbulent, both);
  }
  double check = 0.0;
  for (double v : levelOf(regionOf(g, 1), 1).turbVar.storage()) check += v;
  if (!std::isfinite(check)) std::printf("turbulence variable is not finite\n");
  endFlowSolver(g);
  fs::remove_all(dir);

  std::printf(
      "Multistage step on a turbulent %d x %d x %d channel (%d steps, fastest):\n"
      "  flow step alone (laminar):         %.3f us per cell\n"
      "  flow step and turbulence step:     %.3f us per cell\n"
      "  turbulent step / laminar step:     %.2f\n",
      ni, nj, nk, steps, laminar / cells * 1e6, turbulent / cells * 1e6, turbulent / laminar);
  return 0;
}
