/*
 * Checks the wall-coordinate file of a two-region case, record by record, against face centres
 * worked out straight from the grid spacing. The case is built anew in its own directory for each
 * choice of no-slip faces. The writer then runs for region 1 and region 2 in turn on the same
 * Global, and the finished file is read back. That call order matters, since the checks expect
 * region 1's records before region 2's.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "CaseBuilder.h"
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
  std::vector<Region> regions;
  for (int r = 1; r <= 2; ++r) {
    const std::array<int, 3> n = r == 1 ? kCells : std::array<int, 3>{1, 1, 1};
    Region reg = test::makeRegion(n[0], n[1], n[2]);
    std::array<int, 6> types;
    types.fill(BC_SLIPW);
    // Face numbers start at 1, the array at 0.
    if (r == 1)
      for (int w : noslipFaces) types[static_cast<std::size_t>(w - 1)] = BC_NOSLIP;
    test::addFacePatches(reg, types);
    test::allocateNodes(reg, 1, levelOf(reg, 1).xyz, 3);
    test::setNodes(reg, 1, test::boxGrid(kSpacing[0], kSpacing[1], kSpacing[2]), test::DummyNodes::Continued);
    regions.push_back(std::move(reg));
  }
  Global g = test::makeGlobal(std::move(regions));
  g.casename = "w";
  // The test later reads w.rwall from this directory.
  g.outputDir = dir.string() + "/";
  return g;
}

// The centres of the faces of one block face, k outermost, i innermost.
std::vector<std::array<double, 3>> faceCentres(int face) {
  // Faces 1 to 6 pair up by axis, the even one at the high end. Face 4 gives normal 1 and high, so
  // its plane lies at y = 2 * 2.0 = 4 and its first centre is (0.5, 4, 1.5).
  const int normal = (face - 1) / 2;
  const bool high = face % 2 == 0;
  std::vector<std::array<double, 3>> centres;
  for (int k = 1; k <= kCells[2]; ++k)
    for (int j = 1; j <= kCells[1]; ++j)
      for (int i = 1; i <= kCells[0]; ++i) {
        const int idx[3] = {i, j, k};
        // Keeps the one cell layer touching the face, so each boundary face counts once: 3 * 2 = 6
        // centres for face 4.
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
    // The region count, region 1's centre count, one record per centre, then region 2's zero
    // count. Faces 6, 1 and 4 give 6 + 4 + 6 = 16 centres and 19 records; an empty list leaves 3.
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
