#include <gtest/gtest.h>

#include <cmath>

#include "CaseBuilder.h"
#include "DummyCells.h"
#include "Turbulence.h"

namespace vorn::test {
namespace {

// A Navier-Stokes region with the Spalart-Allmaras arrays, rho = 1.2 and
// mu = 1.8e-5 (reg.visc) everywhere, on stage 1 (blending factor 1).
Region saRegion(int ni, int nj, int nk, const NodeMap& nodes, int bcType = BC_FARF,
                DummyNodes dummies = DummyNodes::Continued) {
  Region reg = flowRegion(ni, nj, nk, nodes, FlowCase{.bcType = bcType, .flowModel = 1, .dummies = dummies});
  addSpalartAllmaras(reg);
  reg.curLevel = 1;
  setUniform(reg, 1, Prim{1.2, 0.0, 0.0, 0.0, 1e5});
  return reg;
}

void setTurbVar(Region& reg, const std::function<double(const Vec3&)>& q) {
  Level& l = reg.level[0];
  forEachCell(reg, 1, [&](int i, int j, int k, int n) { l.turbVar(1, n) = q(cellCentre(reg, 1, i, j, k)); });
}

// The interior gradient of a linear field is exact on a uniform Cartesian
// grid whose dummy layer continues it; a constant field has zero gradient
// also on a distorted grid.
TEST(TurbGradients, LinearFieldExactConstantFieldZero) {
  struct Case {
    const char* label;
    NodeMap nodes;
    Vec3 slope;
  };
  const Case cases[] = {
      {"linear, uniform Cartesian grid", boxGrid(0.1, 0.2, 0.05), {3.0, -2.0, 0.5}},
      {"constant, distorted grid", distortedGrid(0.1, 0.2, 0.05, 0.4), {0.0, 0.0, 0.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Region reg = saRegion(4, 3, 5, c.nodes);
    setTurbVar(reg, [&](const Vec3& x) { return 1.0 + dot(c.slope, x); });
    reg.level[0].turbGrad.fill(7.0);
    turbGradients(reg, 1);
    const Level& l = reg.level[0];
    forEachCell(reg, 1, [&](int i, int j, int k, int n) {
      if (!isInterior(l, i, j, k)) return;
      for (int d = 0; d < 3; ++d)
        EXPECT_NEAR(l.turbGrad(d + 1, n), c.slope[static_cast<std::size_t>(d)], 1e-12) << i << j << k << d;
    });
  }
}

// A constant field neither has gradients nor diffuses, also on a distorted grid.
TEST(SaViscousFluxes, ConstantFieldGivesNoFlux) {
  Region reg = saRegion(4, 3, 5, distortedGrid(0.1, 0.2, 0.05, 0.4));
  setTurbVar(reg, [](const Vec3&) { return 3e-4; });
  turbGradients(reg, 1);
  fillDummyFaces(reg, 1, reg.level[0].turbGrad);
  saViscousFluxes(reg);
  const Level& l = reg.level[0];
  forEachCell(reg, 1, [&](int i, int j, int k, int n) { EXPECT_NEAR(l.turbDiss(1, n), 0.0, 1e-15) << i << j << k; });
}

// Boundary cells of height dy = 0.2 next to face 3 hold nu~ = q0, their
// flat dummy cells -q0 (the no-slip image), every other cell q0, with zero
// gradients. The face gradient at face 3 is the difference quotient over
// the distance to the mirror point of the boundary cell's centre, dy, at
// walls and symmetry planes, and over the distance to the flat dummy cell's
// centre, dy / 2, elsewhere. With q_L + q_R = 0 the flux into a boundary cell
// of face area A = dx dz is then -(2 nu / sigma) (2 q0 / dy) A / 2 at a
// mirror patch, twice that elsewhere.
TEST(SaViscousFluxes, WallFacesTakeTheDerivativeToTheMirrorPoint) {
  const double dx = 0.1, dy = 0.2, dz = 0.05, q0 = 3e-4;
  const double nu = 1.8e-5 / 1.2, sigma = 0.6666666666666666, area = dx * dz;
  const double mirrorFlux = -2.0 * nu / sigma * q0 / dy * area;
  struct Case {
    int bcType;
    double flux;
  };
  const Case cases[] = {{BC_NOSLIP, mirrorFlux},      {BC_SLIPW, mirrorFlux},      {BC_INJECT, mirrorFlux},
                        {BC_SYMMETRY, mirrorFlux},    {BC_FARF, 2.0 * mirrorFlux}, {BC_OUTFLOW, 2.0 * mirrorFlux}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bcType);
    Region reg = saRegion(3, 2, 2, boxGrid(dx, dy, dz), BC_SYMMETRY, DummyNodes::Copies);
    reg.level[0].patch[2].bcType = c.bcType;  // face 3
    Level& l = reg.level[0];
    forEachCell(reg, 1, [&](int, int j, int, int n) { l.turbVar(1, n) = j <= 0 ? -q0 : q0; });
    saViscousFluxes(reg);
    for (int k = 1; k <= 2; ++k)
      for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(l.turbDiss(1, cellIndex(reg, 1, i, 1, k)), c.flux, 1e-12 * std::fabs(c.flux)) << i << k;
        EXPECT_NEAR(l.turbDiss(1, cellIndex(reg, 1, i, 2, k)), 0.0, 1e-20) << i << k;
      }
  }
}

// Two cells whose centres coincide (a degenerate dummy cell) give no
// direction for the difference quotient: the face gradient is the mean of
// the two cell gradients. Here the dummy cell behind face 1 of cell (1, 1, 1)
// is moved onto that cell's centre; both cells have gradient (g, 0, 0) and
// differ in nu~ by 1e-4, which would make the flux infinite or undefined.
TEST(SaViscousFluxes, CoincidentCentresUseTheMeanGradient) {
  const double dy = 0.2, dz = 0.05, g = 0.5, q = 2e-4, dq = 1e-4;
  Region reg = saRegion(2, 1, 1, boxGrid(0.1, dy, dz));
  Level& l = reg.level[0];
  const int r = cellIndex(reg, 1, 1, 1, 1), d = cellIndex(reg, 1, 0, 1, 1);
  for (int c = 1; c <= 3; ++c) l.xyzCentre(c, d) = l.xyzCentre(c, r);
  l.turbVar.fill(q);
  l.turbVar(1, d) = q + dq;
  l.turbGrad(1, r) = g;
  l.turbGrad(1, d) = g;
  saViscousFluxes(reg);
  // S = (-dy dz, 0, 0); coefficient (2 nu + 2 q + dq) / (2 sigma).
  const double nu = 1.8e-5 / 1.2, sigma = 0.6666666666666666;
  const double face = -dy * dz * g * (2.0 * nu + 2.0 * q + dq) * 0.5 / sigma;
  // The face to cell (2, 1, 1) (gradient 0, equal nu~) carries nothing: its
  // face gradient along the line between the centres is the difference
  // quotient 0, the rest of the mean gradient is parallel to the face.
  ASSERT_TRUE(std::isfinite(l.turbDiss(1, r)));
  EXPECT_NEAR(l.turbDiss(1, r), face, 1e-12 * std::fabs(face));
}

// The stage's blending factor scales the flux; turbViscousFluxes adds it
// only for the Spalart-Allmaras model.
TEST(TurbViscousFluxes, BlendingFactorAndModel) {
  auto diffused = [](int model, int stage) {
    Region reg = saRegion(3, 3, 3, boxGrid(0.1, 0.2, 0.05));
    setTurbVar(reg, [](const Vec3& x) { return 1e-4 * (1.0 + x[0] * x[0] + x[1]); });
    turbGradients(reg, 1);
    fillDummyFaces(reg, 1, reg.level[0].turbGrad);
    reg.turbModel = model;
    reg.stage = stage;
    turbViscousFluxes(reg);
    return reg.level[0].turbDiss(1, cellIndex(reg, 1, 2, 2, 2));
  };
  const double full = diffused(2, 1);
  EXPECT_NE(full, 0.0);
  EXPECT_NEAR(diffused(2, 3), 0.56 * full, 1e-12 * std::fabs(full));
  EXPECT_EQ(diffused(2, 2), 0.0);
  EXPECT_EQ(diffused(1, 1), 0.0);
}

}  // namespace
}  // namespace vorn::test
