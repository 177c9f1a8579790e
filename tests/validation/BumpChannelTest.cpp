// The bundled bump channel: convergence to the residual tolerance, and the
// same converged solution whether the channel is one region or cut into two
// or four connected ones.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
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

// Converged to 1e-10, every cell of the channel cut into regions holds the
// state of the same cell of the single region to 1e-7 (relative to the
// free-stream density, momentum and energy).
TEST(BumpChannel, CutIntoRegionsAgreesWithSingleRegion) {
  const Cut cuts[] = {{1, 1}, {2, 1}, {2, 2}};
  TempDir dirs[3];
  std::future<RunResult> runs[3];
  for (int c = 0; c < 3; ++c) {
    writeBumpCase(dirs[c].path, cuts[c].partsI, cuts[c].partsJ);
    editInput(dirs[c].path / "bump.rin",
              {{"RESTOL", "1.0e-10"}, {"MAXITER", "8000"}, {"WRIITER", "100000"}, {"PRNITER", "100"}});
    runs[c] = std::async(std::launch::async, vnsolvBump, dirs[c].path);
  }
  std::vector<RegionSolution> sol[3];
  for (int c = 0; c < 3; ++c) {
    const RunResult r = runs[c].get();
    ASSERT_EQ(r.status, 0) << r.out;
    const auto lines = convergenceLines(r.out);
    ASSERT_FALSE(lines.empty());
    ASSERT_LE(lines.back().logRes, -10.0) << "cut " << c;
    ASSERT_LT(lines.back().iter, 8000);
    sol[c] = readSolutionText(solutionOfIteration(dirs[c].path, lines.back().iter), cuts[c].partsI * cuts[c].partsJ);
  }

  const auto cv0 = kBumpFreeStream.cv();
  const double scale[5] = {cv0[0], cv0[1], cv0[1], cv0[1], cv0[4]};
  const RegionSolution& whole = sol[0][0];
  for (int c = 1; c < 3; ++c) {
    double worst = 0.0;
    for (int pj = 0; pj < cuts[c].partsJ; ++pj)
      for (int pi = 0; pi < cuts[c].partsI; ++pi) {
        const RegionSolution& part = sol[c][static_cast<std::size_t>(pi + cuts[c].partsI * pj)];
        for (int k = 1; k <= part.nk; ++k)
          for (int j = 1; j <= part.nj; ++j)
            for (int i = 1; i <= part.ni; ++i) {
              const long long a = part.cell(i, j, k);
              const long long b = whole.cell(pi * part.ni + i, pj * part.nj + j, k);
              for (int m = 0; m < 5; ++m) worst = std::max(worst, std::abs(part.cv[m][a] - whole.cv[m][b]) / scale[m]);
            }
      }
    EXPECT_LE(worst, 1e-7) << cuts[c].partsI << " x " << cuts[c].partsJ << " regions";
  }
}

}  // namespace
}  // namespace vorn::test
