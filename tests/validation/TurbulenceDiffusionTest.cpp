// Diffusion of the Spalart-Allmaras working variable against theory: between
// a wall (nu~ = 0) and a plane held at nu~ = qH, the steady state of
// d/dy((nu + nu~) dnu~/dy) = 0 is nu nu~ + nu~^2 / 2 = C y with
// C = (nu qH + qH^2 / 2) / H. The diffusion flux alone is marched to that
// state in pseudo time on grids refined towards the wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "CaseBuilder.h"
#include "DummyCells.h"
#include "Turbulence.h"

namespace vorn::test {
namespace {

constexpr double kH = 1.0;   // distance of the outer plane from the wall, m
constexpr double kNu = 1.0;  // laminar kinematic viscosity, m^2/s
constexpr double kQH = 2.0;  // nu~ at the outer plane, m^2/s: the coefficient triples across the gap

double exactProfile(double y) {
  const double c = (kNu * kQH + 0.5 * kQH * kQH) / kH;
  return -kNu + std::sqrt(kNu * kNu + 2.0 * c * y);
}

// Node j of n cells across the gap, clustered towards the wall at y = 0.
double nodeY(int j, int n) {
  const double b = 1.5;
  return kH * (std::exp(b * (j - 1) / n) - 1.0) / (std::exp(b) - 1.0);
}

// Largest deviation of the steady cell values from the exact profile, on a
// column of n cells: no-slip wall on face 3, the outer plane on face 4 (its
// flat dummy cells hold qH, as behind an inflow), symmetry planes on the sides.
double steadyError(int n) {
  const NodeMap nodes = [n](int i, int j, int k) -> Vec3 { return {0.1 * (i - 1), nodeY(j, n), 0.1 * (k - 1)}; };
  Region reg = flowRegion(1, n, 1, nodes, FlowCase{.bcType = BC_SYMMETRY, .flowModel = 1, .dummies = DummyNodes::Copies});
  addSpalartAllmaras(reg);
  reg.curLevel = 1;
  reg.stage = 1;
  reg.visc = 1.2 * kNu;
  setUniform(reg, 1, Prim{1.2, 0.0, 0.0, 0.0, 1e5});
  Level& l = reg.level[0];
  l.patch[2].bcType = BC_NOSLIP;
  l.patch[3].bcType = BC_INFLOW;

  // Boundary values: the mirror image -nu~ behind the wall, qH behind the
  // outer plane, the value of the same row behind the symmetry planes.
  auto setDummies = [&] {
    forEachCell(reg, 1, [&](int i, int j, int k, int c) {
      if (isInterior(l, i, j, k)) return;
      if (j > n)
        l.turbVar(1, c) = kQH;
      else if (j < 1)
        l.turbVar(1, c) = -l.turbVar(1, cellIndex(reg, 1, 1, 1 - j, 1));
      else
        l.turbVar(1, c) = l.turbVar(1, cellIndex(reg, 1, 1, j, 1));
    });
  };
  for (int j = 1; j <= n; ++j) l.turbVar(1, cellIndex(reg, 1, 1, j, 1)) = kQH * (j - 0.5) / n;

  // Explicit pseudo-time steps, each cell at its own stable step.
  double dyMin = kH;
  for (int j = 1; j <= n; ++j) dyMin = std::min(dyMin, nodeY(j + 1, n) - nodeY(j, n));
  const double sigma = reg.sigma;
  std::vector<double> step(static_cast<std::size_t>(n) + 1);
  for (int j = 1; j <= n; ++j) {
    const double dy = nodeY(j + 1, n) - nodeY(j, n);
    step[static_cast<std::size_t>(j)] = 0.2 * dy * dy * sigma / (kNu + kQH) / l.vol(cellIndex(reg, 1, 1, j, 1));
  }
  for (int it = 0; it < 2000000; ++it) {
    setDummies();
    turbGradients(reg, 1);
    fillDummyFaces(reg, 1, l.turbGrad);
    l.turbDiss.fill(0.0);
    saViscousFluxes(reg);
    double change = 0.0;
    for (int j = 1; j <= n; ++j) {
      const int c = cellIndex(reg, 1, 1, j, 1);
      const double dq = step[static_cast<std::size_t>(j)] * l.turbDiss(1, c);
      l.turbVar(1, c) += dq;
      change = std::max(change, std::fabs(dq));
    }
    if (change < 1e-14 * kQH) break;
  }

  double err = 0.0;
  for (int j = 1; j <= n; ++j) {
    const int c = cellIndex(reg, 1, 1, j, 1);
    err = std::max(err, std::fabs(l.turbVar(1, c) - exactProfile(l.xyzCentre(2, c))));
  }
  return err;
}

TEST(TurbulenceDiffusion, SteadyProfileBetweenWallAndOuterPlane) {
  const int cells[] = {8, 16, 32};
  double err[3];
  for (int m = 0; m < 3; ++m) err[m] = steadyError(cells[m]);
  for (int m = 0; m < 3; ++m) {
    std::printf("cells %2d: largest error of nu~ %.3e (of qH %.1f)", cells[m], err[m], kQH);
    if (m > 0) std::printf(", order %.2f", std::log2(err[m - 1] / err[m]));
    std::printf("\n");
  }
  EXPECT_LT(err[2], 1e-3 * kQH);
  EXPECT_GT(std::log2(err[1] / err[2]), 1.8);
}

}  // namespace
}  // namespace vorn::test
