// Regions of one block cut into pieces and joined again by connection
// patches: after the refill of the dummy cells every dummy cell that lies
// inside the uncut block holds the uncut block's value there.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>

#include "Boundary.h"
#include "CaseBuilder.h"
#include "ModError.h"
#include "Routines.h"
#include "TestUtil.h"
#include "Turbulence.h"

namespace vorn {
namespace {

using test::CutBlock;
using test::Ijk;
using test::Piece;
using test::Stop;
using test::allocateExchangeBuffers;
using test::allocateFlow;
using test::allocateGeometry;
using test::allocateTurbulence;
using test::boxGrid;
using test::cellIndex;
using test::conservative;
using test::cutAlongI;
using test::cutAlongKTurned;
using test::flowRegion;
using test::forEachCell;
using test::kBare;
using test::makeGlobal;
using test::setUniform;
using test::stopOf;
using test::transferExchangeBuffers;
using test::updateDependent;


// Flow state and gradients of the uncut block at block cell x of level lev.
std::array<double, 5> field(const Ijk& x, int lev) {
  // Each index has its own weight in every variable, so a dummy cell filled from a wrong neighbour
  // shows up, and lev enters the density and the third velocity, so data of the wrong level shows
  // up too. Cell (5,1,1) on level 1 has density 1.0 + 0.05 + 0.003 + 0.0007 + 0.1 = 1.1537,
  // velocity (14, -2, 4) and pressure 100511.
  const double a = x[0], b = x[1], c = x[2];
  return conservative(1.0 + 0.01 * a + 0.003 * b + 0.0007 * c + 0.1 * lev, 10.0 + a - b, 3.0 * c - a, b + 2.0 * c + lev,
                      1e5 + 100.0 * a + 10.0 * b + c);
}
// Component and indices can be read off the digits: component 3 at cell (5,2,7) gives 300 + 5 +
// 0.2 + 0.07 = 305.27. The level does not enter, since gradients are compared on level 1 only.
double gradField(int comp, const Ijk& x) { return 100.0 * comp + x[0] + 0.1 * x[1] + 0.01 * x[2]; }

// Dummy cells hold this state until a refill reaches them. Its density of 0.5 lies below that of
// field() in every block cell, so a dummy cell that was missed cannot pass for a filled one.
const std::array<double, 5> kBackground = conservative(0.5, 1.0, 2.0, 3.0, 5e4);

// Cut blocks on two levels whose regions meet only through their connection
// patches (of type connectType); their outer faces have no patches.
CutBlock connectedOnly(Ijk n, std::vector<Piece> pieces) {
  // The 2 is the number of grid levels. The connection type stays open here because buildCut sets
  // it for each test case.
  CutBlock cb{n, std::move(pieces), 2};
  cb.outerType = 0;
  return cb;
}

// Pieces are given by their first and last block cells, both inclusive, so the cut lies between i
// = 4 and i = 5.
CutBlock cutAlongI() { return connectedOnly({8, 4, 8}, {Piece{{1, 1, 1}, {4, 4, 8}}, Piece{{5, 1, 1}, {8, 4, 8}}}); }

// Second block turned: i = 9 - i2, j = k2, k = j2 + 4 (right-handed).
CutBlock cutAlongKTurned() {
  // The third list names the block direction of each local direction and the fourth its sign.
  // Local cell (1,1,1) of region 2 is therefore block cell (8,1,5). Swapping j and k alone would
  // give a left-handed region; reversing i makes it right-handed again.
  return connectedOnly({8, 4, 8}, {Piece{{1, 1, 1}, {8, 4, 4}}, Piece{{1, 1, 5}, {8, 4, 8}, {0, 2, 1}, {-1, 1, 1}}});
}

CutBlock cutAlongIAndJ() {
  // Regions 1 and 4, and likewise 2 and 3, touch only along an edge. This is the cut in which edge
  // dummy cells lie inside the uncut block and need a source that no face patch provides.
  return connectedOnly({8, 8, 4}, {Piece{{1, 1, 1}, {4, 4, 4}}, Piece{{5, 1, 1}, {8, 4, 4}},
                                   Piece{{1, 5, 1}, {4, 8, 4}}, Piece{{5, 5, 1}, {8, 8, 4}}});
}

// The regions of a cut block on two levels, interiors from the uncut field,
// with their connection patches and edge and corner source lists.
Global buildCut(CutBlock cb, int bcType, double angle = 0.0) {
  // The block is passed by value, so the type is set on a copy and the caller's description stays
  // as it was.
  cb.connectType = bcType;
  Global g = cutBlockCase(cb);
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    allocateGeometry(reg);
    allocateFlow(reg);
    for (int lv = 1; lv <= 2; ++lv) {
      // The background goes into all cells first and the loop below then overwrites the interior
      // only, which leaves the dummy cells recognisably unfilled.
      setUniform(reg, lv, kBackground);
      Level& l = levelOf(reg, lv);
      for (int k = 1; k <= l.kcells; ++k)
        for (int j = 1; j <= l.jcells; ++j)
          for (int i = 1; i <= l.icells; ++i) {
            // The local cell is mapped to block indices before the field is evaluated, so a turned
            // region holds the same physical data as an unturned one would.
            const Ijk x = cb.toBlock(r, lv, {i, j, k});
            const int id = cellIndex(reg, lv, i, j, k);
            const auto q = field(x, lv);
            for (int m = 0; m < 5; ++m) l.cv(m + 1, id) = q[static_cast<std::size_t>(m)];
            for (int c = 1; c <= 12; ++c) l.grad(c, id) = gradField(c, x);
          }
      // The conservative variables were written directly, so the variables derived from them must
      // be brought up to date before a boundary routine reads them.
      updateDependent(reg, lv);
    }
    // Both sides of a connection get the same angle, on all levels. The outer faces have no
    // patches here, so only connections are affected.
    for (Level& l : reg.level)
      for (Patch& p : l.patch) p.angle = angle;
  }
  findSourceRegions(g);
  return g;
}

// The level is passed through curLevel, as boundaryConditions and completeDummyCells take no level
// argument. The regions are handled in separate passes so that the face dummy cells of all regions
// are filled before any region completes its edges and corners.
void refill(Global& g, int lev) {
  for (Region& reg : g.regions) reg.curLevel = lev;
  for (int r = 1; r <= g.nRegions; ++r) boundaryConditions(g, r);
  for (int r = 1; r <= g.nRegions; ++r) completeDummyCells(g, r);
  if (lev == 1)
    for (int r = 1; r <= g.nRegions; ++r) exchangeGradients(g, r);
}

// Both functions describe what a connection should deliver: cells turns the uncut block's state at
// a dummy cell into the expected one, and grad gives the expected gradient component at a block
// cell. Rotating connections need other functions than copying ones.
struct Expected {
  std::function<std::array<double, 5>(const std::array<double, 5>&)> cells;
  std::function<double(int, const Ijk&)> grad;
};

// Compares every dummy cell inside the uncut block with the expected values
// (gradients behind the cut faces);
// returns the numbers of face and of edge or corner dummy cells compared.
std::pair<int, int> compareDummies(const Global& g, const CutBlock& cb, int lev, bool gradients, const Expected& ex,
                                   double tol) {
  int faces = 0, edges = 0;
  for (int r = 1; r <= g.nRegions; ++r) {
    const Region& reg = regionOf(g, r);
    const Level& l = levelOf(reg, lev);
    forEachCell(reg, lev, [&](int i, int j, int k, int id) {
      // Counts the directions in which the cell lies beyond the region: 1 for a face dummy cell, 2
      // for an edge, 3 for a corner. In a region of 4 x 4 x 8 cells, cell (5,0,3) gives 2.
      const int outside = (i < 1 || i > l.icells) + (j < 1 || j > l.jcells) + (k < 1 || k > l.kcells);
      const Ijk x = cb.toBlock(r, lev, {i, j, k});
      // Interior cells are skipped, and so are dummy cells beyond the uncut block, for which no
      // other region holds a value.
      if (outside == 0 || !cb.inside(lev, x)) return;
      (outside == 1 ? faces : edges) += 1;
      const auto q = ex.cells(field(x, lev));
      for (int m = 0; m < 5; ++m) {
        const double e = q[static_cast<std::size_t>(m)];
        // The tolerance is relative for values above 1 in size and absolute below that, so
        // components near zero do not demand an impossible accuracy. With tol = 0 the values must
        // match exactly.
        EXPECT_NEAR(l.cv(m + 1, id), e, tol * std::max(1.0, std::abs(e)))
            << "region " << r << " cell " << i << "," << j << "," << k << " component " << m + 1;
      }
      if (!gradients || outside > 1) return;  // gradients are exchanged behind patches only
      for (int c = 1; c <= 12; ++c) {
        const double e = ex.grad(c, x);
        EXPECT_NEAR(l.grad(c, id), e, tol * std::max(1.0, std::abs(e)))
            << "region " << r << " cell " << i << "," << j << "," << k << " gradient " << c;
      }
    });
  }
  return {faces, edges};
}

const Expected kUnchanged{[](const std::array<double, 5>& q) { return q; }, gradField};

struct CutCase {
  const char* name;
  CutBlock (*block)();
  int bcType;
  // Tells whether the cut leaves edge or corner dummy cells inside the uncut block.
  bool edgeSources;
};

class CutBlockTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutBlockTest, DummyCellsEqualTheUncutBlock) {
  const CutCase& c = GetParam();
  const CutBlock cb = c.block();
  Global g = buildCut(cb, c.bcType);
  for (int lev = 1; lev <= 2; ++lev) {
    refill(g, lev);
    // Zero tolerance: these connections only copy, and a rotation by angle 0 must not change a
    // single bit either.
    const auto [faces, edges] = compareDummies(g, cb, lev, lev == 1, kUnchanged, 0.0);
    EXPECT_GT(faces, 0);
    // Checks the comparison itself. With a single cut plane, a cell outside its region in two
    // directions is also outside the block, such as cell (5,0,k) of region 1 with block index j =
    // 0, so the count must be 0. A positive count is required where four regions meet.
    EXPECT_EQ(edges > 0, c.edgeSources) << "level " << lev;
  }
}

INSTANTIATE_TEST_SUITE_P(Cuts, CutBlockTest,
                         ::testing::Values(CutCase{"AlongI", cutAlongI, BC_CONNECT, false},
                                           CutCase{"AlongIPeriodic", cutAlongI, BC_PERIODIC, false},
                                           CutCase{"AlongIRotatedByZero", cutAlongI, BC_ROTPERIODIC, false},
                                           CutCase{"AlongKTurned", cutAlongKTurned, BC_CONNECT, false},
                                           CutCase{"AlongIAndJ", cutAlongIAndJ, BC_CONNECT, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CutBlock, TurnedCaseHasUnalignedPatchWithBackwardRange) {
  Global g = buildCut(cutAlongKTurned(), BC_CONNECT);
  // The connection is the only patch of region 1, because the outer faces have none.
  const Patch& p = patchOf(levelOf(regionOf(g, 1), 1), 1);
  EXPECT_EQ(p.face, 6);
  EXPECT_EQ(p.srcFace, 3);
  EXPECT_EQ(p.aligned, 0);
  // Since i = 9 - i2, the source index falls from 8 to 1 while the region's own i rises, so the
  // range has to run backwards.
  EXPECT_GT(p.srcBeg2, p.srcEnd2);
}

// Rotation by 90 degrees about x: velocity (u, v, w) -> (u, w, -v) and
// derivatives (d/dx, d/dy, d/dz) -> (d/dx, d/dz, -d/dy).
double rotated90(int comp, const Ijk& x) {
  // Component n after the rotation is sign[n] times component perm[n] before it. The same tables
  // serve the velocities and the derivative directions.
  static constexpr int perm[4] = {0, 2, 1, 3};
  static constexpr double sign[4] = {1.0, 1.0, -1.0, 1.0};
  // Components are numbered with the quantity running fastest: comp - 1 = q + 4 d, where q = 0 to
  // 2 are the velocities, q = 3 is a scalar that does not rotate, and d is the direction of the
  // derivative.
  const int q = (comp - 1) % 4, d = (comp - 1) / 4;
  const int qs = q == 3 ? 3 : perm[q];
  const double sq = q == 3 ? 1.0 : sign[q];
  // For comp = 7, q = 2 and d = 1, so qs = 1, sq = -1 and perm[d] = 2. The result is
  // -gradField(10): the y derivative of the new w is minus the z derivative of the old v.
  return sq * sign[d] * gradField(qs + 4 * perm[d] + 1, x);
}

TEST(CutBlock, RotationalPeriodicQuarterTurnRotatesMomentumAndGradients) {
  const CutBlock cb = cutAlongI();
  // The angle is the same on both sides of the cut, so both regions expect the same rotation and
  // not opposite ones.
  Global g = buildCut(cb, BC_ROTPERIODIC, std::acos(-1.0) / 2.0);
  refill(g, 1);
  const Expected ex{[](const std::array<double, 5>& q) {
                      return std::array<double, 5>{q[0], q[1], q[3], -q[2], q[4]};
                    },
                    rotated90};
  // The cosine of a rounded quarter turn is not exactly zero, hence a small tolerance in place of
  // exact equality.
  const auto [faces, edges] = compareDummies(g, cb, 1, true, ex, 1e-13);
  EXPECT_GT(faces, 0);
}

// ---- Exchange buffers --------------------------------------------------------

// The refill protocol with packing before and unpacking after the transfer,
// each region handled by its own processor.
void refillOnTwoProcessors(Global& g, int lev) {
  // One Global plays both processors: myProc is switched to the owner of a region before each call
  // for it. All regions must have packed before the transfer, and the transfer must be done before
  // any region unpacks.
  for (Region& reg : g.regions) reg.curLevel = lev;
  for (int r = 1; r <= g.nRegions; ++r) {
    g.myProc = regionOf(g, r).proc;
    sendDummyCells(g, r);
  }
  transferExchangeBuffers(g, lev);
  for (int r = 1; r <= g.nRegions; ++r) {
    g.myProc = regionOf(g, r).proc;
    boundaryConditions(g, r);
  }
  for (int r = 1; r <= g.nRegions; ++r) {
    g.myProc = regionOf(g, r).proc;
    completeDummyCells(g, r);
  }
  // Gradients belong to level 1 only, as in refill.
  if (lev != 1) return;
  for (int r = 1; r <= g.nRegions; ++r) {
    g.myProc = regionOf(g, r).proc;
    // The gradients go through a second round of packing and transfer, started only after all
    // regions have completed their dummy cells.
    sendGradients(g, r);
  }
  transferExchangeBuffers(g, lev);
  for (int r = 1; r <= g.nRegions; ++r) {
    g.myProc = regionOf(g, r).proc;
    // Connections within one processor are handled by exchangeGradients, those across processors
    // by receiveGradients, so both calls are needed.
    exchangeGradients(g, r);
    receiveGradients(g, r);
  }
}

struct ProcCase {
  const char* name;
  CutBlock (*block)();
  int bcType;
  double angle;
  int remoteRegion;  // region placed on processor 1
};

class ExchangeBufferTest : public ::testing::TestWithParam<ProcCase> {};

TEST_P(ExchangeBufferTest, TwoProcessorsGiveTheSameDummyCellsAsOne) {
  const ProcCase& c = GetParam();
  // Two identical cases: ref is refilled on one processor and supplies the expected values for g.
  Global ref = buildCut(c.block(), c.bcType, c.angle);
  Global g = buildCut(c.block(), c.bcType, c.angle);
  g.nProcs = 2;
  regionOf(g, c.remoteRegion).proc = 1;
  // Comes after the region has been placed and nProcs set, because the buffers depend on which
  // connections cross processors.
  allocateExchangeBuffers(g);
  for (int lev = 1; lev <= 2; ++lev) {
    refill(ref, lev);
    refillOnTwoProcessors(g, lev);
    for (int r = 1; r <= g.nRegions; ++r) {
      const Level& a = levelOf(regionOf(ref, r), lev);
      const Level& b = levelOf(regionOf(g, r), lev);
      // Compares the whole storage exactly, including dummy cells outside the uncut block, which
      // compareDummies would skip.
      EXPECT_EQ(a.cv.storage(), b.cv.storage()) << "region " << r << " level " << lev;
      if (lev == 1) {
        EXPECT_EQ(a.grad.storage(), b.grad.storage()) << "region " << r;
      }
    }
  }
}

// The angle 0.7 needs no formula for the expected values, since the one-processor run provides
// them. Region 4 of the last case meets regions 2 and 3 by faces and region 1 only along an edge,
// so moving it sends both kinds of data across.
INSTANTIATE_TEST_SUITE_P(Cuts, ExchangeBufferTest,
                         ::testing::Values(ProcCase{"TurnedConnection", cutAlongKTurned, BC_CONNECT, 0.0, 2},
                                           ProcCase{"TurnedRotationalPeriodic", cutAlongKTurned, BC_ROTPERIODIC, 0.7,
                                                    1},
                                           ProcCase{"FourRegionsWithEdgeSources", cutAlongIAndJ, BC_CONNECT, 0.0, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExchangeBuffers, DoNothingWithOneProcessor) {
  Global g = buildCut(cutAlongIAndJ(), BC_CONNECT);
  refill(g, 1);
  // A full copy taken after the refill. No exchange buffers are allocated in this test, so the
  // calls below must return without needing them.
  const Global before = g;
  for (int r = 1; r <= g.nRegions; ++r) {
    sendDummyCells(g, r);
    sendGradients(g, r);
    receiveGradients(g, r);
    receiveEdgeCornerCells(g, r);
    transferBuffers(g, r, 0, 0);
  }
  for (int r = 1; r <= g.nRegions; ++r) {
    EXPECT_EQ(levelOf(regionOf(g, r), 1).cv.storage(), levelOf(regionOf(before, r), 1).cv.storage());
    EXPECT_EQ(levelOf(regionOf(g, r), 1).grad.storage(), levelOf(regionOf(before, r), 1).grad.storage());
  }
}

// ---- Edge and corner cells ------------------------------------------------------

TEST(EdgeCornerCells, RotatedSourceTakesTheQuarterTurnMomentum) {
  Global g = makeGlobal({flowRegion(3, 3, 3, boxGrid(1, 1, 1), kBare), flowRegion(3, 3, 3, boxGrid(1, 1, 1), kBare)});
  for (Region& reg : g.regions) setUniform(reg, 1, kBackground);
  Level& src = levelOf(regionOf(g, 2), 1);
  const int cell = linearIndex(2, 1, 3, cellStrides(regionOf(g, 2), 1));
  const auto q = conservative(1.3, 40.0, -25.0, 60.0, 9e4);
  // Only this one cell of region 2 differs from the background, so the values found in the corner
  // can come from nowhere else.
  for (int m = 0; m < 5; ++m) src.cv(m + 1, cell) = q[static_cast<std::size_t>(m)];

  Region& reg = regionOf(g, 1);
  Level& l = levelOf(reg, 1);
  // Corner 7 (4 cells): first and last cell with the rotated source, one
  // plain, one without a source.
  EdgeSource& es = l.corner[6];
  es.found = 1;
  // One entry for each cell of the 2 x 2 x 2 corner, i running fastest: index 0 is the first cell,
  // 1 its neighbour in i, 2 the neighbour in j and 7 the last cell. Entries left at their default
  // have no source.
  es.src.assign(8, SourceCell{});
  // The members are the rotation flag, the source region, the cell's index in that region and the
  // angle.
  es.src[0] = {1, 2, cell, std::acos(-1.0) / 2.0};
  es.src[1] = {0, 2, cell, 0.0};
  es.src[7] = {1, 2, cell, std::acos(-1.0) / 2.0};
  const Box box = cornerDummyRange(reg, 1, 7);
  const Strides st = cellStrides(reg, 1);
  copyEdgeCornerCells(g, 1);

  // Momentum (52, -32.5, 78) becomes (52, 78, 32.5). Density and energy stay, as a rotation does
  // not change the speed.
  const std::array<double, 5> rotated = {q[0], q[1], q[3], -q[2], q[4]};
  auto at = [&](int i, int j, int k, int m) { return l.cv(m + 1, linearIndex(i, j, k, st)); };
  for (int m = 0; m < 5; ++m) {
    EXPECT_NEAR(at(box.ibeg, box.jbeg, box.kbeg, m), rotated[static_cast<std::size_t>(m)], 1e-9) << m;
    EXPECT_NEAR(at(box.iend, box.jend, box.kend, m), rotated[static_cast<std::size_t>(m)], 1e-9) << m;
    EXPECT_EQ(at(box.iend, box.jbeg, box.kbeg, m), q[static_cast<std::size_t>(m)]) << m;
    // The cell without a source keeps what it held before.
    EXPECT_EQ(at(box.ibeg, box.jend, box.kbeg, m), kBackground[static_cast<std::size_t>(m)]) << m;
  }
  // The second velocity component must be 78 / 1.3 = 60, which shows that the dependent variables
  // are renewed along with the copied cell.
  EXPECT_NEAR(l.dv(2, linearIndex(box.ibeg, box.jbeg, box.kbeg, st)), 60.0, 1e-9);
}

TEST(EdgeCornerCells, SourceOnAnotherProcessorIsLeftToTheExchange) {
  Global g = buildCut(cutAlongIAndJ(), BC_CONNECT);
  regionOf(g, 4).proc = 1;
  // The reference is copied before the call and still holds the unfilled dummy cells.
  Global ref = g;
  copyEdgeCornerCells(g, 1);
  // Region 1's only sources lie in region 4 (edge 7).
  EXPECT_EQ(levelOf(regionOf(g, 1), 1).cv.storage(), levelOf(regionOf(ref, 1), 1).cv.storage());
  // The same call with region 4 back on processor 0 must change region 1. This shows that the
  // equality above came from the processor number and not from an empty source list.
  regionOf(g, 4).proc = 0;
  copyEdgeCornerCells(g, 1);
  EXPECT_NE(levelOf(regionOf(g, 1), 1).cv.storage(), levelOf(regionOf(ref, 1), 1).cv.storage());
}

TEST(EdgeCornerCells, AveragedEdgesOfAUniformFieldStayUniform) {
  Region reg = flowRegion(3, 2, 4, boxGrid(1, 1, 1), kBare);
  const auto q = conservative(1.1, 20.0, -5.0, 7.0, 1.2e5);
  setUniform(reg, 1, q);
  // Edge and corner cells start from something else.
  Level& l = levelOf(reg, 1);
  // Numbers 1 to 12 are edges and 13 to 20 are corners 1 to 8. Only the density is spoiled.
  for (int e = 1; e <= 20; ++e) {
    const Box b = e <= 12 ? edgeDummyRange(reg, 1, e) : cornerDummyRange(reg, 1, e - 12);
    for (int k = b.kbeg; k <= b.kend; ++k)
      for (int j = b.jbeg; j <= b.jend; ++j)
        for (int i = b.ibeg; i <= b.iend; ++i) l.cv(1, linearIndex(i, j, k, cellStrides(reg, 1))) = 9.0;
  }
  // The result is uniform only if no average reads a cell that still holds 9.0, so the cells have
  // to be averaged outwards from the block.
  averageEdgeCells(reg, 1);
  for (long long id = l.cv.lo2(); id <= l.cv.hi2(); ++id)
    for (int m = 0; m < 5; ++m) ASSERT_DOUBLE_EQ(l.cv(m + 1, id), q[static_cast<std::size_t>(m)]) << id;
}

TEST(EdgeCornerCells, AveragesUseTheNeighboursCloserToTheBlock) {
  Region reg = flowRegion(3, 3, 3, boxGrid(1, 1, 1), kBare);
  Level& l = levelOf(reg, 1);
  const Strides st = cellStrides(reg, 1);
  for (long long id = l.cv.lo2(); id <= l.cv.hi2(); ++id) {
    // The density rises by 0.001 from one cell index to the next, so no two cells agree and an
    // average over the wrong neighbours is noticed.
    const auto q = conservative(1.0 + 1e-3 * static_cast<double>(id - l.cv.lo2()), 1.0, 2.0, 3.0, 1e5);
    for (int m = 0; m < 5; ++m) l.cv(m + 1, id) = q[static_cast<std::size_t>(m)];
  }
  auto rho = [&](int i, int j, int k) { return l.cv(1, linearIndex(i, j, k, st)); };
  averageEdgeCells(reg, 1);
  // The right-hand sides are read after the averaging. Both neighbours here are edge cells
  // themselves, so the equality holds only if they were final before this cell was computed.
  EXPECT_DOUBLE_EQ(rho(2, -1, -1), 0.5 * (rho(2, 0, -1) + rho(2, -1, 0)));  // edge 9, second layer
  // Corner cells average the neighbours in i and j but not the one in k. Both are edge cells, so
  // the edges must be done before the corners.
  EXPECT_DOUBLE_EQ(rho(0, 0, 0), 0.5 * (rho(1, 0, 0) + rho(0, 1, 0)));      // corner 1
  EXPECT_DOUBLE_EQ(rho(5, 2, 4), 0.5 * (rho(4, 2, 4) + rho(5, 2, 3)));      // edge 6
  EXPECT_DOUBLE_EQ(rho(4, 5, 5), 0.5 * (rho(3, 5, 5) + rho(4, 4, 5)));      // corner 7
}

// ---- Errors -----------------------------------------------------------------------
// One table for the flow's and the turbulence model's variables: the same
// routines stop the same way for both.

struct ErrorCase {
  const char* name;
  int code;
  // Receives a freshly built two-region case and the variable set, and is expected to stop with
  // the given code.
  std::function<void(Global&, const VariableSet&)> call;
};

struct NamedSet {
  const char* name;
  const VariableSet* set;
};

class ConnectionErrorTest : public ::testing::TestWithParam<std::tuple<ErrorCase, NamedSet>> {};

// Two regions joined by a connection of type bcType, with the turbulence
// model's arrays besides the flow's.
Global twoRegions(int bcType) {
  Global g = buildCut(cutAlongI(), bcType);
  for (int r = 1; r <= g.nRegions; ++r) allocateTurbulence(regionOf(g, r));
  return g;
}

TEST_P(ConnectionErrorTest, StopsWithCodeAndMessage) {
  const auto& [c, named] = GetParam();
  // Each case starts from a plain connection; the wrappers below then change its type, the
  // source's activity or its processor.
  Global g = twoRegions(BC_CONNECT);
  const char* text =
      c.code == ERR_SOURCE_REGION_INACTIVE ? "source region is inactive." : "boundary condition not implemented.";
  EXPECT_EQ(stopOf([&] { c.call(g, *named.set); }), (Stop{c.code, text}));
}

Patch& patch1(Global& g, int r) { return patchOf(levelOf(regionOf(g, r), 1), 1); }
void inactive2(Global& g) { regionOf(g, 2).active = 0; }
// The send list gets one entry per region by hand, on level 1 only. That is enough here because
// the routines are expected to stop with an error.
void remote2(Global& g) {
  regionOf(g, 2).proc = 1;
  g.nProcs = 2;
  levelOf(regionOf(g, 1), 1).sendList.assign(2, RegionExchange{});
}
// The routine of the connection from region 1 to region 2 for the set.
template <auto F>
void callPair(Global& g, const VariableSet& set) {
  F(g, regionOf(g, 1), regionOf(g, 2), patch1(g, 1), patch1(g, 2), set);
}
template <auto F>
void callSend(Global& g, const VariableSet& set) {
  F(g, regionOf(g, 1), regionOf(g, 2), patch1(g, 1), set);
}
// The variable set is ignored, so the flow and turbulence instances of this case make the same
// call.
void connect40(Global& g, const VariableSet&) {
  bcConnect40(g, regionOf(g, 1), regionOf(g, 2), patch1(g, 1), patch1(g, 2));
}
void connect50(Global& g, const VariableSet&) {
  bcConnect50(g, regionOf(g, 1), regionOf(g, 2), patch1(g, 1), patch1(g, 2));
}
// The boundary conditions of region 1 for the set's variables.
void dispatch(Global& g, const VariableSet& set) {
  // The set is recognised by its address, so callers must pass the global object itself and not a
  // copy.
  if (&set == &kTurbulenceVariables)
    turbBoundaryConditions(g, 1);
  else
    boundaryConditions(g, 1);
}
// Region 1's connection turned into type t, then call(g, set).
template <int T, void (*Call)(Global&, const VariableSet&)>
void asType(Global& g, const VariableSet& set) {
  // Changes the type only on region 1's side and only after the case has been built, so the
  // connection data are still those of a plain connection.
  patch1(g, 1).bcType = T;
  Call(g, set);
}
template <void (*Call)(Global&, const VariableSet&)>
void whenInactive(Global& g, const VariableSet& set) {
  // The wrappers nest from the outside in: whenRemote<whenInactive<sendCells>> first moves region
  // 2 to processor 1, then deactivates it, then calls sendCells.
  inactive2(g);
  Call(g, set);
}
template <void (*Call)(Global&, const VariableSet&)>
void whenRemote(Global& g, const VariableSet& set) {
  remote2(g);
  Call(g, set);
}
void exchange(Global& g, const VariableSet& set) { exchangeGradients(g, 1, set); }
void sendCells(Global& g, const VariableSet& set) { sendDummyCells(g, 1, set); }
void sendGrads(Global& g, const VariableSet& set) { sendGradients(g, 1, set); }
void complete(Global& g, const VariableSet& set) {
  if (&set == &kTurbulenceVariables)
    turbCompleteDummyCells(g, 1);
  else
    completeDummyCells(g, 1);
}

// Each of the 26 cases runs with both variable sets, 52 tests in all. The send drivers and the
// completion are wrapped in whenRemote because they exchange nothing while all regions share one
// processor. For types 40 and 50 with an inactive source the expected code is that of the inactive
// region, so this check has to come before the stop for a missing implementation.
INSTANTIATE_TEST_SUITE_P(
    Errors, ConnectionErrorTest,
    ::testing::Combine(
        ::testing::Values(
            ErrorCase{"CopyCellsInactive", ERR_SOURCE_REGION_INACTIVE, whenInactive<callPair<copyConnectionCells>>},
            ErrorCase{"CopyGradientsInactive", ERR_SOURCE_REGION_INACTIVE,
                      whenInactive<callPair<copyConnectionGradients>>},
            ErrorCase{"GradientsInactive", ERR_SOURCE_REGION_INACTIVE, whenInactive<exchange>},
            ErrorCase{"SendCellsInactive", ERR_SOURCE_REGION_INACTIVE, whenInactive<callSend<sendPatchCells>>},
            ErrorCase{"SendGradientsInactive", ERR_SOURCE_REGION_INACTIVE, whenInactive<callSend<sendPatchGradients>>},
            ErrorCase{"SendDriverInactive", ERR_SOURCE_REGION_INACTIVE, whenRemote<whenInactive<sendCells>>},
            ErrorCase{"ReceiveCellsInactive", ERR_SOURCE_REGION_INACTIVE, whenInactive<callPair<receivePatchCells>>},
            ErrorCase{"ReceiveGradientsInactive", ERR_SOURCE_REGION_INACTIVE,
                      whenInactive<callPair<receivePatchGradients>>},
            ErrorCase{"CompletionReceivesFromInactive", ERR_SOURCE_REGION_INACTIVE, whenRemote<whenInactive<complete>>},
            ErrorCase{"DispatchInactive", ERR_SOURCE_REGION_INACTIVE, whenInactive<dispatch>},
            ErrorCase{"DispatchType40Inactive", ERR_SOURCE_REGION_INACTIVE,
                      whenInactive<asType<BC_CONNECT40, dispatch>>},
            ErrorCase{"DispatchType50Inactive", ERR_SOURCE_REGION_INACTIVE,
                      whenInactive<asType<BC_CONNECT50, dispatch>>},
            ErrorCase{"Connect40Inactive", ERR_SOURCE_REGION_INACTIVE, whenInactive<connect40>},
            ErrorCase{"Connect50Inactive", ERR_SOURCE_REGION_INACTIVE, whenInactive<connect50>},
            ErrorCase{"Connect40", ERR_BC_NOT_IMPLEMENTED, connect40},
            ErrorCase{"Connect50", ERR_BC_NOT_IMPLEMENTED, connect50},
            ErrorCase{"SendConnect40", ERR_BC_NOT_IMPLEMENTED, [](Global& g, const VariableSet&) { sendConnect40(g); }},
            ErrorCase{"SendConnect50", ERR_BC_NOT_IMPLEMENTED, [](Global& g, const VariableSet&) { sendConnect50(g); }},
            ErrorCase{"DispatchType40", ERR_BC_NOT_IMPLEMENTED, asType<BC_CONNECT40, dispatch>},
            ErrorCase{"DispatchType50", ERR_BC_NOT_IMPLEMENTED, asType<BC_CONNECT50, dispatch>},
            ErrorCase{"GradientsType40", ERR_BC_NOT_IMPLEMENTED, asType<BC_CONNECT40, exchange>},
            ErrorCase{"GradientsType50", ERR_BC_NOT_IMPLEMENTED, asType<BC_CONNECT50, exchange>},
            ErrorCase{"SendGradientsType40Remote", ERR_BC_NOT_IMPLEMENTED, whenRemote<asType<BC_CONNECT40, sendGrads>>},
            ErrorCase{"SendGradientsType50Remote", ERR_BC_NOT_IMPLEMENTED, whenRemote<asType<BC_CONNECT50, sendGrads>>},
            ErrorCase{"SendType40Remote", ERR_BC_NOT_IMPLEMENTED, whenRemote<asType<BC_CONNECT40, sendCells>>},
            ErrorCase{"SendType50Remote", ERR_BC_NOT_IMPLEMENTED, whenRemote<asType<BC_CONNECT50, sendCells>>}),
        ::testing::Values(NamedSet{"Flow", &kFlowVariables}, NamedSet{"Turbulence", &kTurbulenceVariables})),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name; });

}  // namespace
}  // namespace vorn
