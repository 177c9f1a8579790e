// The bundled bump channel: convergence to the residual tolerance, and the
// same converged solution whether the channel is one region or cut into two
// or four connected ones, with the central scheme and with the second-order
// Roe upwind scheme.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <future>
#include <string>

#include "CaseFiles.h"
#include "TestUtil.h"

namespace vorn::test {
namespace {


namespace fs = std::filesystem;

RunResult vnsolvBump(const fs::path& dir) { return vnsolv(dir, "bump"); }

fs::path solutionOfIteration(const fs::path& dir, int iter) {
  char name[32];
  std::snprintf(name, sizeof name, "bump.rsoa_%06d", iter);
  return dir / name;
}

// The run ends at the first iteration whose density-change ratio reaches
// RESTOL (1e-5), well before MAXITER, and saves that iteration's solution.
TEST(BumpChannel, ConvergesToToleranceAndSavesThatIteration) {
  TempDir dir;
  writeBumpCase(dir.path);
  const RunResult r = vnsolvBump(dir.path);
  ASSERT_EQ(r.status, 0) << r.out;
  const auto lines = convergenceLines(r.out);
  ASSERT_GE(lines.size(), 2u) << r.out;
  const ConvergenceLine& last = lines.back();
  EXPECT_LT(last.iter, 3000);
  EXPECT_LE(last.logRes, -5.0);
  EXPECT_GT(lines[lines.size() - 2].logRes, -5.0);
  EXPECT_NE(last.iter % 50, 0) << "the end falls between two print iterations";
  EXPECT_TRUE(fs::exists(solutionOfIteration(dir.path, last.iter)));
  EXPECT_NE(r.out.find("Saving flow solution ..."), std::string::npos);
}

struct Cut {
  int partsI, partsJ;
};

// The bump channel one region, cut into 2 x 1 and cut into 2 x 2 regions,
// each run with the user-input edits `edit` (applied to the text of
// bump.rin) until the density residual ratio reaches `logRes`; returns the
// largest difference of any cell of each cut channel from the same cell of
// the single region, relative to the free-stream density, momentum and
// energy (first element: the one-region run against itself, 0).
std::vector<double> cutDifferences(const std::function<void(std::string&)>& edit, double logRes, int maxIter) {
  const Cut cuts[] = {{1, 1}, {2, 1}, {2, 2}};
  TempDir dirs[3];
  std::future<RunResult> runs[3];
  for (int c = 0; c < 3; ++c) {
    writeBumpCase(dirs[c].path, cuts[c].partsI, cuts[c].partsJ);
    std::string rin = readFile(dirs[c].path / "bump.rin");
    edit(rin);
    writeFile(dirs[c].path / "bump.rin", rin);
    runs[c] = std::async(std::launch::async, vnsolvBump, dirs[c].path);
  }
  std::vector<RegionSolution> sol[3];
  for (int c = 0; c < 3; ++c) {
    const RunResult r = runs[c].get();
    EXPECT_EQ(r.status, 0) << r.out;
    const auto lines = convergenceLines(r.out);
    if (r.status != 0 || lines.empty()) return {};
    EXPECT_LE(lines.back().logRes, logRes) << "cut " << c;
    EXPECT_LT(lines.back().iter, maxIter) << "cut " << c;
    sol[c] = readSolutionText(solutionOfIteration(dirs[c].path, lines.back().iter), cuts[c].partsI * cuts[c].partsJ);
  }

  const auto cv0 = kBumpFreeStream.cv();
  const double scale[5] = {cv0[0], cv0[1], cv0[1], cv0[1], cv0[4]};
  const RegionSolution& whole = sol[0][0];
  std::vector<double> worst(3, 0.0);
  for (int c = 1; c < 3; ++c) {
    for (int pj = 0; pj < cuts[c].partsJ; ++pj)
      for (int pi = 0; pi < cuts[c].partsI; ++pi) {
        const RegionSolution& part = sol[c][static_cast<std::size_t>(pi + cuts[c].partsI * pj)];
        for (int k = 1; k <= part.nk; ++k)
          for (int j = 1; j <= part.nj; ++j)
            for (int i = 1; i <= part.ni; ++i) {
              const long long a = part.cell(i, j, k);
              const long long b = whole.cell(pi * part.ni + i, pj * part.nj + j, k);
              for (int m = 0; m < 5; ++m)
                worst[c] = std::max(worst[c], std::abs(part.cv[m][a] - whole.cv[m][b]) / scale[m]);
            }
      }
  }
  return worst;
}

// Converged to 1e-10, every cell of the channel cut into regions holds the
// state of the same cell of the single region to 1e-7 (relative to the
// free-stream density, momentum and energy).
TEST(BumpChannel, CutIntoRegionsAgreesWithSingleRegion) {
  const auto worst = cutDifferences(
      [](std::string& rin) {
        setInputKey(rin, "RESTOL", "1.0e-10");
        setInputKey(rin, "MAXITER", "8000");
        setInputKey(rin, "WRIITER", "100000");
        setInputKey(rin, "PRNITER", "100");
      },
      -10.0, 8000);
  ASSERT_EQ(worst.size(), 3u);
  EXPECT_LE(worst[1], 1e-7) << "2 x 1 regions";
  EXPECT_LE(worst[2], 1e-7) << "2 x 2 regions";
}

// Second-order Roe upwind scheme (ORDER 2 on the finest level, V-cycles to
// converge in a few hundred cycles), converged to 1e-12: the connection
// patches reconstruct in the index direction as the uncut block does, so the
// channel cut into two and four regions agrees with the single region to
// 1e-10 in every cell.
TEST(BumpChannel, SecondOrderUpwindCutIntoRegionsAgreesWithSingleRegion) {
  const auto worst = cutDifferences(
      [](std::string& rin) {
        setInputKey(rin, "DISCR", "1");
        addInputKey(rin, "# NUMERICS", "ORDER", "2");
        setInputKey(rin, "CYCLE", "1");
        setInputKey(rin, "RESTOL", "1.0e-12");
        setInputKey(rin, "MAXITER", "4000");
        setInputKey(rin, "WRIITER", "100000");
        setInputKey(rin, "PRNITER", "100");
      },
      -12.0, 4000);
  ASSERT_EQ(worst.size(), 3u);
  std::printf("largest relative difference from one region: 2 x 1 %.3e, 2 x 2 %.3e\n", worst[1], worst[2]);
  EXPECT_LE(worst[1], 1e-10) << "2 x 1 regions";
  EXPECT_LE(worst[2], 1e-10) << "2 x 2 regions";
}

}  // namespace
}  // namespace vorn::test
