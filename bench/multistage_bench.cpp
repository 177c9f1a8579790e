// Cost of the single-grid iteration on a 64 x 64 x 64 region, one core:
//  1. time per cell and stage of the hybrid multistage step (five stages,
//     central scheme, implicit residual smoothing, boundary conditions and
//     dummy-cell refill after every stage), on a case set up by the solver's
//     own start-up from case files;
//  2. peak memory of vnsolv on that steady Euler case, less the peak of the
//     same program on a 4 x 4 x 4 case (the process's baseline), per cell.
//
//   vorn_multistage_bench [steps]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "CaseFiles.h"
#include "Routines.h"
#include "TimeInt.h"

namespace {

namespace fs = std::filesystem;
using namespace vorn;

constexpr double kTargetMicroseconds = 0.5;  // per cell and stage
constexpr double kTargetBytes = 1024.0;      // peak memory per cell

double seconds() {
  using clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

std::string cpuModel() {
  std::ifstream f("/proc/cpuinfo");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
  return "unknown";
}

// The cube case "box" of n^3 cells in dir: mildly distorted grid, farfield
// all round, uniform flow at Mach 0.5, central scheme with smoothing.
void writeCube(const fs::path& dir, int n, int maxIter) {
  test::BoxOptions o;
  o.grid = test::distortedBox(n, n, n, 17u);
  test::writeBoxCase(dir, "CFL        6.0\nSMOOCF     0.6\nDISCR      0\nK2         0.5\nK4INV      64.0\n", o);
  test::editInput(dir / "box.rin", {{"MAXITER", std::to_string(maxIter)}, {"PRNITER", "1"}});
}

// Peak resident memory [KB] of vnsolv run on the case "box" in dir.
long peakMemoryOfRun(const fs::path& vnsolv, const fs::path& dir) {
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    std::FILE* out = std::freopen("/dev/null", "w", stdout);
    (void)out;
    execl(vnsolv.c_str(), "vnsolv", "box", "0", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage ru{};
  if (wait4(pid, &status, 0, &ru) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return ru.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  const int steps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const int n = 64;
  const double cells = static_cast<double>(n) * n * n;
  std::string tmpl = (fs::temp_directory_path() / "vorn_bench_XXXXXX").string();
  const fs::path root = mkdtemp(tmpl.data());
  const fs::path cube = root / "cube", tiny = root / "tiny";
  fs::create_directories(cube);
  fs::create_directories(tiny);
  writeCube(cube, n, 2);
  writeCube(tiny, 4, 2);
  std::printf("CPU: %s\n", cpuModel().c_str());

  // 1. The multistage step, after one step to warm up.
  double best = 1e30, total = 0.0;
  int nStages = 0;
  {
    Global g;
    g.inputDir = cube.string() + "/";
    g.outputDir = g.inputDir;
    g.casename = "box";
    g.verbLevel = 0;
    initFlowSolver(g);
    nStages = g.nStages;
    for (int s = 0; s <= steps; ++s) {
      int formForcing = 0, addForcing = 0;
      const double t0 = seconds();
      hybridMultistage(g, formForcing, addForcing);
      const double dt = seconds() - t0;
      if (s == 0) continue;
      best = std::min(best, dt);
      total += dt;
    }
    const Level& l = levelOf(regionOf(g, 1), 1);
    double check = 0.0;
    for (double v : l.cv.storage()) check += v;
    if (!std::isfinite(check)) std::printf("state is not finite\n");
    endFlowSolver(g);
  }
  const double perStage = best / (cells * nStages) * 1e6;
  std::printf(
      "\nHybrid multistage step on a %d x %d x %d region, %d stages, central scheme, residual smoothing,\n"
      "boundary refill (%d steps): %.3f us per cell and stage, fastest (mean %.3f; target %.2f) %s\n",
      n, n, n, nStages, steps, perStage, total / steps / (cells * nStages) * 1e6, kTargetMicroseconds,
      perStage <= kTargetMicroseconds ? "ok" : "MISSED");

  // 2. Peak memory of vnsolv (two iterations), less its baseline.
  const fs::path vnsolv = fs::canonical("/proc/self/exe").parent_path() / "vnsolv";
  const long big = peakMemoryOfRun(vnsolv, cube);
  const long small = peakMemoryOfRun(vnsolv, tiny);
  if (big < 0 || small < 0) {
    std::printf("\nvnsolv did not run (%s)\n", vnsolv.c_str());
  } else {
    const double perCell = static_cast<double>(big - small) * 1024.0 / cells;
    std::printf(
        "\nPeak memory of vnsolv, steady Euler case of %d x %d x %d cells: %ld KB, baseline (4 x 4 x 4) "
        "%ld KB:\n%.0f bytes per cell (target %.0f) %s\n",
        n, n, n, big, small, perCell, kTargetBytes, perCell <= kTargetBytes ? "ok" : "MISSED");
  }
  fs::remove_all(root);
  return 0;
}
