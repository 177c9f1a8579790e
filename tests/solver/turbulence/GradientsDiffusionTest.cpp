#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "CaseBuilder.h"
#include "DummyCells.h"
#include "Routines.h"
#include "Turbulence.h"

namespace vorn::test {
namespace {

// A Navier-Stokes region with the Spalart-Allmaras arrays, rho = 1.2 and
// mu = 1.8e-5 (reg.visc) everywhere, on stage 1 (blending factor 1).
Region saRegion(int ni, int nj, int nk, const NodeMap& nodes, int bcType = BC_FARF,
                DummyNodes dummies = DummyNodes::Continued) {
  Region reg = flowRegion(ni, nj, nk, nodes, FlowCase{.bcType = bcType, .flowModel = 1, .dummies = dummies});
  // Farfield patches (of whatever type now) at a free stream of Mach 0.5.
  for (Patch& p : reg.level[0].patch) setBcValues(p, {0.5, 0.0, 0.0, 1.0e5, 288.15});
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
// flat dummy cells -q0, every other cell q0, with zero gradients. The face
// gradient at face 3 is the difference quotient over the distance that
// matches what the boundary condition stores there: to the mirror point of
// the boundary cell's centre (walls, symmetry planes) or to the next cell's
// centre reflected through it (extrapolating outflow, slip walls and
// farfields whose flow leaves the region), both dy, and to the flat dummy
// cell's centre, dy / 2, where the dummy cell holds the face value (inflow,
// injection, farfields whose flow enters); a farfield at rest, whose dummy
// cell holds half of each, takes the point halfway between the two, 3 dy /
// 4. With q_L + q_R = 0 the flux into a boundary cell of face area A = dx dz
// is then -(2 nu / sigma) (2 q0 / dy) A / 2, twice that at the face values,
// 4/3 of it halfway.
TEST(SaViscousFluxes, BoundaryFacesTakeTheDistanceOfWhatTheDummyCellHolds) {
  const double dx = 0.1, dy = 0.2, dz = 0.05, q0 = 3e-4;
  const double nu = 1.8e-5 / 1.2, sigma = 0.6666666666666666, area = dx * dz;
  const double mirrorFlux = -2.0 * nu / sigma * q0 / dy * area;
  struct Case {
    int bcType;
    double flux;
    double v = 0.0;  // velocity along y: through face 3, positive entering
  };
  const Case cases[] = {{BC_NOSLIP, mirrorFlux},         {BC_SLIPW, mirrorFlux},
                        {BC_INJECT, 2.0 * mirrorFlux},   {BC_SYMMETRY, mirrorFlux},
                        {BC_FARF, mirrorFlux, -30.0},    {BC_FARF, 2.0 * mirrorFlux, 30.0},
                        {BC_FARF, 4.0 / 3.0 * mirrorFlux}, {BC_OUTFLOW, mirrorFlux},
                        {BC_INFLOW, 2.0 * mirrorFlux}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bcType) + ", v " + std::to_string(c.v));
    Region reg = saRegion(3, 2, 2, boxGrid(dx, dy, dz), BC_SYMMETRY, DummyNodes::Copies);
    reg.level[0].patch[2].bcType = c.bcType;  // face 3
    setUniform(reg, 1, Prim{1.2, 0.0, c.v, 0.0, 1e5});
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
// (an inflow face, whose dummy cell holds the value at its own centre) is
// moved onto that cell's centre; both cells have gradient (g, 0, 0) and
// differ in nu~ by 1e-4, which would make the flux infinite or undefined.
TEST(SaViscousFluxes, CoincidentCentresUseTheMeanGradient) {
  const double dy = 0.2, dz = 0.05, g = 0.5, q = 2e-4, dq = 1e-4;
  Region reg = saRegion(2, 1, 1, boxGrid(0.1, dy, dz), BC_INFLOW);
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

// A field linear in the distance from face 3 or 4 on a grid stretched
// towards that face, the dummy cells filled by the turbulence boundary
// conditions and the cell gradients exact: the diffusion flux through every
// face of the patch, which the flat dummy cell alone receives, is the exact
// one, (S . grad nu~) times the face's (nu_L + nu_R + q_L + q_R) / (2 sigma),
// for each patch type: prescribed values at inflow, injection and farfield
// inflow faces (the field's value on the face), extrapolated values at
// outflow, slip-wall and farfield outflow faces, their blend at farfield
// faces along the flow, the no-slip mirror (a field vanishing on the wall).
TEST(SaViscousFluxes, DiffusionThroughEveryPatchTypeIsExactForALinearField) {
  const double rho = 1.2, mu = 1.8e-5, nu = mu / rho, sigma = 0.6666666666666666;
  const double slope = 2e-3, q0 = 2e-4, u = 30.0;
  const int nj = 5;
  // Nodes in y at 0, h, h + 1.6 h, ... (ratio 1.6), Cartesian in x and z; flat dummy layers.
  auto yNode = [](int j) { return 0.01 * (std::pow(1.6, j - 1) - 1.0) / 0.6; };
  const double height = yNode(nj + 1);
  const NodeMap nodes = [&](int i, int j, int k) -> Vec3 {
    auto clamp = [](int m, int n) { return std::min(std::max(m, 1), n + 1); };
    return {0.1 * (clamp(i, 3) - 1), yNode(clamp(j, nj)), 0.05 * (clamp(k, 2) - 1)};
  };
  struct Case {
    const char* label;
    int bcType;
    double v;         // normal velocity of the flow, inward positive
    bool zeroOnFace;  // the field vanishes on the patch (no-slip wall)
  };
  const Case cases[] = {
      {"inflow", BC_INFLOW, u, false},           {"injection", BC_INJECT, u, false},
      {"farfield, inflow", BC_FARF, u, false},   {"farfield, outflow", BC_FARF, -u, false},
      {"farfield, along the face", BC_FARF, 0.0, false},
      {"farfield, nearly along", BC_FARF, -0.5, false},
      {"outflow", BC_OUTFLOW, -u, false},        {"slip wall", BC_SLIPW, 0.0, false},
      {"no-slip wall", BC_NOSLIP, 0.0, true},
  };
  for (const Case& c : cases)
    for (const int face : {3, 4}) {
      SCOPED_TRACE(std::string(c.label) + ", face " + std::to_string(face));
      Region reg = saRegion(3, nj, 2, nodes, BC_SYMMETRY, DummyNodes::Copies);
      Level& l = reg.level[0];
      // Distance d from the patch's face; q = q0 + slope d (slope d alone at a wall).
      const double sign = face == 3 ? 1.0 : -1.0;  // inward normal along +y or -y
      setUniform(reg, 1, Prim{rho, 0.0, sign * c.v, 0.0, 1e5});
      for (Patch& p : l.patch) {
        p.nTurbBcVar = 1;
        p.turbBcValues.allocate(1, 1, 0, 1);
        p.turbBcValues(1, 0) = p.turbBcValues(1, 1) = q0 * rho / mu;  // the field's value on the face
      }
      patchOf(l, face).bcType = c.bcType;
      const double base = c.zeroOnFace ? 0.0 : q0;
      setTurbVar(reg, [&](const Vec3& x) { return base + slope * (face == 3 ? x[1] : height - x[1]); });
      Global g = makeGlobal({reg});
      Region& r = regionOf(g, 1);
      turbBoundaryConditions(g, 1);
      Level& lv = r.level[0];
      for (long long n = lv.turbGrad.lo2(); n <= lv.turbGrad.hi2(); ++n) {
        lv.turbGrad(1, n) = lv.turbGrad(3, n) = 0.0;
        lv.turbGrad(2, n) = sign * slope;
      }
      lv.turbDiss.fill(0.0);
      saViscousFluxes(r);
      const int jb = face == 3 ? 1 : nj, jd = face == 3 ? 0 : nj + 1;
      for (int k = 1; k <= 2; ++k)
        for (int i = 1; i <= 3; ++i) {
          const int b = cellIndex(r, 1, i, jb, k), d = cellIndex(r, 1, i, jd, k);
          const int node = nodeIndex(r, 1, i, face == 3 ? 1 : nj + 1, k);
          const double sy = lv.sj(2, node);
          const double coef = (2.0 * nu + lv.turbVar(1, b) + lv.turbVar(1, d)) * 0.5 / sigma;
          // The dummy cell is the lower cell of face 3 (the flux subtracted), the higher of face 4.
          const double expected = (face == 3 ? -1.0 : 1.0) * sy * sign * slope * coef;
          EXPECT_NEAR(lv.turbDiss(1, d), expected, 1e-9 * std::fabs(expected)) << i << k;
        }
    }
}

}  // namespace
}  // namespace vorn::test
