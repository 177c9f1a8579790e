// The bump channel split by vnsplit into several regions, run with the input
// files of the uncut channel, converges to the solution of the uncut channel
// in every cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "CaseFiles.h"
#include "TestUtil.h"

namespace vorn::test {
namespace {

namespace fs = std::filesystem;

// The bump channel "bump" in dir, its boundary input without PATCH lines and
// its user input without REGION lines, so that they serve the split case too;
// multigrid V-cycles down to a density residual ratio of 1e-10. With parts
// above 0 the channel is split into that many regions and becomes the case
// "bump_split", prepared by vnprep from the same input.
std::string prepareBump(const fs::path& dir, int parts) {
  writeBumpCase(dir);
  writeFile(dir / "bump.rbc", boundaryInputText());
  editInput(dir / "bump.rin", {{"CYCLE", "1"}, {"RESTOL", "1.0e-10"}, {"MAXITER", "3000"}, {"PRNITER", "50"},
                               {"WRIITER", "100000"}});
  if (parts == 0) return "bump";
  const RunResult split = runProgram("vnsplit", "bump " + std::to_string(parts) + " 1 1", dir);
  if (split.status != 0) throw std::runtime_error("vnsplit failed:\n" + split.out);
  fs::copy(dir / "bump.rin", dir / "bump_split.rin");
  fs::copy(dir / "bump.rbc", dir / "bump_split.rbc");
  const RunResult prep = runProgram("vnprep", "bump_split 1", dir);
  if (prep.status != 0) throw std::runtime_error("vnprep failed:\n" + prep.out);
  return "bump_split";
}

struct BumpRun {
  RunResult result;
  std::vector<RegionSolution> solution;
  RegionCorners grid;  // of the split case
};

BumpRun runBump(int parts) {
  TempDir dir;
  BumpRun run;
  const std::string name = prepareBump(dir.path, parts);
  if (parts > 0) run.grid = readRegionCorners(dir.path / (name + ".rgra"));
  run.result = vnsolv(dir.path, name);
  const auto lines = convergenceLines(run.result.out);
  if (run.result.status != 0 || lines.empty() || lines.back().logRes > -10.0) return run;
  char file[64];
  std::snprintf(file, sizeof file, "%s.rsoa_%06d", name.c_str(), lines.back().iter);
  run.solution = readSolutionText(dir.path / file, std::max(parts, 1));
  return run;
}

TEST(SplitBump, SplitChannelAgreesWithTheUncutChannelInEveryCell) {
  const int parts[] = {0, 3, 7};
  std::future<BumpRun> futures[3];
  for (int c = 0; c < 3; ++c) futures[c] = std::async(std::launch::async, runBump, parts[c]);
  BumpRun runs[3];
  for (int c = 0; c < 3; ++c) {
    runs[c] = futures[c].get();
    ASSERT_EQ(runs[c].result.status, 0) << runs[c].result.out;
    ASSERT_FALSE(runs[c].solution.empty()) << parts[c] << " regions did not converge to 1e-10\n" << runs[c].result.out;
    ASSERT_EQ(runs[c].solution.size(), static_cast<std::size_t>(std::max(parts[c], 1)));
  }

  const auto cv0 = kBumpFreeStream.cv();
  const std::array<double, 5> scale{cv0[0], cv0[1], cv0[1], cv0[1], cv0[4]};
  const RegionSolution& whole = runs[0].solution[0];
  for (int c = 1; c < 3; ++c) {
    const SplitDifference d =
        splitDifference(readPlot3d(bumpDir() / "bump.x").at(0), runs[c].grid, whole, runs[c].solution, scale);
    ASSERT_EQ(d.lostRegion, 0) << "region " << d.lostRegion << " of " << parts[c] << " not found in the uncut grid";
    EXPECT_EQ(d.cells, static_cast<long long>(whole.ni) * whole.nj * whole.nk);
    std::printf("%d regions: largest relative difference from the uncut channel %.3e\n", parts[c], d.worst);
    EXPECT_LE(d.worst, 1e-7) << parts[c] << " regions";
  }
}

}  // namespace
}  // namespace vorn::test
