// The turbulent flat-plate case as the tests write it: its grid meets the
// wall-spacing criterion, vnprep prepares it with its wall coordinates, and
// a laminar run of the same case goes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "CaseFiles.h"
#include "TestUtil.h"

namespace vorn::test {
namespace {

// The first cell at x = 0.97 is at most one wall unit high for the skin
// friction 0.00271 there, on both grids.
TEST(TurbulentPlateGrid, FirstCellBelowOneWallUnitAtTheStation) {
  const struct {
    int refine, ni, nj;
  } grids[] = {{1, 68, 48}, {2, 136, 96}};
  for (const auto& c : grids) {
    const GridBlock b = flatPlateBlock(turbulentPlateGrid(c.refine));
    EXPECT_EQ(b.ni, c.ni);
    EXPECT_EQ(b.nj, c.nj);
    EXPECT_EQ(b.nk, 2);
    int i = 0;
    while (b.c[0][static_cast<std::size_t>(b.at(i + 1, 0, 0))] < 0.97) ++i;
    const double h = b.c[1][static_cast<std::size_t>(b.at(i, 1, 0))];
    const double yPlus = h * std::sqrt(0.00271 / 2.0) * TURB_PLATE_REYNOLDS;
    EXPECT_LE(yPlus, 1.0) << "refinement " << c.refine;
    EXPECT_NEAR(b.c[0].front(), -1.0 / 3.0, 1e-12);
    EXPECT_NEAR(b.c[0][static_cast<std::size_t>(b.at(b.ni, 0, 0))], 2.0, 1e-12);
    EXPECT_NEAR(b.c[1][static_cast<std::size_t>(b.at(0, b.nj, 0))], 1.0, 1e-12);
  }
}

TEST(TurbulentPlateCase, VnprepWritesTurbulenceRecordAndThePlateAsWall) {
  TempDir dir;
  writeTurbulentPlateCase(dir.path, "plate");
  const auto rec = textRecords(dir.path / "plate.rsoa_000000");
  ASSERT_EQ(rec.size(), 4u);
  EXPECT_EQ(rec[0].size(), 3u);
  EXPECT_EQ(rec[1], (std::vector<double>{1, 68, 48, 2, 2, 1}));
  const double nuTilde = 5.0 * kTurbPlateViscosity / kTurbPlateStream.rho;
  ASSERT_EQ(rec[3].size(), 72u * 52u * 6u);
  EXPECT_NEAR(rec[3].front(), nuTilde, 1e-12 * nuTilde);

  // One wall point per face of the plate: 52 x 2, all on the plate.
  const std::vector<std::string> wall = binaryRecords(dir.path / "plate.rwall");
  ASSERT_EQ(wall.size(), 2u + 104u);
  EXPECT_EQ(decode<std::int32_t>(wall[0]), std::vector<double>{1});
  EXPECT_EQ(decode<std::int32_t>(wall[1]), std::vector<double>{104});
  for (std::size_t n = 2; n < wall.size(); ++n) {
    const std::vector<double> p = decode<double>(wall[n]);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_GT(p[0], 0.0);
    EXPECT_LT(p[0], 2.0);
    EXPECT_EQ(p[1], 0.0);
  }
}

TEST(TurbulentPlateCase, LaminarRunOfTheCaseGoes) {
  TempDir dir;
  TurbulentPlateSettings s;
  s.turbModel = 1;
  s.maxIter = 40;
  s.prnIter = 10;
  writeTurbulentPlateCase(dir.path, "plate", s);
  EXPECT_FALSE(std::filesystem::exists(dir.path / "plate.rwall"));
  const RunResult r = vnsolv(dir.path, "plate");
  ASSERT_EQ(r.status, 0) << r.out;
  const std::vector<ConvergenceLine> lines = convergenceLines(r.out);
  ASSERT_EQ(lines.size(), 4u) << r.out;
  EXPECT_EQ(lines.back().iter, 40);
  EXPECT_TRUE(std::isfinite(lines.back().logRes));
  EXPECT_LT(lines.back().logRes, 0.0);
}

}  // namespace
}  // namespace vorn::test
