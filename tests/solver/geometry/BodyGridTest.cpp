// The body grids of tests/BodyGridCases.h: every member is a valid grid of
// the quality the multigrid and lift tests rely on (no folded cells, the
// wall cells of the requested height and near-orthogonal, smooth spacing,
// the far field at its distance, the cuts closed), and vnsolv runs on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BodyGridCases.h"
#include "CaseFiles.h"
#include "TestUtil.h"

namespace vorn::test {
namespace {

using bodygrid::Point;

struct Member {
  const char* name;
  BodyGridOptions grid;
  bool runs = true;  // vnsolv starts on it with an inviscid input
};

std::vector<Member> members() {
  std::vector<Member> m = {{"CylinderO", cylinderOGrid()}, {"SectionO", sectionOGrid()}, {"SectionC", sectionCGrid()}};
  BodyGridOptions o = sectionOGrid();
  o.ratio = 1.1;
  o.farfield = 10.0;
  m.push_back({"SectionO_1_1_far10", o});
  o.ratio = 1.3;
  o.farfield = 50.0;
  o.outward = 32;
  m.push_back({"SectionO_1_3_far50", o});
  o = sectionCGrid();
  o.body = BodyShape::Cylinder;
  o.ratio = 1.3;
  m.push_back({"CylinderC", o});
  // The turbulent grid has a no-slip wall, which the inviscid input below
  // does not serve: its geometry is checked here, its start-up with the
  // metric checks, its runs by the turbulent validation.
  m.push_back({"TurbulentSectionC", turbulentSectionCGrid(), false});
  return m;
}

// The finer grids of the turbulent family (449 x 129 and 897 x 257 nodes,
// the wall cells 2e-6 and 1e-6 chords high). Marching their outer layers,
// whose steps are long against the crowded points above the trailing edge,
// once folded cells there. Each takes seconds to build (minutes under the
// sanitizers, where they are left out: their geometry is the same).
[[maybe_unused]] std::vector<Member> familyMembers() {
  std::vector<Member> m;
  for (const int n : {2, 4}) {
    BodyGridOptions o = turbulentSectionCGrid();
    o.around *= n;
    o.wake *= n;
    o.outward *= n;
    o.wallSpacing /= n;
    m.push_back({n == 2 ? "TurbulentSectionC449" : "TurbulentSectionC897", o, false});
  }
  return m;
}

double angleDeg(double ax, double ay, double bx, double by) {
  const double c = (ax * bx + ay * by) / (std::hypot(ax, ay) * std::hypot(bx, by));
  return std::acos(std::clamp(c, -1.0, 1.0)) * 180.0 / std::numbers::pi;
}

TEST(BodyGrid, EveryMemberIsSmoothUnfoldedAndClosed) {
  std::vector<Member> all = members();
#if !defined(__SANITIZE_ADDRESS__)
  for (const Member& m : familyMembers()) all.push_back(m);
#endif
  for (const Member& m : all) {
    SCOPED_TRACE(m.name);
    const BodyGridOptions& o = m.grid;
    const std::vector<Point> p = bodygrid::marchedGrid(o);
    const int ni = o.ni(), nj = o.nj();
    ASSERT_EQ(p.size(), static_cast<std::size_t>((ni + 1) * (nj + 1)));
    auto at = [&](int i, int j) { return p[static_cast<std::size_t>(i + (ni + 1) * j)]; };
    auto dist = [](Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); };

    // Every cell convex with positive area: i, j right-handed about z.
    double worst = 1e300;
    for (int j = 0; j < nj; ++j)
      for (int i = 0; i < ni; ++i) {
        const Point c[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
        for (int n = 0; n < 4; ++n) {
          const Point &a = c[(n + 3) % 4], &b = c[n], &d = c[(n + 1) % 4];
          const double cross = (d.x - b.x) * (a.y - b.y) - (d.y - b.y) * (a.x - b.x);
          worst = std::min(worst, cross / (dist(b, a) * dist(b, d)));
        }
      }
    EXPECT_GT(worst, 0.0);

    // The wall cells are as high as asked (from the ratio or given).
    const double h = o.ratio > 0.0 ? o.farfield * (o.ratio - 1.0) / (std::pow(o.ratio, nj) - 1.0) : o.wallSpacing;
    for (int i = 0; i <= ni; ++i) ASSERT_NEAR(dist(at(i, 0), at(i, 1)), h, 1e-9 * h) << "i " << i;

    // The j-lines leave the body along its normal wherever the wall cells
    // are thinner than wide, but near the rear point, where the lines fan
    // out around the trailing edge or the start of the wake cut.
    const int first = o.topology == BodyTopology::OGrid ? 0 : o.wake, last = first + o.around;
    const double rear = o.body == BodyShape::Naca0012 ? 0.9 : 0.45;
    double skew = 0.0;
    for (int i = first + 1; i <= last - 1; ++i) {
      const Point a = at(i - 1, 0), b = at(i + 1, 0), w = at(i, 0), q = at(i, 1);
      if (w.x > rear || dist(w, q) > std::min(dist(a, w), dist(w, b))) continue;
      skew = std::max(skew, std::abs(90.0 - angleDeg(b.x - a.x, b.y - a.y, q.x - w.x, q.y - w.y)));
    }
    EXPECT_LT(skew, 15.0);

    // Neighbouring cells differ in width along i by less than 70 %, in every
    // layer; the far field lies at its distance from the body line.
    double jump = 1.0;
    for (int j = 0; j <= nj; ++j)
      for (int i = 1; i < ni; ++i) {
        const double l0 = dist(at(i - 1, j), at(i, j)), l1 = dist(at(i, j), at(i + 1, j));
        jump = std::max(jump, std::max(l0 / l1, l1 / l0));
      }
    EXPECT_LT(jump, 1.7);
    double nearest = 1e300, farthest = 0.0;
    for (int i = 0; i <= ni; ++i) {
      double d = 1e300;
      for (int n = 0; n <= ni; ++n) d = std::min(d, dist(at(i, nj), at(n, 0)));
      nearest = std::min(nearest, d);
      farthest = std::max(farthest, d);
    }
    EXPECT_GT(nearest, 0.85 * o.farfield);
    EXPECT_LT(farthest, 1.01 * o.farfield);

    // The cut: the O-grid's first and last j-lines are one; the C-grid's two
    // sides of the wake cut meet point for point, running opposite ways.
    if (o.topology == BodyTopology::OGrid) {
      for (int j = 0; j <= nj; ++j) {
        EXPECT_EQ(at(0, j).x, at(ni, j).x);
        EXPECT_EQ(at(0, j).y, at(ni, j).y);
      }
    } else {
      for (int i = 0; i <= o.wake; ++i) {
        EXPECT_EQ(at(i, 0).x, at(ni - i, 0).x);
        EXPECT_EQ(at(i, 0).y, at(ni - i, 0).y);
      }
    }
  }
}

// The section's wall points lie on the NACA 0012 with the sharp trailing
// edge, which closes at x = 1 and is a little thinner than 12 % of the chord.
TEST(BodyGrid, SectionIsTheNaca0012WithSharpTrailingEdge) {
  EXPECT_NEAR(bodygrid::naca0012(1.0), 0.0, 1e-9);
  double thickest = 0.0;
  for (int n = 0; n <= 1000; ++n) thickest = std::max(thickest, bodygrid::naca0012(n / 1000.0));
  EXPECT_NEAR(2.0 * thickest, 0.119, 5e-4);
  const std::vector<Point> w = bodygrid::wallPoints(sectionOGrid());
  for (const Point& q : w) EXPECT_NEAR(std::abs(q.y), bodygrid::naca0012(q.x), 1e-12);
  EXPECT_EQ(w.front().x, 1.0);
  EXPECT_EQ(w[w.size() / 2].x, 0.0);
}

// vnsolv starts on every member and iterates, on the single grid and in
// V-cycles over three levels, without losing the state.
TEST(BodyGrid, VnsolvRunsOnEveryMember) {
  for (const Member& m : members()) {
    if (!m.runs) continue;
    for (const int cycle : {0, 1}) {
      SCOPED_TRACE(std::string(m.name) + " cycle " + std::to_string(cycle));
      TempDir dir;
      OGridCase c;
      c.flow = {0.5, 2.0};
      c.cycle = cycle;
      std::string input = oGridInput(c);
      setInputKey(input, "MAXITER", "6");
      setInputKey(input, "PRNITER", "2");
      writeBodyGridCase(dir.path, "body", m.grid, c.flow.state(), input, oGridBoundaryInput(c.flow));
      const RunResult r = runProgram("vnsolv", "body 1", dir.path);
      ASSERT_EQ(r.status, 0) << r.out;
      const std::vector<ConvergenceLine> lines = convergenceLines(r.out);
      ASSERT_EQ(lines.size(), 3u) << r.out;
      for (const ConvergenceLine& l : lines) EXPECT_TRUE(std::isfinite(l.logRes)) << r.out;
    }
  }
}

}  // namespace
}  // namespace vorn::test
