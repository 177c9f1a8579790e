// Turbulence dummy values behind every patch type.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "BoundaryUtil.h"
#include "CaseBuilder.h"
#include "ModError.h"
#include "Routines.h"
#include "TestUtil.h"
#include "Turbulence.h"

namespace vorn::test {
namespace {

constexpr double kCv1 = 7.1;

// mu + mu_t of a cell with working variable nu, density rho and laminar viscosity mu.
double effectiveViscosity(double nu, double rho, double mu) {
  const double chi3 = std::pow(nu * rho / mu, 3);
  return mu + std::max(0.0, chi3 / (chi3 + kCv1 * kCv1 * kCv1) * rho * nu);
}

// A turbulent region whose dummy cells hold -7 (so that a dummy cell left
// alone shows); interior values as turbulentRegion gives them, linear in the
// linear cell index, on a grid of unit cubes; the flow at rest with a speed
// of sound of 340 m/s. Its patch on `face` has type bcType and "TURBSA1" 3,
// a farfield the free stream of Mach 0.5.
Region regionWithPatch(int face, int bcType) {
  Region reg = turbulentRegion(3, 4, 5);
  allocateGeometry(reg, 1);
  setNodes(reg, 1, boxGrid(1.0, 1.0, 1.0), DummyNodes::Continued);
  computeGeometry(reg, 1);
  Level& l = levelOf(reg, 1);
  allocateCells(reg, 1, l.dv, l.nDv);
  forEachCell(reg, 1, [&](int i, int j, int k, int c) {
    if (!isInterior(l, i, j, k)) l.turbVar(1, c) = -7.0;
    l.dv(6, c) = 340.0;
  });
  Patch& p = patchOf(l, face);
  p.bcType = bcType;
  p.nTurbBcVar = 1;
  p.turbBcValues.allocate(1, 1, 0, 1);
  p.turbBcValues(1, 0) = p.turbBcValues(1, 1) = 3.0;
  if (bcType == BC_FARF) setBcValues(p, {0.5, 0.0, 0.0, 1.0e5, 288.15});
  return reg;
}

// The working variable turbulentRegion gives cell c (also beyond the interior).
double linearValue(const Region& reg, int c) { return 1.0e-4 * (1 + c - firstCell(reg, 1)); }

struct TypeCase {
  const char* name;
  int bcType;
  // Expected working variable of dummy cell c.d, from the region as it was before.
  std::function<double(const Region& before, const bnd::PatchDummy& c)> expected;
};

TEST(TurbBoundaryConditions, DummyValuesOfEachPatchType) {
  const TypeCase cases[] = {
      // 3 times the laminar kinematic viscosity of the boundary cell, in every layer.
      {"inflow", BC_INFLOW, [](const Region& r, const bnd::PatchDummy& c) {
         return 3.0 * r.level[0].tv(1, c.b) / 1.2;
       }},
      {"injection", BC_INJECT, [](const Region& r, const bnd::PatchDummy& c) {
         return 3.0 * r.level[0].tv(1, c.b) / 1.2;
       }},
      // Extrapolation continues the linear field exactly (it stays positive).
      {"outflow", BC_OUTFLOW, [](const Region& r, const bnd::PatchDummy& c) { return linearValue(r, c.d); }},
      {"slip wall", BC_SLIPW, [](const Region& r, const bnd::PatchDummy& c) { return linearValue(r, c.d); }},
      // Farfield at rest: the flow runs along the face, so half the
      // extrapolation (from the layer before, which holds such a half
      // too) and half the prescribed value.
      {"farfield, no normal momentum", BC_FARF, [](const Region& r, const bnd::PatchDummy& c) {
         const double prescribed = 3.0 * r.level[0].tv(1, c.b) / 1.2;
         const double first = 0.5 * linearValue(r, c.b - c.step) + 0.5 * prescribed;
         if (c.layer == 1) return first;
         return 0.5 * std::max(0.0, 2.0 * first - linearValue(r, c.b)) + 0.5 * prescribed;
       }},
      {"symmetry", BC_SYMMETRY, [](const Region& r, const bnd::PatchDummy& c) {
         return r.level[0].turbVar(1, c.m);
       }},
  };
  for (const TypeCase& tc : cases)
    for (int face = 1; face <= 6; ++face) {
      SCOPED_TRACE(std::string(tc.name) + ", face " + std::to_string(face));
      Region reg = regionWithPatch(face, tc.bcType);
      const Region before = reg;
      Global g = makeGlobal({reg});
      turbBoundaryConditions(g, 1);
      Region& after = regionOf(g, 1);
      const Level& l = after.level[0];
      int set = 0;
      bnd::forEachPatchDummy(after, patchOf(after.level[0], face), [&](const bnd::PatchDummy& c) {
        const double nu = l.turbVar(1, c.d);
        EXPECT_NEAR(nu, tc.expected(before, c), 1e-15) << "layer " << c.layer << ", cell " << c.i << c.j << c.k;
        EXPECT_DOUBLE_EQ(l.tv(3, c.d), effectiveViscosity(nu, 1.2, l.tv(1, c.d)));
        ++set;
      });
      EXPECT_EQ(set, 2 * static_cast<int>(patchCellRange(after, patchOf(after.level[0], face), 1).count()));
    }
}

// Farfield: inflow faces take the prescribed value, outflow faces extrapolate,
// cut to zero (values 1 and 3 inward give 0 in both layers).
TEST(TurbBoundaryConditions, FarfieldInflowAndOutflowFaces) {
  for (const double u : {50.0, -50.0}) {
    SCOPED_TRACE(u);
    Region reg = regionWithPatch(1, BC_FARF);
    Level& l = reg.level[0];
    forEachCell(reg, 1, [&](int i, int, int, int c) {
      l.cv(2, c) = 1.2 * u;
      if (i == 1) l.turbVar(1, c) = 1.0;
      if (i == 2) l.turbVar(1, c) = 3.0;
      l.tv(1, c) = 1.8e-5;
    });
    Global g = makeGlobal({reg});
    turbBoundaryConditions(g, 1);
    const Level& after = regionOf(g, 1).level[0];
    // Face 1 points out of the region along -x: u > 0 enters through it.
    const double expected = u > 0.0 ? 4.5e-5 : 0.0;
    for (int layer = 1; layer <= 2; ++layer)
      EXPECT_EQ(after.turbVar(1, cellIndex(regionOf(g, 1), 1, 1 - layer, 2, 3)), expected) << "layer " << layer;
  }
}

// Where the flow runs along a farfield face, the dummy value turns from the
// prescribed value (the flow entering) to the extrapolation (leaving)
// without a jump, as the flow's dummy state does: stepping the normal
// velocity across zero in 1000 steps moves it by a small part of the whole
// change at each step, in both layers; from a normal Mach number of 0.005 on
// it is the one or the other alone.
TEST(TurbBoundaryConditions, FarfieldValueTurnsWithoutJumpWhereTheFlowRunsAlongTheFace) {
  Global g = makeGlobal({regionWithPatch(1, BC_FARF)});
  Region& reg = regionOf(g, 1);
  Level& l = reg.level[0];
  const int b = cellIndex(reg, 1, 1, 2, 3);
  const int d[2] = {cellIndex(reg, 1, 0, 2, 3), cellIndex(reg, 1, -1, 2, 3)};
  // Face 1's outward normal is -x: a velocity u along x gives qn = -u.
  auto dummies = [&](double qnMach) {
    forEachCell(reg, 1, [&](int, int, int, int c) { l.cv(2, c) = -1.2 * qnMach * 340.0; });
    turbBoundaryConditions(g, 1);
    return std::array<double, 2>{l.turbVar(1, d[0]), l.turbVar(1, d[1])};
  };
  const double prescribed = 3.0 * l.tv(1, b) / 1.2;
  const auto entering = dummies(-0.0051), leaving = dummies(0.0051);
  for (int layer = 0; layer < 2; ++layer) {
    SCOPED_TRACE("layer " + std::to_string(layer + 1));
    EXPECT_EQ(entering[layer], prescribed);
    EXPECT_DOUBLE_EQ(leaving[layer], linearValue(reg, d[layer]));
  }
  const double whole = std::fabs(leaving[0] - entering[0]);
  ASSERT_GT(whole, 1e-5);
  double step = 0.0;
  auto before = dummies(-0.01);
  for (int n = -499; n <= 500; ++n) {
    const auto now = dummies(2e-5 * n);
    for (int layer = 0; layer < 2; ++layer) step = std::max(step, std::fabs(now[layer] - before[layer]));
    before = now;
  }
  EXPECT_LT(step, 0.01 * whole);
}

TEST(TurbBoundaryConditions, SingularLineAveragesBothEndsOfTheLine) {
  Region reg = regionWithPatch(3, BC_SINGULAR);
  patchOf(reg.level[0], 3).singularDir = 1;  // collapsed along i
  Global g = makeGlobal({reg});
  turbBoundaryConditions(g, 1);
  const Region& r = regionOf(g, 1);
  const Level& l = r.level[0];
  // The dummy cells beyond both ends of the boundary cell's i line are those of
  // the slip walls 1 and 2, set by the first pass to continue the linear field.
  for (int layer = 1; layer <= 2; ++layer)
    for (int i = 1; i <= 3; ++i) {
      const double a = linearValue(r, cellIndex(r, 1, 1 - layer, 1, 2));
      const double b = linearValue(r, cellIndex(r, 1, 3 + layer, 1, 2));
      EXPECT_NEAR(l.turbVar(1, cellIndex(r, 1, i, 1 - layer, 2)), 0.5 * (a + b), 1e-15);
    }
}

// On a coarser level than the finest in use only walls, symmetry planes,
// connections and singular lines are refreshed.
TEST(TurbBoundaryConditions, CoarseLevelKeepsPhysicalBoundaries) {
  for (const int type : {BC_INFLOW, BC_INJECT, BC_FARF, BC_OUTFLOW, BC_SLIPW, BC_NOSLIP, BC_SYMMETRY}) {
    SCOPED_TRACE(type);
    Region reg = regionWithPatch(2, type);
    for (int f = 1; f <= 6; ++f)
      if (f != 2) patchOf(reg.level[0], f).bcType = BC_OUTFLOW;
    Global g = makeGlobal({reg});
    g.startLevel = 0;  // level 1 is coarser than the finest level in use
    turbBoundaryConditions(g, 1);
    const Region& r = regionOf(g, 1);
    const bool refreshed = type == BC_NOSLIP || type == BC_SYMMETRY;
    EXPECT_EQ(r.level[0].turbVar(1, cellIndex(r, 1, 4, 2, 3)) != -7.0, refreshed);
  }
}

// A connection copies the source cells behind the source patch; its errors.
TEST(TurbBoundaryConditions, ConnectionCopiesAndItsErrors) {
  CutBlock cb = cutAlongI(1);
  Global g = cutBlockCase(cb);
  for (Region& reg : g.regions) {
    Region t = turbulentRegion(levelOf(reg, 1).icells, levelOf(reg, 1).jcells, levelOf(reg, 1).kcells);
    t.level[0].patch = reg.level[0].patch;
    t.nPatches = reg.nPatches;
    t.id = reg.id;
    reg = t;
  }
  int connection = 0;
  for (int p = 1; p <= regionOf(g, 1).nPatches; ++p)
    if (patchOf(regionOf(g, 1).level[0], p).bcType == BC_CONNECT) connection = p;
  ASSERT_GT(connection, 0);
  turbBoundaryConditions(g, 1);
  const Region& r1 = regionOf(g, 1);
  const Region& r2 = regionOf(g, 2);
  // Face 2 of region 1 meets face 1 of region 2: dummy layer l is region 2's cell l.
  for (int layer = 1; layer <= 2; ++layer)
    EXPECT_EQ(r1.level[0].turbVar(1, cellIndex(r1, 1, r1.level[0].icells + layer, 2, 3)),
              r2.level[0].turbVar(1, cellIndex(r2, 1, layer, 2, 3)));

  levelOf(regionOf(g, 2), 1).nTurbEq = 2;
  EXPECT_EQ(stopOf([&] { turbBoundaryConditions(g, 1); }).code, ERR_TURB_EQUATIONS_DIFFER);
  regionOf(g, 2).active = 0;
  EXPECT_EQ(stopOf([&] { turbBoundaryConditions(g, 1); }).code, ERR_SOURCE_REGION_INACTIVE);
}

}  // namespace
}  // namespace vorn::test
