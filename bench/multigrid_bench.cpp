// Cost and effect of multigrid cycles over three levels, one core: the bump
// channel (32 x 16 x 8 cells, its example settings), the O-grids around a
// cylinder and a symmetric section (64 x 16 x 8 cells, CFL 3 without residual
// smoothing and CFL 6 with it), and the family of body grids marched out
// from the body (cylinder O-grid, section O- and C-grid, stretching 1.27 per
// cell to 12 chords) at the input defaults (CFL 3, no residual smoothing,
// K4INV 128) and at CFL 6 with residual smoothing 0.6, and the section in
// laminar flow (Mach 0.5, Reynolds number 5000, wall cells 2e-3 chords high)
// on both grids at the same settings. For a single-grid multistage step
// (with the single grid's own stage coefficients), a V- and a W-cycle: the
// time of one iteration, its work in single-grid steps, the orders by which
// the density residual fell from iteration 1 to the last, and its mean
// reduction per iteration and per unit of work over the second half of the
// iterations (the asymptotic rate, not the fast first fall from the free
// stream). Then, on the bump channel of 64 x 16 x 8 cells as one region and
// cut into 8 x 2 = 16 regions, the time per V- and W-cycle and the share of
// it spent refilling the dummy cells (boundary conditions and completion of
// edges and corners after every stage and level transfer).
//
//   vorn_mg_bench [iterations] [repetitions] [filter] [SECTION.KEY=value ...]
//
// filter: only the cases whose title contains it ("all" or "": every case,
// and the refill timing). SECTION.KEY=value: a user-input section with that
// key appended to the input of every case (later sections override earlier
// ones), e.g. NUMERICS.CFL=6 NUMERICS.SMOOCF=0.6 NUMERICS.K4INV=64.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Boundary.h"
#include "CaseInput.h"
#include "Monitor.h"
#include "Multigrid.h"
#include "Routines.h"
#include "TestUtil.h"
#include "TimeInt.h"
#include "CaseFiles.h"
#include "BodyGridCases.h"
#include "OGridCases.h"

namespace {

using namespace vorn;

// A case written into a directory, before the start-up.
using CaseWriter = std::function<void(const std::filesystem::path& dir, int cycle)>;

void writeBump(const std::filesystem::path& dir, int) {
  test::writeBumpCase(dir);
  test::editInput(dir / "bump.rin", {{"CYCLE", "1"}});
}

CaseWriter oGrid(test::OGridCase c) {
  return [c](const std::filesystem::path& dir, int) mutable {
    c.cycle = 1;  // coarse-level arrays for every iteration kind
    test::writeOGridCase(dir, "case", c);
  };
}

// A member of the body-grid family with the user input of the O-grid cases
// at the given settings, the fourth-difference coefficient at its input
// default.
CaseWriter bodyGrid(const test::BodyGridOptions& o, test::FreeStream fs, double cfl, double smoocf) {
  return [o, fs, cfl, smoocf](const std::filesystem::path& dir, int) {
    test::OGridCase c;
    c.flow = fs;
    c.cfl = cfl;
    c.smoocf = smoocf;
    c.cycle = 1;  // coarse-level arrays for every iteration kind
    test::writeBodyGridCase(dir, "case", o, fs.state(), test::oGridInput(c), test::oGridBoundaryInput(fs));
    test::editInput(dir / "case.rin", {{"K4INV", "128.0"}});
  };
}

// User-input sections appended to every case's input (from the command line).
std::string extraInput;

// The case read by the solver's start-up, set for cycle type `cycle` (0: a
// single-grid multistage step per iteration, with the stage coefficients of
// the single grid, not those of the finest level of a cycle).
void start(Global& g, const std::filesystem::path& dir, const std::string& name, const CaseWriter& write, int cycle) {
  write(dir, cycle);
  if (!extraInput.empty()) {
    const std::filesystem::path rin = dir / (name + ".rin");
    test::writeFile(rin, test::readFile(rin) + "\n" + extraInput);
  }
  g.inputDir = dir.string() + "/";
  g.outputDir = g.inputDir;
  g.casename = name;
  g.verbLevel = 0;
  initFlowSolver(g);
  g.mgCycle = cycle;
  if (cycle == MG_NONE)
    for (Region& reg : g.regions) setStageCoefficients(reg, g.nStages, g.timedis, false);
}

void iterate(Global& g) {
  if (g.mgCycle == MG_NONE) {
    int form = 0, add = 0;
    hybridMultistage(g, form, add);
  } else {
    multigridCycle(g);
  }
}

struct Measured {
  double seconds;    // fastest time of one iteration
  double orders;     // log10 of the density residual's fall from iteration 1 to the last; NaN once diverged
  double reduction;  // mean factor per iteration over the second half of the iterations; NaN once diverged
};

// Fastest of `reps` timings of `n` iterations; the fall of the residual and
// its mean reduction per iteration over iterations n/2..n of the first
// repetition. A run whose residual grows by ten orders over that of its
// first iteration, or is no longer a number, is stopped there (before a
// not-a-number state reaches a routine that stops the program) and counts as
// diverged.
Measured measure(const std::string& name, const CaseWriter& write, int cycle, int n, int reps) {
  Measured m{1e30, 0.0, 0.0};
  int count = n;  // iterations timed: those of the first repetition
  const int half = n / 2;
  for (int r = 0; r < reps; ++r) {
    vorn::test::TempDir dir;
    Global g;
    start(g, dir.path, name, write, cycle);
    double first = 0.0, middle = 0.0, last = 0.0;
    bool diverged = false;
    const auto t0 = std::chrono::steady_clock::now();
    for (g.iter = 0; g.iter < count;) {
      iterate(g);
      g.iter += 1;
      if (r == 0) {
        convergenceNorm(g);
        if (g.iter == 1) first = g.resDens;
        if (g.iter == half) middle = g.resDens;
        last = g.resDens;
        if (!std::isfinite(last) || (g.iter > 1 && last > 1e10 * first)) {
          diverged = true;
          count = g.iter;
        }
      }
    }
    const auto t1 = std::chrono::steady_clock::now();
    m.seconds = std::min(m.seconds, std::chrono::duration<double>(t1 - t0).count() / count);
    if (r == 0) {
      m.orders = diverged ? std::nan("") : std::log10(last / first);
      m.reduction = diverged ? std::nan("") : std::pow(last / middle, 1.0 / (n - half));
    }
  }
  return m;
}

double seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Refills per cycle on each level, counted by wrappers of the cycle's steps:
// every stage of a multistage step refills its level, a transfer of the
// solution the coarser level, a prolongation the finer one.
std::map<int, int>* refillCount = nullptr;
CycleSteps realSteps;

void countingSmooth(Global& g, int& form, int& add) {
  (*refillCount)[g.curLevel] += g.nStages;
  realSteps.smooth(g, form, add);
}
void countingTransfer(Global& g) {
  (*refillCount)[g.curLevel + 1] += 1;
  realSteps.transferSolution(g);
}
void countingProlongate(Global& g) {
  (*refillCount)[g.curLevel - 1] += 1;
  realSteps.prolongate(g);
}

struct CycleCost {
  double cycle = 1e30;  // seconds per cycle
  double refill = 0.0;  // seconds of dummy-cell refill per cycle
};

// Fastest of `reps` timings of `n` cycles of type `cycle` from the free
// stream on the bump case written by `write`; then the refills of one more
// cycle, each level's refill timed on its own on the state the cycles left.
CycleCost cycleCost(const CaseWriter& write, int cycle, int n, int reps) {
  CycleCost cost;
  for (int r = 0; r < reps; ++r) {
    vorn::test::TempDir dir;
    Global g;
    start(g, dir.path, "bump", write, cycle);
    const double t0 = seconds();
    for (int m = 0; m < n; ++m) multigridCycle(g);
    cost.cycle = std::min(cost.cycle, (seconds() - t0) / n);
    if (r + 1 < reps) continue;

    std::map<int, int> counts;
    refillCount = &counts;
    CycleSteps& steps = cycleSteps();
    realSteps = steps;
    steps.smooth = countingSmooth;
    steps.transferSolution = countingTransfer;
    steps.prolongate = countingProlongate;
    multigridCycle(g);
    steps = realSteps;

    const int startLevel = g.curLevel;
    for (const auto& [lev, count] : counts) {
      setCurrentLevel(g, lev);
      double best = 1e30;
      for (int rep = 0; rep < 5; ++rep) {
        const double t1 = seconds();
        for (int m = 0; m < 20; ++m) refreshDummyCells(g);
        best = std::min(best, (seconds() - t1) / 20);
      }
      cost.refill += count * best;
    }
    setCurrentLevel(g, startLevel);
  }
  return cost;
}

}  // namespace

int main(int argc, char** argv) {
  const int iterations = argc > 1 ? std::max(3, std::atoi(argv[1])) : 100;
  const int reps = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  const std::string filter = argc > 3 && std::string(argv[3]) != "all" ? argv[3] : "";
  for (int a = 4; a < argc; ++a) {
    const std::string edit = argv[a];
    const std::size_t dot = edit.find('.'), eq = edit.find('=');
    if (dot == std::string::npos || eq == std::string::npos || eq < dot) {
      std::fprintf(stderr, "not SECTION.KEY=value: %s\n", argv[a]);
      return 1;
    }
    extraInput += "# " + edit.substr(0, dot) + "\n" + edit.substr(dot + 1, eq - dot - 1) + " " + edit.substr(eq + 1) +
                  "\n#\n";
  }

  test::OGridCase cyl3 = test::cylinderCase(), cyl6 = test::cylinderCase();
  test::OGridCase sec3 = test::sectionCase(), sec6 = test::sectionCase();
  cyl6.cfl = sec6.cfl = 6.0;
  cyl6.smoocf = sec6.smoocf = 0.6;
  struct Case {
    const char* title;
    std::string name;
    CaseWriter write;
  };
  const test::BodyGridOptions cylO = test::cylinderOGrid(), secO = test::sectionOGrid(), secC = test::sectionCGrid();
  const test::FreeStream cylFlow{0.3, 0.0}, secFlow{0.63, 2.0}, laminarFlow{0.5, 0.0, 5000.0};
  const test::BodyGridOptions lamO = test::laminarGrid(secO, 2.0e-3), lamC = test::laminarGrid(secC, 2.0e-3);
  const Case all[] = {
      {"Bump channel, CFL 6, smoothing 0.6", "bump", writeBump},
      {"Cylinder, CFL 3", "case", oGrid(cyl3)},
      {"Cylinder, CFL 6, smoothing 0.6", "case", oGrid(cyl6)},
      {"Section, CFL 3", "case", oGrid(sec3)},
      {"Section, CFL 6, smoothing 0.6", "case", oGrid(sec6)},
      {"Family: cylinder O-grid, Mach 0.3, defaults", "case", bodyGrid(cylO, cylFlow, 3.0, -1.0)},
      {"Family: cylinder O-grid, Mach 0.3, CFL 6, smoothing 0.6", "case", bodyGrid(cylO, cylFlow, 6.0, 0.6)},
      {"Family: section O-grid, Mach 0.63, 2 degrees, defaults", "case", bodyGrid(secO, secFlow, 3.0, -1.0)},
      {"Family: section O-grid, Mach 0.63, 2 degrees, CFL 6, smoothing 0.6", "case",
       bodyGrid(secO, secFlow, 6.0, 0.6)},
      {"Family: section C-grid, Mach 0.63, 2 degrees, defaults", "case", bodyGrid(secC, secFlow, 3.0, -1.0)},
      {"Family: section C-grid, Mach 0.63, 2 degrees, CFL 6, smoothing 0.6", "case",
       bodyGrid(secC, secFlow, 6.0, 0.6)},
      {"Family: laminar section O-grid, Mach 0.5, Re 5000, defaults", "case", bodyGrid(lamO, laminarFlow, 3.0, -1.0)},
      {"Family: laminar section O-grid, Mach 0.5, Re 5000, CFL 6, smoothing 0.6", "case",
       bodyGrid(lamO, laminarFlow, 6.0, 0.6)},
      {"Family: laminar section C-grid, Mach 0.5, Re 5000, defaults", "case", bodyGrid(lamC, laminarFlow, 3.0, -1.0)},
      {"Family: laminar section C-grid, Mach 0.5, Re 5000, CFL 6, smoothing 0.6", "case",
       bodyGrid(lamC, laminarFlow, 6.0, 0.6)}};
  const char* kinds[3] = {"single-grid multistage step", "V-cycle, 3 levels", "W-cycle, 3 levels"};

  std::printf("%d iterations from the free stream, fastest of %d\n", iterations, reps);
  if (!extraInput.empty()) std::printf("appended to every user input:\n%s", extraInput.c_str());
  for (const Case& c : all) {
    if (std::string(c.title).find(filter) == std::string::npos) continue;
    std::printf("\n%s\n%-28s %10s %8s %8s %11s %15s\n", c.title, "iteration", "ms", "work", "orders", "reduction",
                "reduction/work");
    double stepTime = 0.0;
    for (int cycle = 0; cycle < 3; ++cycle) {
      const Measured m = measure(c.name, c.write, cycle, iterations, reps);
      if (cycle == 0) stepTime = m.seconds;
      const double work = m.seconds / stepTime;
      std::printf("%-28s %10.3f %8.2f %8.2f %11.4f %15.4f\n", kinds[cycle], 1e3 * m.seconds, work, m.orders,
                  m.reduction, std::pow(m.reduction, 1.0 / work));
    }
  }
  std::printf(
      "\nwork: time relative to one single-grid multistage step; orders: log10 of the density residual's\n"
      "fall from iteration 1 to the last; reduction: its mean factor per iteration over the second half\n"
      "of the iterations (nan: diverged); reduction/work: the same per unit of work\n");
  if (!filter.empty()) return 0;

  std::printf("\nBump channel, 64 x 16 x 8 cells, 3 levels: %d cycles from the free stream, fastest of %d\n\n",
              iterations, reps);
  std::printf("%-8s %-6s %10s %10s %13s\n", "regions", "cycle", "ms/cycle", "refill ms", "refill share");
  test::TempDir gridDir;
  const test::GridBlock grid = test::bumpGrid(gridDir.path, 64, 16, 8);
  for (const int parts : {1, 16}) {
    const CaseWriter write = [&](const std::filesystem::path& dir, int) {
      test::writeBumpCase(dir, grid, parts == 1 ? 1 : 8, parts == 1 ? 1 : 2);
      test::editInput(dir / "bump.rin", {{"CYCLE", "1"}});
    };
    for (const int cycle : {1, 2}) {
      const CycleCost c = cycleCost(write, cycle, iterations, reps);
      std::printf("%-8d %-6s %10.3f %10.3f %12.1f%%\n", parts, cycle == 1 ? "V" : "W", 1e3 * c.cycle,
                  1e3 * c.refill, 100.0 * c.refill / c.cycle);
    }
  }
  std::printf(
      "\nrefill: boundary conditions and completion of the dummy cells of every region, timed per level\n"
      "and counted as often as one cycle refills that level\n");
  return 0;
}
