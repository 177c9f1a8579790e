// Cost and effect of multigrid cycles on the bump channel (32 x 16 x 8 cells,
// three grid levels), one core: the time of one V- and one W-cycle relative to
// one multistage step on the fine grid, and the mean reduction of the
// density residual per cycle (and per fine-grid step) over the first
// iterations from the free stream.
//
//   vorn_mg_bench [iterations] [repetitions]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "CaseFiles.h"
#include "Monitor.h"
#include "Multigrid.h"
#include "Routines.h"
#include "TestUtil.h"
#include "TimeInt.h"

namespace {

using namespace vorn;

// The bump case read by the solver's start-up, set for cycle type `cycle`
// (the coarse-level arrays exist for every type but 0).
void startBump(Global& g, const std::filesystem::path& dir, int cycle) {
  test::writeBumpCase(dir);
  test::editInput(dir / "bump.rin", {{"CYCLE", "1"}});
  g.inputDir = dir.string() + "/";
  g.outputDir = g.inputDir;
  g.casename = "bump";
  g.verbLevel = 0;
  initFlowSolver(g);
  g.mgCycle = cycle;
}

void fineStep(Global& g) {
  int form = 0, add = 0;
  hybridMultistage(g, form, add);
}

// Fastest of `reps` timings of `iterations` calls of one iteration.
double secondsPerIteration(const std::function<void(Global&)>& iteration, int cycle, int iterations, int reps) {
  double best = 1e30;
  for (int r = 0; r < reps; ++r) {
    test::TempDir dir;
    Global g;
    startBump(g, dir.path, cycle);
    const auto t0 = std::chrono::steady_clock::now();
    for (int n = 0; n < iterations; ++n) iteration(g);
    const auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double>(t1 - t0).count() / iterations);
  }
  return best;
}

// Mean factor by which one iteration lowers the density residual, over
// iterations 2..n from the free stream.
double reductionPerIteration(const std::function<void(Global&)>& iteration, int cycle, int n) {
  test::TempDir dir;
  Global g;
  startBump(g, dir.path, cycle);
  double first = 0.0, last = 0.0;
  for (g.iter = 0; g.iter < n;) {
    iteration(g);
    g.iter += 1;
    convergenceNorm(g);
    if (g.iter == 2) first = g.resDens;
    last = g.resDens;
  }
  return std::pow(last / first, 1.0 / (n - 2));
}

}  // namespace

int main(int argc, char** argv) {
  const int iterations = argc > 1 ? std::max(3, std::atoi(argv[1])) : 100;
  const int reps = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  struct Kind {
    const char* name;
    int cycle;
    std::function<void(Global&)> iteration;
  };
  const Kind kinds[] = {{"fine-grid multistage step", 0, fineStep},
                        {"V-cycle, 3 levels", 1, multigridCycle},
                        {"W-cycle, 3 levels", 2, multigridCycle}};

  std::printf("Bump channel, 32 x 16 x 8 cells: %d iterations from the free stream, fastest of %d\n\n", iterations,
              reps);
  std::printf("%-28s %12s %12s %14s %16s\n", "iteration", "ms", "work", "reduction", "reduction/work");
  double stepTime = 0.0;
  for (const Kind& k : kinds) {
    const double t = secondsPerIteration(k.iteration, k.cycle, iterations, reps);
    if (k.cycle == 0) stepTime = t;
    const double work = t / stepTime;
    const double rho = reductionPerIteration(k.iteration, k.cycle, iterations);
    std::printf("%-28s %12.3f %12.2f %14.4f %16.4f\n", k.name, 1e3 * t, work, rho, std::pow(rho, 1.0 / work));
  }
  std::printf(
      "\nwork: time relative to one fine-grid multistage step; reduction: mean factor of the density\n"
      "residual per iteration; reduction/work: the same per unit of work\n");
  return 0;
}
