// Multigrid on body grids of the family marched out from the body, at the
// default fourth-difference coefficient (1/128): the NACA 0012 on an O-grid
// and on a C-grid (the wake cut a connection of the region with itself), both
// stretched 1.27 per cell to 12 chords, inviscid, Mach 0.63 at 2 degrees,
// from the free stream, at the default CFL 3 without residual smoothing and at
// CFL 6 with it; and the section in laminar flow on the O-grid (Mach 0.5 at
// 0 degrees, Reynolds number 5000, adiabatic no-slip wall, wall cells 2e-3
// chords high). The W-cycle over three levels converges and reaches the
// single grid's solution. With the coarse levels' background dissipation at
// eight times the fourth-difference coefficient (1/16 here) the smoothed
// cycles stalled near their start; with the central scheme's own stage
// coefficients the unsmoothed ones stalled or diverged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <future>
#include <string>
#include <vector>

#include "BodyGridCases.h"
#include "CaseFiles.h"
#include "TestUtil.h"

namespace vorn::test {
namespace {

struct Numerics {
  const char* name;
  double cfl, smoocf;
};

struct Member {
  const char* name;
  BodyGridOptions grid;
  FreeStream flow;
};

// Runs a member with the default fourth-difference coefficient until the
// density residual has fallen by ten orders; cycle 0 single grid, 2 W-cycle.
BodyGridRun run(const Member& m, const Numerics& numerics, int cycle, int maxIter) {
  OGridCase c;
  c.flow = m.flow;
  c.cfl = numerics.cfl;
  c.smoocf = numerics.smoocf;
  c.cycle = cycle;
  std::string input = oGridInput(c);
  setInputKey(input, "K4INV", "128.0");
  setInputKey(input, "MAXITER", std::to_string(maxIter));
  setInputKey(input, "RESTOL", "1.0e-10");
  setInputKey(input, "PRNITER", "1");
  return runBodyGridCase(m.grid, c.flow.state(), input, oGridBoundaryInput(c.flow));
}

// Largest difference of a conservative variable between two solutions of one
// grid, over the largest value of that variable.
double largestDifference(const RegionSolution& a, const RegionSolution& b) {
  double worst = 0.0;
  for (int n = 0; n < 5; ++n) {
    if (n == 3) continue;  // the momentum across the slab, zero
    double scale = 0.0, diff = 0.0;
    for (int k = 1; k <= a.nk; ++k)
      for (int j = 1; j <= a.nj; ++j)
        for (int i = 1; i <= a.ni; ++i) {
          const long long c = a.cell(i, j, k);
          scale = std::max(scale, std::abs(a.cv[n][c]));
          diff = std::max(diff, std::abs(a.cv[n][c] - b.cv[n][c]));
        }
    worst = std::max(worst, diff / scale);
  }
  return worst;
}

TEST(BodyGridMultigrid, WCyclesReachTheSingleGridSolution) {
  const FreeStream inviscid = {0.63, 2.0}, laminar = {0.5, 0.0, 5000.0};
  const Member members[] = {{"section, O-grid", sectionOGrid(), inviscid},
                            {"section, C-grid", sectionCGrid(), inviscid},
                            {"laminar section, O-grid", laminarGrid(sectionOGrid(), 2.0e-3), laminar}};
  const Numerics numerics[] = {{"CFL 3", 3.0, -1.0}, {"CFL 6, smoothed", 6.0, 0.6}};
  struct Pair {
    std::string name;
    std::future<BodyGridRun> single, w;
  };
  std::vector<Pair> runs;
  for (const Member& m : members)
    for (const Numerics& n : numerics)
      runs.push_back({std::string(m.name) + ", " + n.name,
                      std::async(std::launch::async, [&m, &n] { return run(m, n, 0, 6000); }),
                      std::async(std::launch::async, [&m, &n] { return run(m, n, 2, 800); })});
  for (Pair& p : runs) {
    const BodyGridRun single = p.single.get(), w = p.w.get();
    const char* name = p.name.c_str();
    ASSERT_EQ(single.result.status, 0) << name << '\n' << single.result.out;
    ASSERT_EQ(w.result.status, 0) << name << '\n' << w.result.out;
    const int s6 = single.itersTo(6.0), w6 = w.itersTo(6.0);
    std::printf("%s: six orders in %d single-grid steps, %d W-cycles (%.3f per cycle)\n", name, s6, w6,
                w6 > 0 ? std::pow(10.0, -6.0 / w6) : 1.0);
    ASSERT_GT(s6, 0) << name;
    ASSERT_GT(w6, 0) << name << ": W-cycle at 10^" << w.lines.back().logRes << " after " << w.lines.back().iter;
    EXPECT_LE(w6, 300) << name;
    ASSERT_GT(single.itersTo(10.0), 0) << name;
    ASSERT_GT(w.itersTo(10.0), 0) << name;
    const double d = largestDifference(single.solution, w.solution);
    std::printf("%s: largest relative difference W-cycle to single grid %.2e\n", name, d);
    EXPECT_LE(d, 1e-7) << name;
  }
}

}  // namespace
}  // namespace vorn::test
