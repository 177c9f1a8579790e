/*
 * Writes the nodes of a one-cell region to a plot file and checks the resulting text. OneCell
 * fills the region with uniform values, dataLines passes it through open, write and close in a
 * temporary directory and cuts the lines into fields, and both tests compare these fields with
 * expected numbers formatted as strings. One test covers tiny values replaced by zero, the other
 * the choice of columns and the source of the viscosity.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CaseBuilder.h"
#include "Format.h"
#include "IndexHelpers.h"
#include "Post.h"
#include "TestUtil.h"

namespace vorn::test {
namespace {

// A region of one cell with two dummy layers, every cell holding the same
// flow values (so that each node shows them) and every node the same
// coordinates.
struct OneCell {
  Region reg = makeRegion(1, 1, 1);
  OneCell(double x, double rho, double u, double p, double c, double visc, int flowModel, int viscSlot) {
    reg.flowModel = flowModel;
    Level& l = levelOf(reg, 1);
    l.tvViscIndex = viscSlot;
    allocateNodes(reg, 1, l.xyz, 3);
    for (std::size_t n = 0; n < l.xyz.size(); n += 3) {
      l.xyz.storage()[n] = x;
      l.xyz.storage()[n + 1] = 1.0;
      l.xyz.storage()[n + 2] = 2.0;
    }
    allocateCells(reg, 1, l.cv, 5);
    allocateCells(reg, 1, l.dv, 6);
    allocateCells(reg, 1, l.tv, 3);
    for (int n = firstCell(reg, 1); n <= lastCell(reg, 1); ++n) {
      l.cv(1, n) = rho;
      l.cv(2, n) = rho * u;
      l.dv(4, n) = 300.0;
      l.dv(5, n) = p;
      l.dv(6, n) = c;
      l.tv(1, n) = 1.0;
      // Set after slot 1, so with viscSlot 1 it replaces the 1.0 above. With slot 3 that 1.0 stays
      // behind and would show up if the wrong slot were read.
      l.tv(viscSlot, n) = visc;
    }
  }
};

// The data lines of the one-cell region, split into their 13-column fields.
std::vector<std::vector<std::string>> dataLines(Region& reg, int viscFlag, int postType) {
  TempDir dir;
  const Global g;
  PlotFile f;
  openPlotFile(g, f, (dir.path / "vol.dat").string());
  writeVolumeNodes(g, f, reg, 1, viscFlag, postType);
  closePlotFile(g, f);
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(readFile(dir.path / "vol.dat"));
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields;
    // A field is one leading column plus 13 of text, so ten fields need 140 characters; a shorter
    // remainder is dropped here and reported by the length check below.
    for (std::size_t n = 0; n + 14 <= line.size(); n += 14) fields.push_back(line.substr(n + 1, 13));
    EXPECT_EQ(line.size() % 14, 0u) << line;
    lines.push_back(fields);
  }
  return lines;
}

std::string e(double v) { return formatE(v, 13, 6, 1); }

// Flow values of magnitude below the single-precision 1e-25 are written as 0,
// coordinates never; the Mach number comes from the unreplaced values.
TEST(VolumeData, TinyFlowValuesAreWrittenAsZero) {
  // Rounding 1e-25 to single precision gives a slightly larger number, so the double 1e-25 lies
  // below the threshold while the widened float equals it.
  const double threshold = static_cast<double>(1.0e-25f);
  struct Case {
    const char* label;
    double x, rho, u, c;
    std::vector<std::string> expected;  // x, density, u, Mach
  };
  // Mach is u / c: 1 / 10 = 0.1, and 1e-30 / 1e-30 = 1 although that u prints as 0. In the first
  // case u is still 1 although its density prints as 0.
  const Case cases[] = {
      {"below", 5.0e-26, 5.0e-26, 1.0, 10.0, {e(5.0e-26), e(0.0), e(1.0), e(0.1)}},
      {"double 1e-25 is below", 1.0, 1.0e-25, 1.0, 10.0, {e(1.0), e(0.0), e(1.0), e(0.1)}},
      {"the threshold itself stays", 1.0, threshold, 1.0, 10.0, {e(1.0), e(threshold), e(1.0), e(0.1)}},
      {"negative tiny gives positive zero", 1.0, -5.0e-26, 1.0, 10.0, {e(1.0), e(0.0), e(1.0), e(0.1)}},
      {"Mach from tiny speeds", 1.0, 1.0, 1.0e-30, 1.0e-30, {e(1.0), e(1.0), e(0.0), e(1.0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    OneCell cell(c.x, c.rho, c.u, 1.0e5, c.c, 0.0, 0, 1);
    const auto lines = dataLines(cell.reg, 0, POST_TYPE_GRID_SOLUTION);
    ASSERT_EQ(lines.size(), 8u);
    for (const auto& f : lines) {
      ASSERT_EQ(f.size(), 10u);
      EXPECT_EQ((std::vector<std::string>{f[0], f[3], f[4], f[9]}), c.expected);
      EXPECT_EQ(f[2], e(2.0));
      EXPECT_EQ(f[7], e(1.0e5));
      EXPECT_EQ(f[8], e(300.0));
    }
  }
}

TEST(VolumeData, ColumnsByOutputTypeAndViscosity) {
  struct Case {
    const char* label;
    int flowModel, viscSlot, viscFlag, postType;
    std::size_t columns;
    std::string last;
  };
  // The last field tells the cases apart: z = 2 for a bare grid, Mach 5 / 10 = 0.5 without a
  // viscosity column, and 0 for the inviscid region, even though its slot 1 holds 1.0.
  const Case cases[] = {
      {"grid only", 1, 1, 1, POST_TYPE_GRID, 3, e(2.0)},
      {"inviscid case", 0, 1, 0, POST_TYPE_GRID_SOLUTION, 10, e(0.5)},
      {"inviscid region of a viscous case", 0, 1, 1, POST_TYPE_GRID_SOLUTION, 11, e(0.0)},
      {"laminar region", 1, 1, 1, POST_TYPE_GRID_SOLUTION, 11, e(1.0)},
      {"effective viscosity slot", 1, 3, 1, POST_TYPE_GRID_SOLUTION, 11, e(4.5e-3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    OneCell cell(1.0, 1.0, 5.0, 1.0e5, 10.0, c.viscSlot == 1 ? 1.0 : 4.5e-3, c.flowModel, c.viscSlot);
    const auto lines = dataLines(cell.reg, c.viscFlag, c.postType);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0].size(), c.columns);
    EXPECT_EQ(lines[0].back(), c.last);
  }
}

}  // namespace
}  // namespace vorn::test
