// Low-Mach preconditioning whose lower bound of the Mach number is 1
// (PRECONDCOEF times the square of the reference Mach number) changes nothing
// but the averaging of the face states: the steady first-order upwind
// solutions of a subsonic channel with and without it agree closely, and their
// difference falls with the square of the cell size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <future>
#include <numbers>
#include <string>

#include "CaseFiles.h"
#include "TestUtil.h"

namespace vorn::test {
namespace {

namespace fs = std::filesystem;

constexpr double kGamma = 1.4;
constexpr double kCp = 1004.5;
constexpr double kGasR = kCp * (kGamma - 1.0) / kGamma;

// Entry at total pressure and temperature, exit at the static pressure of
// Mach 0.3.
constexpr double kTotalPressure = 1.0e5;
constexpr double kTotalTemperature = 300.0;
constexpr double kInletMach = 0.3;

constexpr int kMaxIter = 20000;

double staticRatio() { return 1.0 + 0.5 * (kGamma - 1.0) * kInletMach * kInletMach; }

FlowState inletState() {
  const double t = kTotalTemperature / staticRatio();
  const double p = kTotalPressure * std::pow(staticRatio(), -kGamma / (kGamma - 1.0));
  const double rho = p / (kGasR * t);
  return {rho, kInletMach * std::sqrt(kGamma * kGasR * t), 0.0, 0.0, p, kGamma};
}

// Channel from x = -1 to 2, height 1, depth 0.1, whose lower wall carries a
// bump of 5 % of the height between x = 0 and 1 (sin^2, so the wall is
// smooth); ni x nj x 2 cells, uniform along x and z, stretched in y to fit.
GridBlock channel(int ni, int nj) {
  return makeBlock(ni, nj, 2, [&](int i, int j, int k) -> std::array<double, 3> {
    const double x = -1.0 + 3.0 * i / ni;
    const double s = std::sin(std::numbers::pi * x);
    const double wall = x > 0.0 && x < 1.0 ? 0.05 * s * s : 0.0;
    return {x, wall + (1.0 - wall) * j / nj, 0.05 * k};
  });
}

// Reference state of the case: the entry state, whose reference Mach number
// sets PRECONDCOEF to its inverse square, the way the input reader forms it.
std::string userInput(bool precond, int maxIter) {
  const FlowState s = inletState();
  const double speed = s.u;
  const double mInfty = speed / std::sqrt((s.p * kGamma) / s.rho);
  const std::string coef = number(1.0 / (mInfty * mInfty));
  EXPECT_NEAR(std::stod(coef) * mInfty * mInfty, 1.0, 1e-12);
  return inputText("Subsonic channel with a bump.",
                   {referenceSection(s),
                    kEulerSection,
                    {"# NUMERICS",
                     {{"CFL", "3.0"}, {"SMOOCF", "0.6"}, {"DISCR", "1"}, {"ORDER", "1"}, {"ENTROPY", "0.05"}}},
                    {"# TIMESTEP",
                     {{"FLOWTYPE", "0"},
                      {"MAXITER", std::to_string(maxIter)},
                      {"RESTOL", "1.0e-12"},
                      {"WRIITER", "1000000"},
                      {"PRNITER", "100"},
                      {"STARTITER", "0"},
                      {"PRECONDON", precond ? "1" : "0"},
                      {"PRECONDCOEF", coef}}},
                    {"# MULTIGRID", {{"START", "1"}, {"CYCLE", "0"}}},
                    kTextFormatsSection});
}

std::string boundaryInput() {
  return inputText("Entry from total conditions along x, exit at a static pressure, slip walls.",
                   {{"# BC_INFLOW",
                     {{"TYPE", "1"},
                      {"PTOT", number(kTotalPressure)},
                      {"TTOT", number(kTotalTemperature)},
                      {"BETAH", "0.0"},
                      {"BETAV", "0.0"},
                      {"EXTERNAL", "0"}}},
                    {"# BC_OUTFLOW", {{"TYPE", "1"}, {"PRESS", number(inletState().p)}, {"EXTERNAL", "0"}}},
                    slipWallSection()});
}

// Runs the channel of ni x nj x 2 cells to a steady state in dir and returns
// the console output.
RunResult steadyRun(const fs::path& dir, int ni, int nj, bool precond) {
  const CaseGrid cg = cutBlock(channel(ni, nj), 1, 1, {10, 20, 60, 60, 60, 60});
  writeCaseGrid(dir, "chan", cg, 1, inletState());
  writeFile(dir / "chan.rin", userInput(precond, kMaxIter));
  writeFile(dir / "chan.rbc", boundaryInput());
  return vnsolv(dir, "chan");
}

// The solution of the converged run's last iteration.
RegionSolution convergedSolution(const fs::path& dir, const RunResult& r) {
  EXPECT_EQ(r.status, 0) << r.out;
  const auto lines = convergenceLines(r.out);
  EXPECT_FALSE(lines.empty()) << r.out;
  if (lines.empty()) return {};
  EXPECT_LT(lines.back().iter, kMaxIter) << "not converged\n" << r.out;
  char name[32];
  std::snprintf(name, sizeof name, "chan.rsoa_%06d", lines.back().iter);
  return readSolutionText(dir / name, 1).at(0);
}

// Largest difference of the interior cells, relative to the entry density,
// momentum and total energy.
double relativeDifference(const RegionSolution& a, const RegionSolution& b) {
  const auto ref = inletState().cv();
  const double scale[5] = {ref[0], ref[1], ref[1], ref[1], ref[4]};
  double worst = 0.0;
  for (int k = 1; k <= a.nk; ++k)
    for (int j = 1; j <= a.nj; ++j)
      for (int i = 1; i <= a.ni; ++i)
        for (int c = 0; c < 5; ++c) {
          const long long n = a.cell(i, j, k);
          worst = std::max(worst, std::abs(a.cv[c][n] - b.cv[c][n]) / scale[c]);
        }
  return worst;
}

// The largest difference sits in the wall cells on the bump; it falls by
// 3.6 from 24 x 8 to 48 x 16 cells (and by 4.9 on the next refinement).
TEST(PreconditioningWithoutEffect, AgreesWithPlainUpwindToSecondOrder) {
  double diff[2];
  for (int refine = 0; refine < 2; ++refine) {
    const int ni = 24 << refine, nj = 8 << refine;
    TempDir dirs[2];
    std::future<RunResult> runs[2];
    for (int p = 0; p < 2; ++p) runs[p] = std::async(std::launch::async, steadyRun, dirs[p].path, ni, nj, p == 1);
    const RegionSolution plain = convergedSolution(dirs[0].path, runs[0].get());
    const RegionSolution precond = convergedSolution(dirs[1].path, runs[1].get());
    ASSERT_EQ(plain.ni, ni);
    ASSERT_EQ(precond.ni, ni);
    diff[refine] = relativeDifference(plain, precond);
    EXPECT_LE(diff[refine], 1e-5) << ni << " x " << nj;
    EXPECT_GT(diff[refine], 0.0) << ni << " x " << nj;
  }
  EXPECT_NEAR(diff[0] / diff[1], 4.0, 1.0) << diff[0] << " " << diff[1];
}

}  // namespace
}  // namespace vorn::test
