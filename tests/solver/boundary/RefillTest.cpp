// The order of the dummy-cell refill: which step has the last word where
// several reach the same cell, and which patch types a coarse level refills.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Boundary.h"
#include "CaseBuilder.h"
#include "GasModel.h"

namespace vorn {
namespace {

using test::DummyNodes;
using test::FlowCase;
using test::addPatch;
using test::boxGrid;
using test::conservative;
using test::distinctState;
using test::facePatch;
using test::firstCell;
using test::flowRegion;
using test::kBare;
using test::lastCell;
using test::makeGlobal;
using test::makePatch;
using test::setBcValues;
using test::setState;
using test::setUniform;


using State = std::array<double, 5>;

void setVaryingField(Region& reg, int lev) { setState(reg, lev, distinctState); }

State stateAt(const Level& l, const Strides& st, int i, int j, int k) {
  State q;
  for (int m = 0; m < 5; ++m) q[static_cast<std::size_t>(m)] = l.cv(m + 1, linearIndex(i, j, k, st));
  return q;
}

State wallMirror(const State& m) { return {m[0], -m[1], -m[2], -m[3], m[4]}; }

constexpr int NI = 4, NJ = 3, NK = 5;

TEST(Refill, NoSlipStripWinsOverSymmetryStrip) {
  Global g = makeGlobal({flowRegion(NI, NJ, NK, boxGrid(1, 1, 1), kBare)});
  Region& reg = regionOf(g, 1);
  setVaryingField(reg, 1);
  addPatch(reg, 1, makePatch(BC_NOSLIP, 1, 1, NJ, 1, NK));
  // The symmetry patch is added last, so a refill that simply let the later patch win would leave
  // symmetry values in edge 1.
  addPatch(reg, 1, makePatch(BC_SYMMETRY, 3, 1, NK, 1, NI));
  const Level before = levelOf(reg, 1);
  // boundaryConditions is not called first, so the face dummy cells still hold their starting
  // values. The no-slip strip mirrors from them, which is why the snapshot can supply the expected
  // values.
  completeDummyCells(g, 1);

  const Level& l = levelOf(reg, 1);
  const Strides st = cellStrides(reg, 1);
  // Edge 1 (i-min / j-min): reached by both patches' strips.
  for (int k = 1; k <= NK; ++k)
    for (int j = -1; j <= 0; ++j)
      for (int i = -1; i <= 0; ++i) {
        // The no-slip patch lies on i-min, so the mirror is taken in i: i = 0 reads cell 1 and i =
        // -1 reads cell 2. The symmetry strip would mirror in j instead.
        const State e = wallMirror(stateAt(before, st, 1 - i, j, k));
        const State now = stateAt(l, st, i, j, k);
        for (int m = 0; m < 5; ++m) EXPECT_EQ(now[static_cast<std::size_t>(m)], e[static_cast<std::size_t>(m)]);
      }
}

TEST(Refill, EdgeCellWithASourceEndsWithTheSourceValue) {
  Global g =
      makeGlobal({flowRegion(NI, NJ, NK, boxGrid(1, 1, 1), kBare), flowRegion(NI, NJ, NK, boxGrid(1, 1, 1), kBare)});
  setVaryingField(regionOf(g, 1), 1);
  setUniform(regionOf(g, 2), 1, conservative(2.0, -30.0, 40.0, 50.0, 2e5));
  Region& reg = regionOf(g, 1);
  addPatch(reg, 1, makePatch(BC_NOSLIP, 3, 1, NK, 1, NI));
  const Strides st2 = cellStrides(regionOf(g, 2), 1);
  // Edge 1 (i-min / j-min, 2 x 2 x NK cells): sources except for k = 1.
  EdgeSource& es = levelOf(reg, 1).edge[0];
  es.found = 1;
  // Four entries for each k, with k running slowest. The first four, for k = 1, keep the default
  // SourceCell and stand for cells without a source.
  es.src.assign(4 * NK, SourceCell{});
  // t / 4 + 1 gives k: entries 4 to 7 belong to k = 2 and the last four, 16 to 19, to k = 5. The
  // index needs the strides of region 2, where the source cell (2, 2, k) lies.
  for (std::size_t t = 4; t < es.src.size(); ++t)
    es.src[t] = {0, 2, linearIndex(2, 2, static_cast<int>(t / 4) + 1, st2), 0.0};
  const Level before = levelOf(reg, 1);
  completeDummyCells(g, 1);

  const Level& l = levelOf(reg, 1);
  const Level& src = levelOf(regionOf(g, 2), 1);
  const Strides st = cellStrides(reg, 1);
  for (int k = 1; k <= NK; ++k)
    for (int j = -1; j <= 0; ++j)
      for (int i = -1; i <= 0; ++i) {
        // The no-slip patch on j-min reaches the whole edge by mirroring in j. Where a source
        // exists its value must replace that; at k = 1 the mirrored value has to remain.
        const State e = k == 1 ? wallMirror(stateAt(before, st, i, 1 - j, k)) : stateAt(src, st2, 2, 2, k);
        const State now = stateAt(l, st, i, j, k);
        for (int m = 0; m < 5; ++m) EXPECT_EQ(now[static_cast<std::size_t>(m)], e[static_cast<std::size_t>(m)]) << k;
      }
}

TEST(Refill, RegionWithoutPatchesStillAveragesItsEdges) {
  Global g = makeGlobal({flowRegion(NI, NJ, NK, boxGrid(1, 1, 1), kBare)});
  Region& reg = regionOf(g, 1);
  setVaryingField(reg, 1);
  const Level before = levelOf(reg, 1);
  boundaryConditions(g, 1);
  EXPECT_EQ(levelOf(reg, 1).cv.storage(), before.cv.storage());
  completeDummyCells(g, 1);
  const Level& l = levelOf(reg, 1);
  const Strides st = cellStrides(reg, 1);
  // The edge cell beside the j-min and k-min faces takes the mean of its two neighbours in the
  // face layers, (2, 1, 0) and (2, 0, 1).
  EXPECT_EQ(l.cv(1, linearIndex(2, 0, 0, st)),
            0.5 * (before.cv(1, linearIndex(2, 1, 0, st)) + before.cv(1, linearIndex(2, 0, 1, st))));
  EXPECT_EQ(l.cv(1, linearIndex(0, 2, 2, st)), before.cv(1, linearIndex(0, 2, 2, st)));  // face dummy
}

TEST(Refill, CoarseLevelRefillsOnlyWallSymmetryConnectionAndSingularPatches) {
  Global g = makeGlobal(
      {flowRegion(8, 8, 8, boxGrid(1, 1, 1), {.nLevels = 2, .bcType = 0, .dummies = DummyNodes::Copies})}, 2);
  Region& reg = regionOf(g, 1);
  // In the order of faces 1 to 6. Of these types, symmetry on face 6 (k-max) is the one the coarse
  // level is expected to refill.
  const int types[6] = {BC_INFLOW, BC_OUTFLOW, BC_SLIPW, BC_FARF, BC_INJECT, BC_SYMMETRY};
  for (int face = 1; face <= 6; ++face)
    for (int lv = 1; lv <= 2; ++lv) {
      Patch p = facePatch(levelOf(reg, lv), face, types[face - 1]);
      setBcValues(p, {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}, 1);
      addPatch(reg, lv, p);
    }
  setVaryingField(reg, 2);
  reg.curLevel = 2;
  const Level before = levelOf(reg, 2);
  boundaryConditions(g, 1);
  completeDummyCells(g, 1);

  const Level& l = levelOf(reg, 2);
  const Box all = cellRangeWithDummies(reg, 2);
  const Strides st = cellStrides(reg, 2);
  for (int k = all.kbeg; k <= all.kend; ++k)
    for (int j = all.jbeg; j <= all.jend; ++j)
      for (int i = all.ibeg; i <= all.iend; ++i) {
        // Edges and corners count as well: a cell such as (0, 0, 2) must keep its value, so the
        // edge averaging seen on the finest level is not expected here.
        const bool dummy = i < 1 || i > 4 || j < 1 || j > 4 || k < 1 || k > 4;
        if (!dummy) continue;
        const int id = linearIndex(i, j, k, st);
        if (k > 4)  // behind the symmetry patch: its layers and its strips
          EXPECT_NE(l.cv(3, id), before.cv(3, id)) << i << "," << j << "," << k;
        else
          EXPECT_EQ(l.cv(3, id), before.cv(3, id)) << i << "," << j << "," << k;
      }
}

// The refill computes the dependent variables of the cells it sets in
// batches, after the last write: afterwards every cell's dependent and
// laminar transport variables are exactly those of its state, on the finest
// level (where the edges are set by several steps) and on a coarse one.
TEST(Refill, DependentVariablesMatchTheFinalStateOfEveryCell) {
  const FlowCase viscous{.nLevels = 2, .bcType = 0, .flowModel = 1, .dummies = DummyNodes::Copies};
  Global g = makeGlobal({flowRegion(8, 6, 4, boxGrid(1, 1, 1), viscous)}, 2);
  Region& reg = regionOf(g, 1);
  reg.viscModel = 0;  // Sutherland: the transport variables follow the temperature
  reg.refTemp = 288.15;
  reg.suthCoef = 110.4;
  const int types[6] = {BC_NOSLIP, BC_NOSLIP, BC_SYMMETRY, BC_SLIPW, BC_FARF, BC_SYMMETRY};
  for (int lv = 1; lv <= 2; ++lv) {
    levelOf(reg, lv).prlam = 0.72;
    for (int face = 1; face <= 6; ++face) {
      Patch p = facePatch(levelOf(reg, lv), face, types[face - 1]);
      // Face 1 isothermal at 250 K, face 2 adiabatic; the farfield at Mach 0.5.
      if (face == 5)
        setBcValues(p, {0.5, 0.0, 0.0, 1.0e5, 288.0});
      else
        setBcValues(p, {250.0}, face == 1 ? 0 : 1);
      addPatch(reg, lv, p);
    }
  }
  for (int lv : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "level " << lv);
    setVaryingField(reg, lv);
    reg.curLevel = lv;
    g.curLevel = lv;
    const int first = firstCell(reg, lv), last = lastCell(reg, lv);
    // Fits the dependent variables to the new state in the interior too. The comparison below
    // spans the whole array, and the refill is there to set dummy cells.
    dependentVariables(reg, first, last, 1, 1);
    boundaryConditions(g, 1);
    completeDummyCells(g, 1);
    Level& l = levelOf(reg, lv);
    // A copy is needed because the next call recomputes the variables in place. A cell whose state
    // was written after its dependent variables were computed would show up as a difference.
    const Level refilled = l;
    dependentVariables(reg, first, last, 0, 1);
    EXPECT_EQ(refilled.dv.storage(), l.dv.storage());
    if (lv == 1) {
      EXPECT_EQ(refilled.tv.storage(), l.tv.storage());
    }
  }
}

// On the finest level the refill sets the state, dependent and transport
// variables of every dummy cell from the interior alone: dummy cells left as
// NaN before it end exactly as after a refill of consistent values. The
// multistage step relies on it and updates only the interior there.
struct PatchSet {
  const char* name;
  int types[6];
};

class RefillFromInterior : public ::testing::TestWithParam<PatchSet> {};

TEST_P(RefillFromInterior, DummyValuesBeforeTheRefillDoNotMatter) {
  const FlowCase viscous{.bcType = 0, .flowModel = 1, .dummies = DummyNodes::Copies};
  Global g = makeGlobal({flowRegion(6, 5, 4, boxGrid(1, 1, 1), viscous)});
  Region& reg = regionOf(g, 1);
  Level& l = levelOf(reg, 1);
  l.prlam = 0.72;
  for (int face = 1; face <= 6; ++face) {
    const int type = GetParam().types[face - 1];
    Patch p = facePatch(l, face, type);
    // Types without a branch of their own take the last one, where face % 2 is the switch. With
    // no-slip on faces 1 and 2, the first is adiabatic and the second isothermal at 250 K.
    if (type == BC_FARF) setBcValues(p, {0.5, 0.0, 0.0, 1.0e5, 288.0});
    else if (type == BC_INFLOW) setBcValues(p, {1.1e5, 300.0, 0.0, 0.0, 1.2, 100.0, 1.0e5});
    else if (type == BC_OUTFLOW) setBcValues(p, {9.0e4});
    else if (type == BC_INJECT) setBcValues(p, {5.0, 300.0, 0.0, 0.0, 0.0});
    else setBcValues(p, {250.0}, face % 2);
    p.maxChange = 1e3;
    addPatch(reg, 1, p);
  }
  setVaryingField(reg, 1);
  const int first = firstCell(reg, 1), last = lastCell(reg, 1);
  dependentVariables(reg, first, last, 1, 1);
  const Level start = l;

  // Faces come first, because completeDummyCells builds edge cells from the face layers, as the
  // averaging test above shows.
  auto refill = [&] {
    boundaryConditions(g, 1);
    completeDummyCells(g, 1);
  };
  refill();
  const Level consistent = l;

  // Assigns into the level the region holds, so l stays a valid reference and both runs begin with
  // the same interior values and patches.
  l = start;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Box all = cellRangeWithDummies(reg, 1), in = cellRange(reg, 1);
  const Strides st = cellStrides(reg, 1);
  for (int k = all.kbeg; k <= all.kend; ++k)
    for (int j = all.jbeg; j <= all.jend; ++j)
      for (int i = all.ibeg; i <= all.iend; ++i) {
        if (i >= in.ibeg && i <= in.iend && j >= in.jbeg && j <= in.jend && k >= in.kbeg && k <= in.kend) continue;
        const int c = linearIndex(i, j, k, st);
        // NaN spreads through arithmetic, so an old dummy value that enters a result shows up in
        // it. The three arrays need not have the same number of components, hence the bounds from
        // lo1 and hi1.
        for (RealArray* a : {&l.cv, &l.dv, &l.tv})
          for (long long m = a->lo1(); m <= a->hi1(); ++m) (*a)(m, c) = nan;
      }
  refill();
  // NaN compares unequal even to itself, so a dummy cell the refill skipped fails the comparisons
  // below. This check makes sure the reference run itself holds finite states.
  for (const double v : consistent.cv.storage()) ASSERT_TRUE(std::isfinite(v));
  EXPECT_EQ(l.cv.storage(), consistent.cv.storage());
  EXPECT_EQ(l.dv.storage(), consistent.dv.storage());
  EXPECT_EQ(l.tv.storage(), consistent.tv.storage());
}

// Together the two sets cover seven patch types. Symmetry, slip wall and farfield occur in both,
// next to different neighbours.
INSTANTIATE_TEST_SUITE_P(Patches, RefillFromInterior,
                         ::testing::Values(PatchSet{"walls", {BC_NOSLIP, BC_NOSLIP, BC_SYMMETRY, BC_SLIPW, BC_FARF,
                                                              BC_SYMMETRY}},
                                           PatchSet{"openEnds", {BC_INFLOW, BC_OUTFLOW, BC_INJECT, BC_SLIPW,
                                                                 BC_SYMMETRY, BC_FARF}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorn
