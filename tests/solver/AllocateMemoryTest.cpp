/*
 * Checks which arrays allocateMemory creates for a range of solver settings, on which grid levels
 * and with which index bounds. Each Settings row is applied to a fresh single-region case,
 * allocateMemory runs once, and the arrays listed by arraysOf are compared by name with kAlways,
 * the row's optional map and expectedExtent. The settings must be in place before the call, since
 * they decide what is created. The test also looks at the work arrays, counters and flags
 * afterwards, and a second test expects a stop for two connection types.
 */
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

// The names are the keys that tie kAlways, the optional maps and expectedExtent together, so a
// spelling must match in all of them. An array left out here is not checked at all. The pointers
// refer into l, which must outlive the list.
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

// Expected on each level in each case, steady Euler included. An array that is neither here nor in
// the optional map of a case must stay unallocated.
const std::set<std::string> kAlways = {"xyz", "si", "sj", "sk", "vol", "xyzCentre", "gridSpeedI", "gridSpeedJ",
                                       "gridSpeedK", "tstep", "srad", "cv", "cvOld", "dv", "rhs", "diss", "gasProps"};

// Inclusive bounds of both dimensions: components first, then the cell or node index, whose lower
// bound is negative once there are dummy layers.
struct Extent {
  long long lo1, hi1, lo2, hi2;
  bool operator==(const Extent&) const = default;
};

// Expected extent of an array of a level with ni x nj x nk cells and nd dummy layers.
Extent expectedExtent(const std::string& name, const Level& l, int nd, bool moving) {
  const long long ni = l.icells, nj = l.jcells, nk = l.kcells;
  // Cell (i, j, k) has index i + (j - 1) di + (k - 1) dij, so cell (1, 1, 1) is 1 and dummy cells
  // reach below it. For 8 x 6 x 4 cells and nd = 2, di = 12 and dij = 120; the bounds are -1 - 24
  // - 240 = -265 and 10 + 84 + 600 = 694, which makes 960 = 12 x 10 x 8 entries.
  const long long di = ni + 2 * nd, dij = di * (nj + 2 * nd);
  const long long cLo = (1 - nd) - nd * di - nd * dij, cHi = (ni + nd) + (nj + nd - 1) * di + (nk + nd - 1) * dij;
  // Nodes follow the same rule with one more per direction: ndi = 13 and ndij = 143 in that
  // example, giving -313 to 973, or 1287 = 13 x 11 x 9 entries.
  const long long ndi = ni + 2 * nd + 1, ndij = ndi * (nj + 2 * nd + 1);
  const long long nLo = (1 - nd) - nd * ndi - nd * ndij;
  const long long nHi = (ni + nd + 1) + (nj + nd) * ndi + (nk + nd) * ndij;
  static const std::map<std::string, int> kComponents = {
      {"xyzCentre", 3}, {"srad", 3}, {"smoothCoef", 3}, {"cv", 5}, {"cvOld", 5}, {"rhs", 5}, {"diss", 5},
      {"rhsRestricted", 5}, {"forcing", 5}, {"rhsSum", 5}, {"cvn", 5}, {"cvnm1", 5}, {"cvnm2", 5},
      {"timeSource", 5}, {"faceFluxI", 5}, {"faceFluxJ", 5}, {"faceFluxK", 5}};
  if (name == "xyz" || name == "si" || name == "sj" || name == "sk" || name == "xyzOld" || name == "siOld" ||
      name == "sjOld" || name == "skOld" || name == "xyzWork")
    return {1, 3, nLo, nHi};
  if (name == "vol" || name == "tstep" || name == "volOld" || name == "volNm1") return {1, 1, cLo, cHi};
  if (name.rfind("swept", 0) == 0 || name.rfind("limVol", 0) == 0) return {1, 1, nLo, nHi};
  // Without grid motion these shrink to two entries, 0 and 1, but remain allocated; the test
  // expects zeros in either form.
  if (name.rfind("gridSpeed", 0) == 0) return moving ? Extent{1, 1, nLo, nHi} : Extent{1, 1, 0, 1};
  // The arc length arrays cover a plane of nodes across their direction, without dummy nodes: 1..7
  // by 1..5 for arcLenI on 8 x 6 x 4 cells.
  if (name == "arcLenI") return {1, nj + 1, 1, nk + 1};
  if (name == "arcLenJ") return {1, nk + 1, 1, ni + 1};
  if (name == "arcLenK") return {1, ni + 1, 1, nj + 1};
  if (name == "dv") return {1, l.nDv, cLo, cHi};
  if (name == "tv") return {1, l.nTv, cLo, cHi};
  if (name == "grad") return {1, l.nGrad, cLo, cHi};
  if (name == "gasProps") return {1, l.nGas, 0, 1};
  // at() throws for a name without an entry. turbVar and wallDist have none, which does no harm as
  // long as no case expects them to be allocated.
  return {1, kComponents.at(name), cLo, cHi};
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
  // Neighbouring rows differ in few settings, so that a difference in arrays can be traced to its
  // cause: gridMotionType 1 adds xyzWork over type 0, and preconditioning removes the face fluxes
  // from the second-order upwind scheme. The multigrid rows hold rhsRestricted and forcing from
  // level 2 on, while the dual-time rows hold cvn, cvnm1, cvnm2 and timeSource on level 1 only.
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
    // Starts from a nonzero value so that the check after the call can tell a reset to 0 from an
    // untouched counter.
    g.msgCount = 5;
    Region& reg = regionOf(g, 1);
    reg.movingGrid = c.movingGrid;
    reg.smoocf = c.smoocf;
    reg.turbSmoocf = c.turbSmoocf;
    reg.flowModel = c.flowModel;
    reg.discr = c.discr;
    reg.order = c.order;
    // Allocated up front for the same reason: the test expects allocateMemory to leave it
    // released.
    reg.wallPoints.allocate(1, 3, 1, 4);
    // These counts set the first dimension of tv and grad, and expectedExtent reads them back from
    // the level: 1..2 and 1..12 when viscous.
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
        // Bounds are compared only for arrays that should exist; for the others, being unallocated
        // is the whole check.
        if (!expected) continue;
        EXPECT_EQ((Extent{a->lo1(), a->hi1(), a->lo2(), a->hi2()}), expectedExtent(name, l, 2, c.movingGrid == 1))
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
    // Relabels the connecting patches on all levels of both sides of the cut, leaving other patch
    // types alone, so the stop can be put down to the new type.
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
