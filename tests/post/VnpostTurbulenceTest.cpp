// vnpost on a turbulent case: eddy viscosity and wall treatment before the plot.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CaseFiles.h"
#include "Format.h"
#include "TestUtil.h"

namespace vorn::test {
namespace {

// Region 1 laminar, region 2 Spalart-Allmaras with a no-slip face 1; a fixed
// laminar viscosity and nu~ with chi = cv1, so that mu_t = cv1 mu / 2.
// A region of 2 x 2 x 2 unit cells at x0 with a no-slip face 1 and walls elsewhere.
void addWalledBox(CaseGrid& cg, double x0) { addBlock(cg, boxBlock(2, 2, 2, 1.0, x0), {70, 60, 60, 60, 60, 60}); }

const CaseGrid kWalledRegions = [] {
  CaseGrid cg;
  addWalledBox(cg, 0.0);
  addWalledBox(cg, 2.0);
  return cg;
}();
const std::string kRin =
    "# FLOWMODEL\nMODEL 1\n#\n# VISCMODEL\nMODEL 1\n#\n# REFERENCE\nVISCLAM 1.5e-5\n#\n"
    "# TURBULENCE\nREGION 2 2\nTURBMODEL 2\n#\n";
constexpr double kMu = 1.5e-5;
constexpr double kMuT = 0.5 * 7.1 * kMu;

// The viscosity column of node (i, j, k) of a zone of 3 x 3 x 3 nodes.
std::string viscosityAt(const std::vector<std::string>& lines, std::size_t zoneLine, int i, int j, int k) {
  const std::string& line = lines.at(zoneLine + 1 + static_cast<std::size_t>((i - 1) + 3 * (j - 1) + 9 * (k - 1)));
  return line.substr(10 * 14 + 1, 13);
}

TEST(VnpostTurbulence, EddyViscosityAndWallTreatmentOfSpalartAllmarasRegions) {
  TempDir dir;
  writeFile(dir.path / "box.rtp", topologyText(kWalledRegions, 1));
  writeFile(dir.path / "box.rin", kRin);
  writeFile(dir.path / "box.rgra", gridText(kWalledRegions));
  SolutionLayout o;
  o.turbulence = true;
  o.saRegion = {false, true};
  o.nuTilde = 7.1 * kMu / 1.2;
  writeFile(dir.path / "box.rsoa_000000", solutionText(kWalledRegions, uniformState(FlowState{}), o));

  const RunResult r = run(program("vnpost") + " box 2 2 1 0", dir.path);
  ASSERT_EQ(r.status, 0) << r.out;
  std::vector<std::string> lines;
  std::istringstream in(readFile(dir.path / "box_000000.tec"));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u + 2 * 28);
  auto e = [](double v) { return formatE(v, 13, 6, 1); };
  // The laminar region has the laminar viscosity everywhere, wall included.
  EXPECT_EQ(viscosityAt(lines, 2, 1, 2, 2), e(kMu));
  EXPECT_EQ(viscosityAt(lines, 2, 2, 2, 2), e(kMu));
  // Inside the turbulent region mu + mu_t; the dummy cells behind the wall
  // carry the laminar value of their neighbour.
  EXPECT_EQ(viscosityAt(lines, 30, 2, 2, 2), e(kMu + kMuT));
  EXPECT_EQ(viscosityAt(lines, 30, 1, 2, 2), e(kMu + 0.5 * kMuT));
  EXPECT_EQ(viscosityAt(lines, 30, 1, 1, 1), e(kMu + 0.875 * kMuT));
  EXPECT_EQ(viscosityAt(lines, 30, 3, 2, 2), e(kMu + kMuT));
}

TEST(VnpostTurbulence, TurbulenceEquationCountMismatch) {
  TempDir dir;
  CaseGrid regions;
  addWalledBox(regions, 0.0);
  writeFile(dir.path / "box.rtp", topologyText(regions, 1));
  writeFile(dir.path / "box.rin", "# FLOWMODEL\nMODEL 1\n#\n# TURBULENCE\nTURBMODEL 2\n#\n");
  writeFile(dir.path / "box.rgra", gridText(regions));
  SolutionLayout o;
  o.turbulence = true;
  o.saRegion = {true};
  writeFile(dir.path / "box.rsoa_000000", solutionText(regions, uniformState(FlowState{}), o));
  std::string text = readFile(dir.path / "box.rsoa_000000");
  text.replace(text.find(" 1 2 2 2 2 1\n"), 13, " 1 2 2 2 2 2\n");
  writeFile(dir.path / "box.rsoa_000000", text);

  const RunResult r = run(program("vnpost") + " box 2 2 1 0", dir.path);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("\nERROR (proc. 00000) - different number of turbulence equations. "
                       "Region     1 has 2 but it should be 1.\n\n"),
            std::string::npos)
      << r.out;
}

}  // namespace
}  // namespace vorn::test
