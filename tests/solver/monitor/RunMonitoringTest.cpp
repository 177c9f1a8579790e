// Convergence norm, wall forces, mass flows, thrust and the thrust-patch search
// on small box regions built in memory.
#include <gtest/gtest.h>

#include <cmath>

#include "CaseBuilder.h"
#include "Monitor.h"
#include "TestUtil.h"

namespace vorn {
namespace {

using test::addFacePatch;
using test::boxGrid;
using test::cellIndex;

// Regions of a Navier-Stokes case whose patches each test adds.

constexpr double DX = 0.5, DY = 0.25, DZ = 2.0;
constexpr int NI = 2, NJ = 3, NK = 4;

// Area of a whole block face of the NI x NJ x NK box and its outward normal.
double faceArea(int face) {
  if (face <= 2) return NJ * DY * NK * DZ;
  if (face <= 4) return NK * DZ * NI * DX;
  return NI * DX * NJ * DY;
}
std::array<double, 3> outwardNormal(int face) {
  std::array<double, 3> n{};
  n[static_cast<std::size_t>((face - 1) / 2)] = (face % 2 == 1) ? -1.0 : 1.0;
  return n;
}

TEST(ConvergenceNorm, SumsSquaredDensityChangeOverInteriorCellsOfOwnedRegions) {
  Global g;
  g.turbOn = 1;
  const int r1 = test::addFlowRegion(g, 2, 2, 1, boxGrid(1, 1, 1), test::kNoPatches);
  const int r2 = test::addFlowRegion(g, 1, 1, 1, boxGrid(1, 1, 1), test::kNoPatches);
  const int r3 = test::addFlowRegion(g, 1, 1, 1, boxGrid(1, 1, 1), test::kNoPatches);
  regionOf(g, r3).active = 0;
  // Region 1 has the turbulence model, region 2 none (its turbulence arrays stay unallocated).
  Region& a = regionOf(g, r1);
  a.turbModel = 2;
  Level& la = levelOf(a, 1);
  la.turbVar.allocate(1, 1, la.cv.lo2(), la.cv.hi2());
  la.turbVarOld.allocate(1, 1, la.cv.lo2(), la.cv.hi2());
  // Changes in dummy cells and in the inactive region must not count.
  la.cv.fill(7.0);
  levelOf(regionOf(g, r3), 1).cv.fill(9.0);
  Level& lb = levelOf(regionOf(g, r2), 1);
  la.cv(1, cellIndex(a, 1, 1, 1, 1)) = 1.0;
  la.cvOld.fill(7.0);
  la.cvOld(1, cellIndex(a, 1, 0, 1, 1)) = 100.0;            // dummy cell
  lb.cv(1, cellIndex(regionOf(g, r2), 1, 2, 1, 1)) = 50.0;  // dummy cell
  la.cvOld(1, cellIndex(a, 1, 1, 1, 1)) = 4.0;              // change -3
  la.cvOld(1, cellIndex(a, 1, 2, 2, 1)) = 6.0;              // change 1
  lb.cv(1, cellIndex(regionOf(g, r2), 1, 1, 1, 1)) = 2.0;   // change 2
  la.turbVar(1, cellIndex(a, 1, 2, 1, 1)) = 5.0;            // change 5
  la.turbVar(1, cellIndex(a, 1, 0, 1, 1)) = 50.0;           // dummy: ignored

  g.iter = 1;
  convergenceNorm(g);
  EXPECT_DOUBLE_EQ(g.resDens, std::sqrt(9.0 + 1.0 + 4.0));
  EXPECT_DOUBLE_EQ(g.resTurb, 5.0);
  EXPECT_DOUBLE_EQ(g.resDensRef, g.resDens + 1e-20);
  EXPECT_DOUBLE_EQ(g.resTurbRef, 5.0 + 1e-20);

  // Later iterations keep the references.
  g.iter = 2;
  la.cvOld = la.cv;
  lb.cvOld = lb.cv;
  la.turbVarOld = la.turbVar;
  convergenceNorm(g);
  EXPECT_EQ(g.resDens, 0.0);
  EXPECT_EQ(g.resTurb, 0.0);
  EXPECT_DOUBLE_EQ(g.resDensRef, std::sqrt(14.0) + 1e-20);
}

TEST(ConvergenceNorm, NoChangeAtFirstIterationGivesTinyReferences) {
  Global g;
  test::addFlowRegion(g, 2, 1, 1, boxGrid(1, 1, 1), test::kNoPatches);
  g.iter = 1;
  convergenceNorm(g);
  EXPECT_EQ(g.resDens, 0.0);
  EXPECT_EQ(g.resTurb, 0.0);
  EXPECT_EQ(g.resDensRef, 1e-20);
  EXPECT_EQ(g.resTurbRef, 1e-20);
}

TEST(MassFlows, UniformFlowThroughChannelGivesEqualMassInAndOut) {
  const double rho = 1.2, u = 30.0;
  const double expected = rho * u * faceArea(1);
  struct Case {
    int inType, outType;
  };
  for (const Case& c : {Case{BC_INFLOW, BC_OUTFLOW}, Case{BC_FARF, BC_FARF}, Case{BC_INJECT, BC_OUTFLOW}}) {
    SCOPED_TRACE(c.inType);
    Global g;
    const int r = test::addFlowRegion(g, NI, NJ, NK, boxGrid(DX, DY, DZ), test::kNoPatches);
    Region& reg = regionOf(g, r);
    addFacePatch(reg, 1, c.inType);
    addFacePatch(reg, 2, c.outType);
    addFacePatch(reg, 3, BC_SLIPW);  // walls carry no mass flow even when flow crosses them
    test::setUniform(reg, 1, test::Prim{rho, u, 5.0, 0.0, 1e5});
    computeMassFlows(g, reg);
    EXPECT_NEAR(g.massIn, expected, 1e-12 * expected);
    EXPECT_NEAR(g.massOut, expected, 1e-12 * expected);
  }
}

TEST(MassFlows, FarfieldSplitsFacesByFlowDirectionAndMeansWithDummyCell) {
  Global g;
  const int r = test::addFlowRegion(g, 2, 1, 1, boxGrid(1.0, 1.0, 1.0), test::kNoPatches);
  Region& reg = regionOf(g, r);
  addFacePatch(reg, 3, BC_FARF);  // j-min face: outward normal -y
  test::setUniform(reg, 1, test::Prim{1.0, 0.0, 0.0, 0.0, 1e5});
  Level& l = levelOf(reg, 1);
  // Cell i=1 flows into the domain (+y), cell i=2 out of it (-y); dummy cells differ.
  l.cv(3, cellIndex(reg, 1, 1, 1, 1)) = 4.0;
  l.cv(3, cellIndex(reg, 1, 1, 0, 1)) = 2.0;
  l.cv(3, cellIndex(reg, 1, 2, 1, 1)) = -1.0;
  l.cv(3, cellIndex(reg, 1, 2, 0, 1)) = -3.0;
  computeMassFlows(g, reg);
  EXPECT_DOUBLE_EQ(g.massIn, 3.0);
  EXPECT_DOUBLE_EQ(g.massOut, 2.0);
}

TEST(WallForces, SlipWallAtUniformPressureGivesPressureTimesArea) {
  const double p = 1.0e5;
  for (int face = 1; face <= 6; ++face) {
    SCOPED_TRACE(face);
    Global g;
    g.forcesType = 2;
    const int r = test::addFlowRegion(g, NI, NJ, NK, boxGrid(DX, DY, DZ), test::kNoPatches);
    Region& reg = regionOf(g, r);
    addFacePatch(reg, face, BC_SLIPW, 1);
    addFacePatch(reg, face == 1 ? 2 : 1, BC_SLIPW, 0);  // not selected
    test::setUniform(reg, 1, test::Prim{1.0, 10.0, 0.0, 0.0, p});
    computeWallForces(g, reg);
    const auto n = outwardNormal(face);
    for (int c = 0; c < 3; ++c) {
      EXPECT_NEAR(g.force[c], p * faceArea(face) * n[c], 1e-9 * p) << c;
      EXPECT_EQ(g.forceVis[c], 0.0);
    }
  }
}

TEST(WallForces, ForcesTypeSelectsPressureAndViscousParts) {
  // No-slip wall on the j-min face (face 3) or j-max face (face 4): cells move
  // with (U, V, 0), dummy cells with (-U, -V, 0), so the wall is at rest; only
  // the tangential part U produces shear mu * A * U / (DY / 2).
  const double mu = 1.8e-5, U = 20.0, V = 3.0, p = 2.0e5;
  struct Case {
    int face, forcesType;
    bool pressure, viscous;
  };
  for (const Case& c :
       {Case{3, 2, true, true}, Case{4, 2, true, true}, Case{3, 1, true, false}, Case{3, 0, false, false}}) {
    SCOPED_TRACE(testing::Message() << "face " << c.face << " forcesType " << c.forcesType);
    Global g;
    g.forcesType = c.forcesType;
    const int r = test::addFlowRegion(g, NI, NJ, NK, boxGrid(DX, DY, DZ), test::kNoPatches);
    Region& reg = regionOf(g, r);
    addFacePatch(reg, c.face, BC_NOSLIP, 1);
    test::setUniform(reg, 1, test::Prim{1.0, U, V, 0.0, p});
    Level& l = levelOf(reg, 1);
    l.tv.fill(mu);
    const int jd = c.face == 3 ? 0 : NJ + 1;
    for (int k = 1; k <= NK; ++k)
      for (int i = 1; i <= NI; ++i) {
        l.dv(1, cellIndex(reg, 1, i, jd, k)) = -U;
        l.dv(2, cellIndex(reg, 1, i, jd, k)) = -V;
      }
    computeWallForces(g, reg);
    const double area = faceArea(c.face);
    const double fy = c.pressure ? p * area * outwardNormal(c.face)[1] : 0.0;
    EXPECT_NEAR(g.force[1], fy, 1e-9 * p);
    EXPECT_NEAR(g.force[0], 0.0, 1e-9);
    const double fvx = c.viscous ? mu * area * U / (0.5 * DY) : 0.0;
    EXPECT_NEAR(g.forceVis[0], fvx, 1e-12);
    EXPECT_NEAR(g.forceVis[1], 0.0, 1e-12);
    EXPECT_NEAR(g.forceVis[2], 0.0, 1e-12);
  }
}

TEST(Thrust, MomentumAndPressureThrustOfFlaggedPatch) {
  const double rho = 1.1, U = 50.0, p = 1.2e5, pAmb = 1.0e5;
  struct Case {
    int face, thrustType;
    double mom, press;
  };
  const double a = faceArea(2);
  for (const Case& c : {Case{2, 2, rho * U * U * a, (p - pAmb) * a}, Case{2, 1, rho * U * U * a, 0.0},
                        Case{1, 2, -rho * U * U * a, (p - pAmb) * a}}) {
    SCOPED_TRACE(testing::Message() << "face " << c.face << " type " << c.thrustType);
    Global g;
    g.thrustType = c.thrustType;
    g.pAmb = pAmb;
    const int r = test::addFlowRegion(g, NI, NJ, NK, boxGrid(DX, DY, DZ), test::kNoPatches);
    Region& reg = regionOf(g, r);
    addFacePatch(reg, c.face, BC_OUTFLOW);
    addFacePatch(reg, c.face == 1 ? 2 : 1, BC_OUTFLOW);  // not flagged
    patchOf(levelOf(reg, 1), 1).thrust = 1;
    test::setUniform(reg, 1, test::Prim{rho, U, 0.0, 0.0, p});
    // Dummy cells hold other values: thrust uses the boundary cells only.
    Level& l = levelOf(reg, 1);
    const int id = c.face == 1 ? 0 : NI + 1;
    for (int k = 1; k <= NK; ++k)
      for (int j = 1; j <= NJ; ++j) {
        l.dv(5, cellIndex(reg, 1, id, j, k)) = 0.0;
        l.cv(2, cellIndex(reg, 1, id, j, k)) = 0.0;
      }
    computeThrust(g, reg);
    EXPECT_NEAR(g.thrustMom, c.mom, 1e-9 * std::abs(c.mom));
    EXPECT_NEAR(g.thrustPress, c.press, 1e-6);
  }
}

TEST(FindThrustPatches, FlagsOutflowAndConnectionPatchesCutByThePlane) {
  // Box of 4 x 2 x 2 unit cells; outflow on i-max (nodes at x = 4, first layer
  // 3..4), connection on i-min (layer 0..1), a slip wall on j-min. Dummy nodes
  // reach from x = -2 to x = 6.
  struct Case {
    double x;
    int expectOutflow, expectConnect;
  };
  for (const Case& c : {Case{3.5, 1, 0}, Case{3.0, 1, 0}, Case{4.0, 1, 0}, Case{2.5, 0, 0}, Case{0.5, 0, 1},
                        Case{6.0, 0, 0}, Case{6.5, 0, 0}, Case{-2.5, 0, 0}}) {
    SCOPED_TRACE(c.x);
    Global g;
    g.thrustType = 1;
    g.thrustPlane = 1;
    g.thrustCoord = c.x;
    const int r = test::addFlowRegion(g, 4, 2, 2, boxGrid(1, 1, 1), test::kNoPatches);
    Region& reg = regionOf(g, r);
    addFacePatch(reg, 2, BC_OUTFLOW);
    addFacePatch(reg, 1, BC_CONNECT);
    addFacePatch(reg, 3, BC_SLIPW);
    for (Patch& p : levelOf(reg, 1).patch) p.thrust = 1;  // stale flags are cleared
    findThrustPatches(g, r);
    const Level& l = levelOf(reg, 1);
    EXPECT_EQ(patchOf(l, 1).thrust, c.expectOutflow);
    EXPECT_EQ(patchOf(l, 2).thrust, c.expectConnect);
    EXPECT_EQ(patchOf(l, 3).thrust, 0);
  }
}

TEST(FindThrustPatches, PlaneMustCutEveryNodePairOfThePatch) {
  // The i-max face is sheared: its nodes lie at x = 4 + 0.3 (j - 1).
  auto sheared = [](int i, int j, int k) {
    return std::array<double, 3>{(i - 1) + 0.3 * (j - 1), double(j - 1), double(k - 1)};
  };
  for (const auto& [x, expected] : {std::pair{4.0, 1}, std::pair{3.2, 0}, std::pair{4.5, 0}}) {
    SCOPED_TRACE(x);
    Global g;
    g.thrustType = 1;
    g.thrustPlane = 1;
    g.thrustCoord = x;
    const int r = test::addFlowRegion(g, 4, 2, 1, sheared, test::kNoPatches);
    addFacePatch(regionOf(g, r), 2, BC_OUTFLOW);
    findThrustPatches(g, r);
    EXPECT_EQ(patchOf(levelOf(regionOf(g, r), 1), 1).thrust, expected);
  }
}

TEST(FindThrustPatches, ListsFlaggedPatchesOnlyAtVerbosityTwo) {
  for (int verb : {1, 2}) {
    Global g;
    g.verbLevel = verb;
    g.thrustType = 1;
    g.thrustPlane = 3;
    g.thrustCoord = 1.5;
    test::addFlowRegion(g, 1, 1, 1, boxGrid(1, 1, 1), test::kNoPatches);
    const int r = test::addFlowRegion(g, 2, 2, 2, boxGrid(1, 1, 1), test::kNoPatches);
    addFacePatch(regionOf(g, r), 1, BC_SLIPW);
    addFacePatch(regionOf(g, r), 6, BC_OUTFLOW);
    const std::string out = test::captureStdout([&] { findThrustPatches(g, r); });
    EXPECT_EQ(out, verb == 2 ? "   - region     2, patch   2\n" : "");
  }
}

TEST(FindThrustPatches, FinerLevelsAreFlaggedForGridSequencing) {
  // Started on level 2 (2 x 1 x 1 cells of width 2); level 1 has cells of width 1.
  Global g;
  g.verbLevel = 2;
  g.thrustType = 1;
  g.thrustPlane = 1;
  g.thrustCoord = 2.5;  // inside the last coarse layer (2..4) but not the last fine layer (3..4)
  const int r = test::addFlowRegion(g, 4, 2, 2, boxGrid(1, 1, 1), {.nLevels = 2, .bcType = 0, .flowModel = 1});
  Region& reg = regionOf(g, r);
  reg.curLevel = 2;
  addFacePatch(reg, 2, BC_OUTFLOW);
  const std::string out = test::captureStdout([&] { findThrustPatches(g, r); });
  EXPECT_EQ(out, "   - region     1, patch   1\n");  // listed once, for the start level
  EXPECT_EQ(patchOf(levelOf(reg, 2), 1).thrust, 1);
  EXPECT_EQ(patchOf(levelOf(reg, 1), 1).thrust, 0);

  g.verbLevel = 0;
  g.thrustCoord = 3.5;
  findThrustPatches(g, r);
  EXPECT_EQ(patchOf(levelOf(reg, 2), 1).thrust, 1);
  EXPECT_EQ(patchOf(levelOf(reg, 1), 1).thrust, 1);
}

}  // namespace
}  // namespace vorn
