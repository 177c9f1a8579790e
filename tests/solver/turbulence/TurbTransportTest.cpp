// Convection and upwind dissipation of the Spalart-Allmaras working variable.
#include <gtest/gtest.h>

#include <cmath>

#include "CaseBuilder.h"
#include "Turbulence.h"

namespace vorn::test {
namespace {

// A box of 4 x 3 x 2 cells of 0.5 x 0.25 x 0.2 (i-face area A = 0.05), with
// uniform flow u along x and nu~ = q everywhere; face 1 and face 2 carry the
// given patch types, the other faces farfield patches.
Global convectionCase(int typeLow, int typeHigh, double u, double q) {
  FlowCase o;
  o.bcType = 0;
  o.flowModel = 1;
  Global g = flowCase(4, 3, 2, boxGrid(0.5, 0.25, 0.2), o);
  Region& reg = regionOf(g, 1);
  addFacePatches(reg, {typeLow, typeHigh, BC_FARF, BC_FARF, BC_FARF, BC_FARF});
  addSpalartAllmaras(reg);
  setUniform(reg, 1, Prim{1.2, u, 0.0, 0.0, 1e5});
  levelOf(reg, 1).turbVar.fill(q);
  return g;
}

// The residual is the outflow of nu~ from a cell: u A q through its upper
// i-face and the same inflow through its lower one. Walls, symmetry planes
// and singular lines close their faces; all other patches pass the flux with
// the dummy cell's value.
TEST(SaCentralFluxes, BoundaryCellsByPatchType) {
  const double u = 10.0, q = 3.0e-5, a = 0.05;
  struct Case {
    int type;
    double lowCell, highCell;  // residual of cells (1, j, k) and (4, j, k)
  };
  const Case cases[] = {
      {BC_FARF, 0.0, 0.0},           {BC_OUTFLOW, 0.0, 0.0},        {BC_INFLOW, 0.0, 0.0},
      {BC_CONNECT, 0.0, 0.0},        {BC_INJECT, 0.0, 0.0},         {BC_SLIPW, u * a * q, -u * a * q},
      {BC_NOSLIP, u * a * q, -u * a * q}, {BC_SYMMETRY, u * a * q, -u * a * q}, {BC_SINGULAR, u * a * q, -u * a * q},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Global g = convectionCase(c.type, c.type, u, q);
    Region& reg = regionOf(g, 1);
    Level& l = levelOf(reg, 1);
    l.turbDiss.fill(2.0);
    turbConvectiveFluxes(g, reg);
    for (int k = 1; k <= 2; ++k)
      for (int j = 1; j <= 3; ++j) {
        EXPECT_NEAR(l.turbRhs(1, cellIndex(reg, 1, 1, j, k)), -2.0 + c.lowCell, 1e-15);
        EXPECT_NEAR(l.turbRhs(1, cellIndex(reg, 1, 2, j, k)), -2.0, 1e-15);
        EXPECT_NEAR(l.turbRhs(1, cellIndex(reg, 1, 4, j, k)), -2.0 + c.highCell, 1e-15);
      }
    // The dummy cells keep -turbDiss.
    EXPECT_EQ(l.turbRhs(1, cellIndex(reg, 1, 0, 1, 1)), -2.0);
  }
}

// A uniform state is preserved on a distorted grid: every cell closes.
TEST(SaCentralFluxes, UniformStateOnDistortedGridGivesNoResidual) {
  FlowCase o;
  o.flowModel = 1;
  Global g = flowCase(4, 3, 3, distortedGrid(0.5, 0.25, 0.2, 0.2, 3), o);
  Region& reg = regionOf(g, 1);
  addSpalartAllmaras(reg);
  setUniform(reg, 1, Prim{1.2, 30.0, -10.0, 5.0, 1e5});
  Level& l = levelOf(reg, 1);
  l.turbVar.fill(4.0e-5);
  turbConvectiveFluxes(g, reg);
  forEachCell(reg, 1, [&](int i, int j, int k, int n) {
    if (isInterior(l, i, j, k)) {
      EXPECT_NEAR(l.turbRhs(1, n), 0.0, 1e-18) << i << ' ' << j << ' ' << k;
    }
  });
}

// Upwind dissipation of a single bump q = 1 in the cells i = 2: each of its
// two i-faces passes D = beta 0.5 A phi, so turbDiss holds -2D in the bump
// and +D in its neighbours. phi is |Vn| above the threshold entrLin, the
// parabola (Vn^2 + delta^2) / (2 delta) up to it, and |Vn| for a threshold 0.
TEST(SaDissipation, WaveSpeedAndStageWeight) {
  const double a = 0.05;
  struct Case {
    const char* label;
    double u, delta;
    int stage;
    double phi, beta;
  };
  const Case cases[] = {
      {"above the threshold", 30.0, 20.0, 1, 30.0, 1.0},
      {"at the threshold", 20.0, 20.0, 3, 20.0, 0.56},
      {"below the threshold", 10.0, 20.0, 5, (100.0 + 400.0) / 40.0, 0.44},
      {"no normal velocity", 0.0, 20.0, 1, 10.0, 1.0},
      {"threshold 0", 0.0, 0.0, 1, 0.0, 1.0},
      {"threshold 0, moving", -7.0, 0.0, 1, 7.0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Global g = convectionCase(BC_FARF, BC_FARF, c.u, 0.0);
    Region& reg = regionOf(g, 1);
    Level& l = levelOf(reg, 1);
    reg.entrLin = c.delta;
    reg.stage = c.stage;
    forEachCell(reg, 1, [&](int i, int, int, int n) { l.turbVar(1, n) = i == 2 ? 1.0 : 0.0; });
    l.turbDiss.fill(0.0);
    saDissipation(reg);
    const double d = c.beta * 0.5 * a * c.phi;
    for (int k = 1; k <= 2; ++k)
      for (int j = 1; j <= 3; ++j) {
        EXPECT_NEAR(l.turbDiss(1, cellIndex(reg, 1, 1, j, k)), d, 1e-15);
        EXPECT_NEAR(l.turbDiss(1, cellIndex(reg, 1, 2, j, k)), -2.0 * d, 1e-15);
        EXPECT_NEAR(l.turbDiss(1, cellIndex(reg, 1, 3, j, k)), d, 1e-15);
        EXPECT_NEAR(l.turbDiss(1, cellIndex(reg, 1, 4, j, k)), 0.0, 1e-15);
      }
    EXPECT_TRUE(std::isfinite(l.turbDiss(1, cellIndex(reg, 1, 1, 1, 1))));
  }
}

// Flow along the faces (u along x, a bump q = 1 in the cells j = 2, j-face
// area 0.1): Vn = 0, and the threshold adds only the excess of the parabola
// over the speed, (delta - |u|)^2 / (2 delta) below it and nothing above it,
// so it cannot diffuse nu~ across a shear layer; flow at rest keeps delta / 2.
TEST(SaDissipation, FlowAlongTheFaces) {
  const double a = 0.1;
  struct Case {
    double u, phi;
  };
  const Case cases[] = {{69.0, 0.0}, {-20.0, 0.0}, {10.0, 100.0 / 40.0}, {0.0, 10.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.u);
    Global g = convectionCase(BC_FARF, BC_FARF, c.u, 0.0);
    Region& reg = regionOf(g, 1);
    Level& l = levelOf(reg, 1);
    reg.entrLin = 20.0;
    reg.stage = 1;
    forEachCell(reg, 1, [&](int, int j, int, int n) { l.turbVar(1, n) = j == 2 ? 1.0 : 0.0; });
    l.turbDiss.fill(0.0);
    saDissipation(reg);
    const double d = 0.5 * a * c.phi;
    for (int k = 1; k <= 2; ++k)
      for (int i = 1; i <= 4; ++i) {
        EXPECT_NEAR(l.turbDiss(1, cellIndex(reg, 1, i, 1, k)), d, 1e-15);
        EXPECT_NEAR(l.turbDiss(1, cellIndex(reg, 1, i, 2, k)), -2.0 * d, 1e-15);
        EXPECT_NEAR(l.turbDiss(1, cellIndex(reg, 1, i, 3, k)), d, 1e-15);
      }
  }
}

// On a moving grid the normal velocity is taken relative to the face: faces
// that move with the flow see Vn = 0, hence phi = delta / 2.
TEST(SaDissipation, RelativeToMovingFaces) {
  Global g = convectionCase(BC_FARF, BC_FARF, 30.0, 0.0);
  Region& reg = regionOf(g, 1);
  Level& l = levelOf(reg, 1);
  reg.entrLin = 20.0;
  reg.stage = 1;
  l.gridSpeedFlag = 1;
  for (RealArray* gs : {&l.gridSpeedI, &l.gridSpeedJ, &l.gridSpeedK}) allocateNodes(reg, 1, *gs);
  for (int n = firstNode(reg, 1); n <= lastNode(reg, 1); ++n) l.gridSpeedI(n) = 30.0 * l.si(1, n);
  forEachCell(reg, 1, [&](int i, int, int, int n) { l.turbVar(1, n) = i == 2 ? 1.0 : 0.0; });
  l.turbDiss.fill(0.0);
  saDissipation(reg);
  EXPECT_NEAR(l.turbDiss(1, cellIndex(reg, 1, 2, 2, 1)), -2.0 * 0.5 * 0.05 * 10.0, 1e-15);
}

}  // namespace
}  // namespace vorn::test
