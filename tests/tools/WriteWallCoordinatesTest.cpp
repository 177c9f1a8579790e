#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "../solver/MultiblockCase.h"
#include "CaseFiles.h"
#include "IndexHelpers.h"
#include "PrepTools.h"
#include "TestUtil.h"

namespace vorn {
namespace {

using test::stopOf;

constexpr std::array<int, 3> kCells = {3, 2, 2};
constexpr std::array<double, 3> kSpacing = {1.0, 2.0, 3.0};  // Cartesian grid: node n at (n - 1) * spacing

// Region 1 has a no-slip patch over the whole of each given face and slip walls
// elsewhere; region 2 (one cell) only slip walls.
Global wallCase(const std::filesystem::path& dir, const std::vector<int>& noslipFaces) {
  Global g;
  g.casename = "w";
  g.outputDir = dir.string() + "/";
  g.nRegions = 2;
  g.regions.resize(2);
  for (int r = 1; r <= 2; ++r) {
    Region& reg = regionOf(g, r);
    reg.dumcells = 2;
    reg.nPatches = 6;
    reg.level.resize(1);
    Level& l = levelOf(reg, 1);
    const std::array<int, 3> n = r == 1 ? kCells : std::array<int, 3>{1, 1, 1};
    l.icells = n[0];
    l.jcells = n[1];
    l.kcells = n[2];
    for (int f = 1; f <= 6; ++f) {
      Patch p;
      p.face = f;
      const int normal = (f - 1) / 2;
      p.beg1 = p.beg2 = 1;
      p.end1 = n[(normal + 1) % 3];
      p.end2 = n[(normal + 2) % 3];
      p.bcType = BC_SLIPW;
      for (int w : noslipFaces)
        if (r == 1 && w == f) p.bcType = BC_NOSLIP;
      l.patch.push_back(p);
    }
    const Box all = nodeRangeWithDummies(reg, 1);
    const Strides s = nodeStrides(reg, 1);
    l.xyz.allocate(1, 3, linearIndex(all.ibeg, all.jbeg, all.kbeg, s), linearIndex(all.iend, all.jend, all.kend, s));
    for (int k = all.kbeg; k <= all.kend; ++k)
      for (int j = all.jbeg; j <= all.jend; ++j)
        for (int i = all.ibeg; i <= all.iend; ++i) {
          const int idx[3] = {i, j, k};
          for (int d = 0; d < 3; ++d) l.xyz(d + 1, linearIndex(i, j, k, s)) = (idx[d] - 1) * kSpacing[d];
        }
  }
  return g;
}

// The centres of the faces of one block face, k outermost, i innermost.
std::vector<std::array<double, 3>> faceCentres(int face) {
  const int normal = (face - 1) / 2;
  const bool high = face % 2 == 0;
  std::vector<std::array<double, 3>> centres;
  for (int k = 1; k <= kCells[2]; ++k)
    for (int j = 1; j <= kCells[1]; ++j)
      for (int i = 1; i <= kCells[0]; ++i) {
        const int idx[3] = {i, j, k};
        if (idx[normal] != (high ? kCells[normal] : 1)) continue;
        std::array<double, 3> c{};
        for (int d = 0; d < 3; ++d)
          c[d] = d == normal ? (high ? kCells[d] : 0) * kSpacing[d] : (idx[d] - 0.5) * kSpacing[d];
        centres.push_back(c);
      }
  return centres;
}

TEST(WriteWallCoordinates, CentresOfTheNoSlipFacesInPatchOrder) {
  const std::vector<std::vector<int>> cases = {{1}, {2}, {3}, {4}, {5}, {6}, {6, 1, 4}, {}};
  for (const auto& faces : cases) {
    SCOPED_TRACE(testing::PrintToString(faces));
    test::TempDir dir;
    Global g = wallCase(dir.path, faces);
    auto [code, text] = stopOf([&] {
      for (int r = 1; r <= g.nRegions; ++r) writeWallCoordinates(g, r);
    });
    ASSERT_EQ(code, 0) << text;

    // patches in face order, whatever order the list names them
    std::vector<std::array<double, 3>> expected;
    for (int f = 1; f <= 6; ++f)
      for (int w : faces)
        if (w == f)
          for (const auto& c : faceCentres(f)) expected.push_back(c);

    const std::vector<std::string> rec = test::binaryRecords(dir.path / "w.rwall");
    ASSERT_EQ(rec.size(), 2 + expected.size() + 1);
    EXPECT_EQ(test::decode<std::int32_t>(rec[0]), std::vector<double>{2});
    EXPECT_EQ(test::decode<std::int32_t>(rec[1]), std::vector<double>{static_cast<double>(expected.size())});
    for (std::size_t n = 0; n < expected.size(); ++n)
      EXPECT_EQ(test::decode<double>(rec[2 + n]), std::vector<double>(expected[n].begin(), expected[n].end()))
          << "face centre " << n;
    EXPECT_EQ(test::decode<std::int32_t>(rec.back()), std::vector<double>{0});
  }
}

}  // namespace
}  // namespace vorn
