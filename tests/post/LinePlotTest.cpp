// The points of vnpost's line plots: grid lines and the cut of a coordinate
// plane with a grid surface.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CaseFiles.h"
#include "Format.h"
#include "TestUtil.h"

namespace vorn::test {
namespace {

namespace fs = std::filesystem;

std::string e(double v) { return formatE(v, 13, 6, 1); }

// The data lines of the one zone of a Tecplot line file, split into fields.
std::vector<std::vector<std::string>> zonePoints(const fs::path& file) {
  std::vector<std::vector<std::string>> points;
  for (const std::string& line : linesOf(readFile(file)))
    if (isDataLine(line)) points.push_back(dataFields(line));
  return points;
}

// Every node of a grid line through a uniform solution shows the state, -Cp
// from the reference values and the viscosity; the line runs along direct
// at index1 and index2 of the other two directions in cyclic order.
TEST(LinePlot, GridLineThroughUniformFlow) {
  const double h = 0.5;
  CaseGrid cg;
  addBlock(cg, boxBlock(4, 3, 2, h), {60, 60, 60, 60, 60, 60});
  const FlowState state{1.1, 40.0, -10.0, 5.0, 9.0e4};
  struct Case {
    int direct, index1, index2;
    int nodes;
    std::array<double, 3> first, step;  // coordinates of the first node and of the step along the line
  };
  const Case cases[] = {
      {1, 2, 3, 5, {0.0, h, 2 * h}, {h, 0.0, 0.0}},
      {2, 3, 4, 4, {3 * h, 0.0, 2 * h}, {0.0, h, 0.0}},
      {3, 5, 1, 3, {4 * h, 0.0, 0.0}, {0.0, 0.0, h}},
  };
  const std::string flow =
      flowColumns(state) + " " + e(2.0 * (1.0e5 - state.p) / (1.2 * 50.0 * 50.0)) + " " + e(2.0e-5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direct);
    TempDir dir;
    writePlotCase(dir.path, "box", cg,
                  "# FLOWMODEL\nMODEL 1\n#\n# VISCMODEL\nMODEL 1\n#\n"
                  "# REFERENCE\nABSVEL 50.0\nPRESS 1.0e5\nDENS 1.2\nVISCLAM 2.0e-5\n#\n",
                  uniformState(state));
    writeFile(dir.path / "plot.ctl", "# LINE\nDIRECT " + std::to_string(c.direct) + "\nINDEX1 " +
                                         std::to_string(c.index1) + "\nINDEX2 " + std::to_string(c.index2) +
                                         "\nCPCOEF 1\n#\n");
    const RunResult r = runProgram("vnpost", "box 2 2 1 0 plot.ctl", dir.path);
    ASSERT_EQ(r.status, 0) << r.out;
    const auto points = zonePoints(dir.path / "box_line01_000000.tec");
    ASSERT_EQ(points.size(), static_cast<std::size_t>(c.nodes));
    for (int n = 0; n < c.nodes; ++n) {
      std::string line;
      for (int d = 0; d < 3; ++d) line += " " + e(c.first[d] + n * c.step[d]);
      std::string written;
      for (const std::string& f : points[static_cast<std::size_t>(n)]) written += " " + f;
      EXPECT_EQ(written, line + flow) << "node " << n + 1;
    }
  }
}

// The plane x = c cuts the grid surface k = 2 of a sheared, unevenly
// stretched block along the lines of constant j, walking i: each point lies
// on the plane, its y and z are those of the straight grid line there, and
// its density, linear in the cell index i, is interpolated between the two
// nodes of the edge. A line that ends before the plane gives no point.
TEST(LinePlot, CoordinateLineCutsAPlane) {
  const double h = 0.1;
  const int ni = 4, nj = 3, nk = 2;
  // Node (i, j, k), 0-based: x = i h (1 + 0.1 j), y = j h + 0.3 x, z = k h + 0.2 x.
  CaseGrid cg;
  addBlock(cg,
           makeBlock(ni, nj, nk,
                     [h](int i, int j, int k) -> std::array<double, 3> {
                       const double x = i * h * (1.0 + 0.1 * j);
                       return {x, j * h + 0.3 * x, k * h + 0.2 * x};
                     }),
           {60, 60, 60, 60, 60, 60});
  const CellState state = [](int, int i, int, int) { return FlowState{1.0 + 0.01 * i, 30.0, 0.0, 0.0, 1.0e5}.cv(); };
  struct Case {
    double c;
    int firstLine;  // 0-based j of the first line that reaches the plane
  };
  const Case cases[] = {{0.15, 0}, {0.0, 0}, {0.2, 0}, {0.42, 1}, {0.5, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c);
    TempDir dir;
    writePlotCase(dir.path, "box", cg, "", state);
    writeFile(dir.path / "plot.ctl",
              "# COORDLINE\nCOORD 1\nCOORDVAL " + number(c.c) + "\nDIRECT 2\nSURFACE 3\nINDEX 2\nCPCOEF 0\n#\n");
    const RunResult r = runProgram("vnpost", "box 2 2 1 0 plot.ctl", dir.path);
    ASSERT_EQ(r.status, 0) << r.out;
    const auto points = zonePoints(dir.path / "box_coord01_000000.tec");
    ASSERT_EQ(points.size(), static_cast<std::size_t>(nj + 1 - c.firstLine));
    for (int j = c.firstLine; j <= nj; ++j) {
      const std::vector<std::string>& p = points[static_cast<std::size_t>(j - c.firstLine)];
      // Node i (1-based) holds the density of the cell index i - 1/2.
      const double nodeIndex = 1.0 + c.c / (h * (1.0 + 0.1 * j));
      EXPECT_EQ(
          (std::vector<std::string>{p[0], p[1], p[2], p[3]}),
          (std::vector<std::string>{e(c.c), e(j * h + 0.3 * c.c), e(h + 0.2 * c.c), e(1.0 + 0.01 * (nodeIndex - 0.5))}))
          << "line j = " << j;
    }
  }
}

}  // namespace
}  // namespace vorn::test
