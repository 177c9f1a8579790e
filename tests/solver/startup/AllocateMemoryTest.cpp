#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CaseBuilder.h"
#include "Routines.h"
#include "TestUtil.h"

namespace vorn {
namespace {

using test::cutBlockCase;
using test::stopOf;

std::vector<std::pair<std::string, const RealArray*>> arraysOf(const Level& l) {
  return {{"xyz", &l.xyz},
          {"xyzOld", &l.xyzOld},
          {"arcLenI", &l.arcLenI},
          {"arcLenJ", &l.arcLenJ},
          {"arcLenK", &l.arcLenK},
          {"xyzWork", &l.xyzWork},
          {"si", &l.si},
          {"sj", &l.sj},
          {"sk", &l.sk},
          {"vol", &l.vol},
          {"xyzCentre", &l.xyzCentre},
          {"gridSpeedI", &l.gridSpeedI},
          {"gridSpeedJ", &l.gridSpeedJ},
          {"gridSpeedK", &l.gridSpeedK},
          {"siOld", &l.siOld},
          {"sjOld", &l.sjOld},
          {"skOld", &l.skOld},
          {"volOld", &l.volOld},
          {"volNm1", &l.volNm1},
          {"sweptI", &l.sweptI},
          {"sweptJ", &l.sweptJ},
          {"sweptK", &l.sweptK},
          {"sweptOldI", &l.sweptOldI},
          {"sweptOldJ", &l.sweptOldJ},
          {"sweptOldK", &l.sweptOldK},
          {"tstep", &l.tstep},
          {"srad", &l.srad},
          {"cv", &l.cv},
          {"cvOld", &l.cvOld},
          {"dv", &l.dv},
          {"rhs", &l.rhs},
          {"diss", &l.diss},
          {"tv", &l.tv},
          {"grad", &l.grad},
          {"gasProps", &l.gasProps},
          {"rhsRestricted", &l.rhsRestricted},
          {"forcing", &l.forcing},
          {"rhsSum", &l.rhsSum},
          {"cvn", &l.cvn},
          {"cvnm1", &l.cvnm1},
          {"cvnm2", &l.cvnm2},
          {"timeSource", &l.timeSource},
          {"smoothCoef", &l.smoothCoef},
          {"limVolI", &l.limVolI},
          {"limVolJ", &l.limVolJ},
          {"limVolK", &l.limVolK},
          {"faceFluxI", &l.faceFluxI},
          {"faceFluxJ", &l.faceFluxJ},
          {"faceFluxK", &l.faceFluxK},
          {"turbVar", &l.turbVar},
          {"wallDist", &l.wallDist}};
}

const std::set<std::string> kAlways = {"xyz", "si", "sj", "sk", "vol", "xyzCentre", "gridSpeedI", "gridSpeedJ",
                                       "gridSpeedK", "tstep", "srad", "cv", "cvOld", "dv", "rhs", "diss", "gasProps"};

struct Extent {
  long long lo1, hi1, lo2, hi2;
  bool operator==(const Extent&) const = default;
};

// The linear index ranges of the levels of the 8 x 6 x 4 block with two
// dummy layers, counted by hand: cells (ni+4) x (nj+4) x (nk+4) from cell
// (-1, -1, -1) to (ni+2, nj+2, nk+2), nodes one more in each direction up to
// node (ni+3, nj+3, nk+3), with the strides di = ni+4, dij = di (nj+4) (cells)
// and ni+5, (ni+5)(nj+5) (nodes).
struct LevelRanges {
  long long cellLo, cellHi, nodeLo, nodeHi, cells, nodes;
};
const LevelRanges kRanges[] = {
    // 8 x 6 x 4: di 12, dij 120; nodes 13, 143.
    {-1 - 2 * 12 - 2 * 120, 10 + 7 * 12 + 5 * 120, -1 - 2 * 13 - 2 * 143, 11 + 8 * 13 + 6 * 143, 12 * 10 * 8,
     13 * 11 * 9},
    // 4 x 3 x 2: di 8, dij 56; nodes 9, 72.
    {-129, 206, -1 - 2 * 9 - 2 * 72, 7 + 5 * 9 + 4 * 72, 8 * 7 * 6, 9 * 8 * 7},
    // 2 x 1 x 1: di 6, dij 30; nodes 7, 42.
    {-1 - 2 * 6 - 2 * 30, 4 + 2 * 6 + 2 * 30, -1 - 2 * 7 - 2 * 42, 5 + 3 * 7 + 3 * 42, 6 * 5 * 5, 7 * 6 * 6},
};

// The arrays by what one element of them holds: a point or vector in space
// (3 components) at each node or cell, a state (the 5 conservative variables)
// at each cell, one value at each node or cell.
const std::set<std::string> kNodeVectors = {"xyz", "si", "sj", "sk", "xyzOld", "siOld", "sjOld", "skOld", "xyzWork"};
const std::set<std::string> kNodeScalars = {"sweptI",    "sweptJ",  "sweptK",  "sweptOldI", "sweptOldJ",
                                            "sweptOldK", "limVolI", "limVolJ", "limVolK"};
const std::set<std::string> kCellVectors = {"xyzCentre", "srad", "smoothCoef"};
const std::set<std::string> kCellStates = {"cv",      "cvOld",  "rhs",  "diss",  "rhsRestricted", "forcing",
                                           "rhsSum", "cvn",    "cvnm1", "cvnm2", "timeSource",
                                           "faceFluxI", "faceFluxJ", "faceFluxK"};
const std::set<std::string> kCellScalars = {"vol", "tstep", "volOld", "volNm1"};

// Expected extent of an array of level lev.
Extent expectedExtent(const std::string& name, const Level& l, int lev, bool moving) {
  const LevelRanges& r = kRanges[lev - 1];
  EXPECT_EQ(r.cellHi - r.cellLo + 1, r.cells);
  EXPECT_EQ(r.nodeHi - r.nodeLo + 1, r.nodes);
  if (kNodeVectors.count(name)) return {1, 3, r.nodeLo, r.nodeHi};
  if (kNodeScalars.count(name)) return {1, 1, r.nodeLo, r.nodeHi};
  if (kCellVectors.count(name)) return {1, 3, r.cellLo, r.cellHi};
  if (kCellStates.count(name)) return {1, 5, r.cellLo, r.cellHi};
  if (kCellScalars.count(name)) return {1, 1, r.cellLo, r.cellHi};
  // Grid speeds: one per face (at its lowest node) on a moving grid, the two
  // zeros every face reads on a static one.
  if (name.rfind("gridSpeed", 0) == 0) return moving ? Extent{1, 1, r.nodeLo, r.nodeHi} : Extent{1, 1, 0, 1};
  // Arc lengths of level 1 (8 x 6 x 4): one per node line along i, j and k.
  if (name == "arcLenI") return {1, 7, 1, 5};
  if (name == "arcLenJ") return {1, 5, 1, 9};
  if (name == "arcLenK") return {1, 9, 1, 7};
  if (name == "dv") return {1, l.nDv, r.cellLo, r.cellHi};
  if (name == "tv") return {1, l.nTv, r.cellLo, r.cellHi};
  if (name == "grad") return {1, l.nGrad, r.cellLo, r.cellHi};
  if (name == "gasProps") return {1, l.nGas, 0, 1};
  ADD_FAILURE() << "no expected extent for " << name;
  return {};
}

struct Settings {
  const char* what;
  int flowType, solverType, mgCycle, nLevels;
  int movingGrid, gridMotionType;
  double smoocf, turbSmoocf;
  int flowModel;
  std::map<std::string, std::set<int>> optional;  // arrays beyond kAlways -> levels holding them
  int discr = SCHEME_CENTRAL, order = ORDER_SECOND, precondOn = 0;
};

TEST(AllocateMemory, CreatesTheArraysTheSettingsCallFor) {
  const std::set<int> all3 = {1, 2, 3}, all2 = {1, 2}, first = {1};
  const Settings cases[] = {
      {"steady Euler", 0, 1, 0, 1, 0, 0, -1.0, -1.0, 0, {}},
      {"steady Navier-Stokes, V-cycle over 3 levels", 0, 1, 1, 3, 0, 0, 0.3, -1.0, 1,
       {{"tv", all3}, {"grad", all3}, {"smoothCoef", all3}, {"rhsRestricted", {2, 3}}, {"forcing", {2, 3}}}},
      // the turbulence smoothing default does not bring smoothing arrays into an explicit run
      {"explicit unsteady", 1, 1, 0, 2, 0, 0, -1.0, 0.8, 0, {{"rhsSum", all2}}},
      {"dual time, multigrid", 1, 2, 1, 2, 0, 0, 0.5, -1.0, 0,
       {{"rhsSum", all2}, {"cvn", first}, {"cvnm1", first}, {"cvnm2", first}, {"timeSource", first},
        {"rhsRestricted", {2}}, {"forcing", {2}}, {"smoothCoef", all2}}},
      {"moving grid, global scheme", 1, 2, 0, 2, 1, 1, -1.0, -1.0, 0,
       {{"xyzOld", all2}, {"siOld", all2}, {"sjOld", all2}, {"skOld", all2}, {"volOld", all2}, {"volNm1", all2},
        {"sweptI", all2}, {"sweptJ", all2}, {"sweptK", all2}, {"sweptOldI", all2}, {"sweptOldJ", all2},
        {"sweptOldK", all2}, {"arcLenI", first},
        {"arcLenJ", first}, {"arcLenK", first}, {"xyzWork", first}, {"rhsSum", all2}, {"cvn", first},
        {"cvnm1", first}, {"cvnm2", first}, {"timeSource", first}}},
      {"moving grid, local scheme", 1, 2, 0, 2, 1, 0, -1.0, -1.0, 0,
       {{"xyzOld", all2}, {"siOld", all2}, {"sjOld", all2}, {"skOld", all2}, {"volOld", all2}, {"volNm1", all2},
        {"sweptI", all2}, {"sweptJ", all2}, {"sweptK", all2}, {"sweptOldI", all2}, {"sweptOldJ", all2},
        {"sweptOldK", all2}, {"arcLenI", first},
        {"arcLenJ", first}, {"arcLenK", first}, {"rhsSum", all2}, {"cvn", first}, {"cvnm1", first},
        {"cvnm2", first}, {"timeSource", first}}},
      // any level may be the finest in use (grid sequencing)
      {"upwind second order, V-cycle over 3 levels", 0, 1, 1, 3, 0, 0, -1.0, -1.0, 0,
       {{"limVolI", all3}, {"limVolJ", all3}, {"limVolK", all3}, {"faceFluxI", all3}, {"faceFluxJ", all3},
        {"faceFluxK", all3}, {"rhsRestricted", {2, 3}}, {"forcing", {2, 3}}},
       SCHEME_UPWIND, ORDER_SECOND, 0},
      {"upwind second order, preconditioned", 0, 1, 0, 2, 0, 0, -1.0, -1.0, 0,
       {{"limVolI", all2}, {"limVolJ", all2}, {"limVolK", all2}}, SCHEME_UPWIND, ORDER_SECOND, 1},
      {"upwind first order", 0, 1, 0, 1, 0, 0, -1.0, -1.0, 0, {}, SCHEME_UPWIND, ORDER_FIRST, 0},
  };
  for (const Settings& c : cases) {
    SCOPED_TRACE(c.what);
    // 8 x 6 x 4 cells; coarse levels 4 x 3 x 2 and 2 x 1 x 1
    Global g = cutBlockCase(test::wholeBlock(8, 6, 4, c.nLevels));
    g.flowType = c.flowType;
    g.solverType = c.solverType;
    g.mgCycle = c.mgCycle;
    g.gridMotionType = c.gridMotionType;
    g.precondOn = c.precondOn;
    g.work1Size = 196;
    g.work2Size1 = 14;
    g.work2Size2 = 14;
    g.msgCount = 5;
    Region& reg = regionOf(g, 1);
    reg.movingGrid = c.movingGrid;
    reg.smoocf = c.smoocf;
    reg.turbSmoocf = c.turbSmoocf;
    reg.flowModel = c.flowModel;
    reg.discr = c.discr;
    reg.order = c.order;
    reg.wallPoints.allocate(1, 3, 1, 4);
    for (Level& l : reg.level) {
      l.nTv = c.flowModel == 1 ? 2 : 0;
      l.nGrad = c.flowModel == 1 ? 12 : 0;
      l.gridSpeedFlag = c.movingGrid;
    }

    allocateMemory(g);

    for (int lev = 1; lev <= c.nLevels; ++lev) {
      const Level& l = levelOf(reg, lev);
      for (const auto& [name, a] : arraysOf(l)) {
        const auto opt = c.optional.find(name);
        const bool expected = kAlways.count(name) > 0 || (opt != c.optional.end() && opt->second.count(lev) > 0);
        ASSERT_EQ(a->allocated(), expected) << name << " level " << lev;
        if (!expected) continue;
        EXPECT_EQ((Extent{a->lo1(), a->hi1(), a->lo2(), a->hi2()}), expectedExtent(name, l, lev, c.movingGrid == 1))
            << name << " level " << lev;
      }
      for (const RealArray* gs : {&l.gridSpeedI, &l.gridSpeedJ, &l.gridSpeedK})
        for (double v : gs->storage()) EXPECT_EQ(v, 0.0);
    }
    EXPECT_FALSE(reg.wallPoints.allocated());
    EXPECT_EQ(g.msgCount, 0);
    EXPECT_EQ(g.turbMsgCount, 0);
    for (int flag : g.gasPropsPending) EXPECT_EQ(flag, 1);
    EXPECT_EQ((Extent{g.work1.lo1(), g.work1.hi1(), g.work1.lo2(), g.work1.hi2()}), (Extent{1, 1, 1, 196}));
    EXPECT_EQ((Extent{g.work2.lo1(), g.work2.hi1(), g.work2.lo2(), g.work2.hi2()}), (Extent{1, 14, 1, 14}));
  }
}

TEST(AllocateMemory, ConnectionTypes40And50Stop) {
  for (int type : {BC_CONNECT40, BC_CONNECT50}) {
    Global g = cutBlockCase(test::cutAlongI(2));
    for (Region& reg : g.regions)
      for (Level& l : reg.level)
        for (Patch& p : l.patch)
          if (p.bcType == BC_CONNECT) p.bcType = type;
    auto [code, text] = stopOf([&] { allocateMemory(g); });
    EXPECT_EQ(code, ERR_UNKNOWN_BC_TYPE) << type;
    EXPECT_EQ(text, "unknown type of boundary condition.") << type;
  }
}

}  // namespace
}  // namespace vorn
