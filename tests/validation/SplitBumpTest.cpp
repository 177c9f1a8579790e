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

// The first node of every region of a text grid file, one record per line
// as vnsplit writes it.
struct RegionCorners {
  std::vector<std::array<double, 3>> firstNode;
};

RegionCorners readRegionCorners(const fs::path& file) {
  const auto records = textRecords(file);
  RegionCorners g;
  for (std::size_t n = 1; n + 1 < records.size(); n += 2) {
    const auto& xyz = records[n + 1];
    const std::size_t m = xyz.size() / 3;
    g.firstNode.push_back({xyz[0], xyz[m], xyz[2 * m]});
  }
  return g;
}

// Where the first node of each region of the split grid lies in the uncut
// block (0-based node indices), {-1, -1, -1} where no node lies there.
std::vector<std::array<int, 3>> placesInUncut(const GridBlock& uncut, const RegionCorners& split) {
  std::vector<std::array<int, 3>> places;
  for (const auto& p : split.firstNode) {
    std::array<int, 3> place{-1, -1, -1};
    for (int k = 0; k <= uncut.nk; ++k)
      for (int j = 0; j <= uncut.nj; ++j)
        for (int i = 0; i <= uncut.ni; ++i) {
          const long long n = uncut.at(i, j, k);
          double d = 0.0;
          for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(uncut.c[c][static_cast<std::size_t>(n)] - p[c]));
          if (d < 1e-12) place = {i, j, k};
        }
    places.push_back(place);
  }
  return places;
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
  const double scale[5] = {cv0[0], cv0[1], cv0[1], cv0[1], cv0[4]};
  const RegionSolution& whole = runs[0].solution[0];
  for (int c = 1; c < 3; ++c) {
    const auto places = placesInUncut(readPlot3d(bumpDir() / "bump.x").at(0), runs[c].grid);
    double worst = 0.0;
    long long cells = 0;
    for (std::size_t r = 0; r < places.size(); ++r) {
      ASSERT_GE(places[r][0], 0) << "region " << r + 1 << " of " << parts[c] << " not found in the uncut grid";
      const RegionSolution& part = runs[c].solution[r];
      for (int k = 1; k <= part.nk; ++k)
        for (int j = 1; j <= part.nj; ++j)
          for (int i = 1; i <= part.ni; ++i, ++cells) {
            const long long a = part.cell(i, j, k);
            const long long b = whole.cell(places[r][0] + i, places[r][1] + j, places[r][2] + k);
            for (int m = 0; m < 5; ++m) worst = std::max(worst, std::abs(part.cv[m][a] - whole.cv[m][b]) / scale[m]);
          }
    }
    EXPECT_EQ(cells, static_cast<long long>(whole.ni) * whole.nj * whole.nk);
    std::printf("%d regions: largest relative difference from the uncut channel %.3e\n", parts[c], worst);
    EXPECT_LE(worst, 1e-7) << parts[c] << " regions";
  }
}

}  // namespace
}  // namespace vorn::test
