// A rectangular wing of aspect ratio 6 (NACA 0012 sections, chord 1 m,
// half-span 3 m from a symmetry plane at the root), inviscid, Mach 0.5 and 2
// degrees, on one region of a C-H grid: the planes of the tests' section
// C-grid (96 x 24 cells, far field at 12 chords) stacked along the span, 8
// cells on the wing and 8 beyond its tip to a far-field face 4 chords out,
// where the sections have closed to a sheet that the region connects with
// itself. The flow runs along that far-field face: while its state switched
// with the sign of the normal velocity between that of an entering flow and
// that of a leaving one, the W-cycles stood at -5.3 after 600 cycles on this
// case, held there by the cells next to the face where that sign kept
// changing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "BodyGridCases.h"
#include "CaseFiles.h"
#include "OGridCases.h"
#include "TestUtil.h"

namespace vorn::test {
namespace {

constexpr int kWingCells = 8, kBeyondCells = 8;  // along the span
constexpr double kHalfSpan = 3.0, kBeyond = 4.0, kTipCell = 0.1;

// The wing's grid: section plane k at the span station z[k]; from the tip on
// the wall's points lie on the chord line (the sections' thickness closes
// over the last cell layer of the wing), and the two layers above the wall
// follow them part of the way so that the cells at the tip grow smoothly.
GridBlock wingGrid(const BodyGridOptions& o) {
  const GridBlock plane = bodyGrid(o);
  const std::vector<double> inner = bodygrid::geometricSpacing(kWingCells, kTipCell, kHalfSpan);
  const std::vector<double> outer = bodygrid::geometricSpacing(kBeyondCells, kTipCell, kBeyond);
  std::vector<double> z;
  for (int k = 0; k <= kWingCells; ++k) z.push_back(kHalfSpan - inner[static_cast<std::size_t>(kWingCells - k)]);
  for (int k = 1; k <= kBeyondCells; ++k) z.push_back(kHalfSpan + outer[static_cast<std::size_t>(k)]);
  return makeBlock(plane.ni, plane.nj, kWingCells + kBeyondCells, [&](int i, int j, int k) -> std::array<double, 3> {
    const double x = plane.c[0][plane.at(i, j, 0)];
    double y = plane.c[1][plane.at(i, j, 0)];
    if (k >= kWingCells) y -= plane.c[1][plane.at(i, 0, 0)] * std::max(0.0, 1.0 - j / 3.0);
    return {x, y, z[static_cast<std::size_t>(k)]};
  });
}

// Far field on the outflow planes, the C and the face beyond the tip; the
// j-min face holds on the wing the two sides of the wake cut (each the
// other's partner) and the wall, beyond the tip the sheet, its lower half
// the partner of its upper half.
CaseGrid wingRegion(const BodyGridOptions& o, const GridBlock& b) {
  const int w = o.wake, ni = b.ni, nk = b.nk, t = kWingCells, h = ni / 2;
  CaseGrid cg;
  cg.blocks.push_back(b);
  cg.patches.push_back({{80, 1, 1, b.nj, 1, nk},
                        {80, 2, 1, b.nj, 1, nk},
                        {30, 3, -1, -t, 1, w, 1, 3, -1, -t, ni, ni - w + 1},
                        {60, 3, 1, t, w + 1, ni - w},
                        {30, 3, -1, -t, ni - w + 1, ni, 1, 3, -1, -t, w, 1},
                        {30, 3, -(t + 1), -nk, 1, h, 1, 3, -(t + 1), -nk, ni, h + 1},
                        {30, 3, -(t + 1), -nk, h + 1, ni, 1, 3, -(t + 1), -nk, h, 1},
                        {80, 4, 1, nk, 1, ni},
                        {100, 5, 1, ni, 1, b.nj},
                        {80, 6, 1, ni, 1, b.nj}});
  return cg;
}

// W-cycles at the defaults (CFL 3, no residual smoothing, K4INV 128).
std::string userInput(const OGridCase& c, int maxIter, double restol) {
  std::string input = oGridInput(c);
  setInputKey(input, "K4INV", "128.0");
  setInputKey(input, "MAXITER", std::to_string(maxIter));
  setInputKey(input, "RESTOL", number(restol));
  setInputKey(input, "PRNITER", "10");
  return input;
}

struct WingRun {
  std::vector<ConvergenceLine> lines;
  double lift = 0.0;  // N, normal to the free stream, from the last line
  std::string out;
};

WingRun runCase(const CaseGrid& cg, const OGridCase& c, int maxIter, double restol) {
  TempDir dir;
  writeCaseGrid(dir.path, "wing", cg, 3, c.flow.state());
  writeFile(dir.path / "wing.rin", userInput(c, maxIter, restol));
  writeFile(dir.path / "wing.rbc", oGridBoundaryInput(c.flow));
  const RunResult r = vnsolv(dir.path, "wing");
  WingRun run;
  run.out = r.out;
  run.lines = convergenceLines(r.out);
  if (r.status != 0 || run.lines.empty()) return run;
  const double a = c.flow.attack * std::numbers::pi / 180.0;
  const ConvergenceLine& last = run.lines.back();
  run.lift = last.values.at(2) * std::cos(a) - last.values.at(1) * std::sin(a);
  return run;
}

// The residual falls to 1e-7 (it stalled near -5.5 before), and the wing's
// lift against the section's on the same planes (a slab of 1 m between
// symmetry planes) is that of lifting-line theory: with a the section's lift
// slope, CL / CL_section = 1 / (sqrt(1 + (a / (pi A))^2) + a / (pi A))
// (Helmbold's form for straight wings of small aspect ratio A, compressible
// through Prandtl-Glauert; a from the section itself).
TEST(FiniteWing, ResidualFallsPastTheFarFieldAlongTheStream) {
  OGridCase c;
  c.flow = {0.5, 2.0};
  c.cycle = 2;
  c.mgSmoocf = 0.1;  // the default of # MULTIGRID
  BodyGridOptions o = sectionCGrid();
  o.slab = 1.0;

  const WingRun wing = runCase(wingRegion(o, wingGrid(o)), c, 600, 1e-7);
  ASSERT_FALSE(wing.lines.empty()) << wing.out;
  EXPECT_LE(wing.lines.back().logRes, -7.0) << wing.out;
  EXPECT_LT(wing.lines.back().iter, 600) << wing.out;

  const WingRun section = runCase(bodyGridRegion(o, bodyGrid(o)), c, 600, 1e-6);
  ASSERT_FALSE(section.lines.empty()) << section.out;
  ASSERT_LE(section.lines.back().logRes, -6.0) << section.out;
  const FlowState fs = c.flow.state();
  const double q = 0.5 * fs.rho * (fs.u * fs.u + fs.v * fs.v);
  const double clSection = section.lift / q, clWing = wing.lift / (q * kHalfSpan);
  const double slope = clSection / (c.flow.attack * std::numbers::pi / 180.0);
  const double k = slope / (std::numbers::pi * 2.0 * kHalfSpan);
  const double theory = 1.0 / (std::sqrt(1.0 + k * k) + k);
  std::printf("CL section %.4f, wing %.4f: ratio %.4f, theory %.4f\n", clSection, clWing, clWing / clSection, theory);
  EXPECT_NEAR(clWing / clSection, theory, 0.05 * theory);
}

}  // namespace
}  // namespace vorn::test
