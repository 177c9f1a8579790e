#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "CaseBuilder.h"
#include "ModError.h"
#include "NodeExchange.h"
#include "Routines.h"
#include "TestUtil.h"

namespace vorn {
namespace {

using Index3 = std::array<int, 3>;

// The grid of the whole block, continued beyond it: node (I, J, K).
std::array<double, 3> blockNode(int i, int j, int k) {
  return {i + 0.1 * std::sin(0.7 * j + 0.3 * k) + 0.02 * i * i, j + 0.1 * std::cos(0.5 * i + 0.4 * k),
          k + 0.05 * std::sin(i + j)};
}

// One block of 4 x 3 x nk cells cut at I = 2 into two regions. Region 2 keeps
// the block's index directions, or (turned) has i' = J, j' = I - 2,
// k' = nk + 1 - K, so that its face 3 meets face 2 of region 1 with the
// in-face indices exchanged (aligned 0) and K reversed. Every node from the
// block grid, dummy nodes as copies of the boundary nodes.
struct TwoRegions {
  bool turned;
  test::CutBlock cb;
  Global g;

  TwoRegions(bool turnedRegion, int nk, int nLevels)
      : turned(turnedRegion),
        cb{{4, 3, nk},
           {test::Piece{{1, 1, 1}, {2, 3, nk}}, turned ? test::Piece{{3, 1, 1}, {4, 3, nk}, {1, 0, 2}, {1, 1, -1}}
                                                       : test::Piece{{3, 1, 1}, {4, 3, nk}}},
           nLevels},
        g(test::cutBlockCase(cb)) {
    for (int r = 1; r <= 2; ++r) {
      Region& reg = regionOf(g, r);
      test::allocateGeometry(reg);
      for (int lev = 1; lev <= nLevels; ++lev) {
        auto node = [&](int i, int j, int k) {
          const Index3 n = cb.blockNode(r, lev, {i, j, k});
          return blockNode(n[0], n[1], n[2]);
        };
        test::setNodes(reg, lev, node, test::DummyNodes::Copies);
      }
    }
  }

  int connection(int r) const { return r == 1 ? 2 : (turned ? 3 : 1); }
};

// Calls fn(D, B, l) for the dummy nodes D = B - l s behind patch p of region r.
void forDummyNodes(const Region& reg, int lev, const Patch& p, const std::function<void(Index3, Index3, int)>& fn) {
  const Box b = patchNodeRange(reg, p, lev);
  const Step s = faceStep(p);
  for (int l = 1; l <= reg.dumcells; ++l)
    for (int k = b.kbeg; k <= b.kend; ++k)
      for (int j = b.jbeg; j <= b.jend; ++j)
        for (int i = b.ibeg; i <= b.iend; ++i) fn({i - l * s.di, j - l * s.dj, k - l * s.dk}, {i, j, k}, l);
}

std::array<double, 3> xyzAt(const Region& reg, int lev, const Index3& n) {
  const double* p = levelOf(reg, lev).xyz.at(linearIndex(n[0], n[1], n[2], nodeStrides(reg, lev)));
  return {p[0], p[1], p[2]};
}

TEST(NodeExchangeTest, ConnectedRegionsSeeThePartnersNodesAndVolumes) {
  struct Variant {
    const char* name;
    bool turned;
    int nk, nLevels;
  };
  const Variant variants[] = {{"one block cut in two", false, 2, 2},
                              {"second region turned", true, 2, 1},
                              {"turned, one-cell source range", true, 1, 1}};
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    TwoRegions c(v.turned, v.nk, v.nLevels);
    std::vector<RealArray> before;
    for (const Region& reg : c.g.regions) before.push_back(levelOf(reg, 1).xyz);

    exchangeDummyNodes(c.g);

    for (int r = 1; r <= 2; ++r) {
      SCOPED_TRACE(r);
      const Region& reg = regionOf(c.g, r);
      const Patch& p = patchOf(levelOf(reg, 1), c.connection(r));
      // Behind the connection: the block's nodes, which are the partner's interior nodes.
      RealArray expected = before[static_cast<std::size_t>(r - 1)];
      forDummyNodes(reg, 1, p, [&](Index3 d, Index3, int) {
        const Index3 n = c.cb.blockNode(r, 1, d);
        EXPECT_EQ(xyzAt(reg, 1, d), blockNode(n[0], n[1], n[2])) << d[0] << "," << d[1] << "," << d[2];
        const auto x = blockNode(n[0], n[1], n[2]);
        double* e = expected.at(linearIndex(d[0], d[1], d[2], nodeStrides(reg, 1)));
        e[0] = x[0];
        e[1] = x[1];
        e[2] = x[2];
      });
      // No other node changed.
      EXPECT_EQ(levelOf(reg, 1).xyz.storage(), expected.storage());

      // Coarse dummy layers copy the fine dummy layer of the same depth.
      for (int lev = 2; lev <= v.nLevels; ++lev) {
        const Patch& cp = patchOf(levelOf(reg, lev), c.connection(r));
        const Box fine = patchNodeRange(reg, patchOf(levelOf(reg, lev - 1), c.connection(r)), lev - 1);
        const Step s = faceStep(cp);
        forDummyNodes(reg, lev, cp, [&](Index3 d, Index3 b, int l) {
          const Index3 f = {s.di ? fine.ibeg - l * s.di : 2 * b[0] - 1, s.dj ? fine.jbeg - l * s.dj : 2 * b[1] - 1,
                            s.dk ? fine.kbeg - l * s.dk : 2 * b[2] - 1};
          EXPECT_EQ(xyzAt(reg, lev, d), xyzAt(reg, lev - 1, f));
        });
      }
    }

    // The dummy cells behind the connection are the partner's cells.
    c.g.nLevels = 1;
    computeMetrics(c.g);
    for (int r = 1; r <= 2; ++r) {
      const Region& reg = regionOf(c.g, r);
      const Region& partner = regionOf(c.g, 3 - r);
      const Patch& p = patchOf(levelOf(reg, 1), c.connection(r));
      const Box b = patchCellRange(reg, p, 1);
      const Step s = faceStep(p);
      int checked = 0;
      for (int l = 1; l <= reg.dumcells; ++l)
        for (int k = b.kbeg; k <= b.kend; ++k)
          for (int j = b.jbeg; j <= b.jend; ++j)
            for (int i = b.ibeg; i <= b.iend; ++i) {
              const Index3 d = {i - l * s.di, j - l * s.dj, k - l * s.dk};
              const Index3 q = c.cb.toLocal(3 - r, 1, c.cb.toBlock(r, 1, d));
              const double mine = levelOf(reg, 1).vol(linearIndex(d[0], d[1], d[2], cellStrides(reg, 1)));
              const double theirs = levelOf(partner, 1).vol(linearIndex(q[0], q[1], q[2], cellStrides(partner, 1)));
              if (v.turned) {
                EXPECT_NEAR(mine, theirs, 1e-14 * theirs);
              } else {
                EXPECT_EQ(mine, theirs);
              }
              ++checked;
            }
      EXPECT_EQ(checked, 2 * static_cast<int>(b.count()));
    }
  }
}

TEST(NodeExchangeTest, PeriodicConnectionsOfARegionWithItself) {
  // Period 3 in I: node I + 3 is node I moved by (3, 0, 0).
  auto periodic = [](int i, int j, int k) {
    const double a = 2.0 * M_PI * i / 3.0;
    return std::array<double, 3>{i + 0.1 * std::sin(a + 0.5 * j), j + 0.1 * std::cos(a) + 0.05 * k,
                                 k + 0.1 * std::sin(a + k)};
  };
  struct Case {
    int type;
    double angle;
  };
  for (const Case& cs : {Case{BC_PERIODIC, 0.0}, Case{BC_ROTPERIODIC, 0.0}, Case{BC_ROTPERIODIC, M_PI}}) {
    SCOPED_TRACE(cs.type);
    SCOPED_TRACE(cs.angle);
    Region reg = test::makeRegion(3, 2, 2);
    test::addFacePatches(reg, {cs.type, cs.type, BC_SLIPW, BC_SLIPW, BC_SYMMETRY, BC_SYMMETRY});
    for (int f = 1; f <= 2; ++f) {
      Patch& p = patchOf(levelOf(reg, 1), f);
      p.srcRegion = 1;
      p.srcPatch = 3 - f;
      p.srcFace = 3 - f;
      p.srcBeg1 = 1;
      p.srcEnd1 = 2;
      p.srcBeg2 = 1;
      p.srcEnd2 = 2;
      p.angle = cs.angle;
    }
    test::allocateGeometry(reg);
    test::setNodes(reg, 1, periodic, test::DummyNodes::Copies);
    Global g = test::makeGlobal({reg});
    exchangeDummyNodes(g);
    const Region& r = regionOf(g, 1);
    for (int f = 1; f <= 2; ++f)
      forDummyNodes(r, 1, patchOf(levelOf(r, 1), f), [&](Index3 d, Index3, int l) {
        std::array<double, 3> want;
        if (cs.type == BC_PERIODIC) {
          want = periodic(d[0], d[1], d[2]);
        } else {
          // The source node at depth l behind the other face: copied at
          // angle 0, with y and z reversed at angle pi.
          const auto q = periodic(f == 1 ? 4 - l : l + 1, d[1], d[2]);
          if (cs.angle == 0.0) {
            EXPECT_EQ(xyzAt(r, 1, d), q);
            want = q;
          } else {
            want = {q[0], -q[1], -q[2]};
          }
        }
        const auto got = xyzAt(r, 1, d);
        for (int n = 0; n < 3; ++n) EXPECT_NEAR(got[static_cast<std::size_t>(n)], want[static_cast<std::size_t>(n)], 1e-14);
      });
  }
}

TEST(NodeExchangeTest, InactiveSourceRegionStops) {
  TwoRegions c(false, 2, 1);
  regionOf(c.g, 2).active = 0;
  EXPECT_EQ(test::stopOf([&] { exchangeDummyNodes(c.g); }),
            (test::Stop{ERR_SOURCE_REGION_INACTIVE, "source region is inactive."}));
}

}  // namespace
}  // namespace vorn
