// The dissipation with the convective fluxes in one sweep (central scheme) or
// with the upwind face fluxes formed once for both: the same bits in diss and
// rhs as the dissipation followed by the separate flux sweep.
#include <gtest/gtest.h>

#include <cmath>

#include "CaseBuilder.h"
#include "Discretisation.h"
#include "LocalTimeStep.h"

namespace vorn {
namespace {

using test::Vec3;

// The cross and quadratic terms make the gradients change from cell to cell and along all three
// axes. At the origin it gives density 1.2, velocity (90, 0, 0) and pressure 1.0e5.
test::Prim smoothState(const Vec3& x) {
  return test::Prim{1.2 + 0.1 * x[0] - 0.05 * x[1] * x[2], 90.0 + 30.0 * x[1] * x[1], -40.0 * x[2],
                    25.0 * x[0] * x[1], 1.0e5 * (1.0 + 0.02 * x[2] - 0.3 * x[0] * x[0])};
}

TEST(DissipationWithFluxes, SameBitsAsSeparateSweeps) {
  struct Row {
    const char* name;
    int discr, order, precond, lev, walls;
    DissStart start;
  };
  const Row rows[] = {
      {"central, fresh", 0, 2, 0, 1, 0, {}},
      {"central, kept part, walls", 0, 2, 0, 1, 1, {DissStart::Scale, 0.4}},
      {"central, coarse level", 0, 2, 0, 2, 0, {DissStart::Scale, 0.4}},
      {"upwind 2nd order", 1, 2, 0, 1, 0, {}},
      {"upwind 2nd order, kept part, walls", 1, 2, 0, 1, 1, {DissStart::Scale, 0.4}},
      {"upwind 2nd order preconditioned", 1, 2, 1, 1, 0, {}},
      {"upwind 1st order", 1, 1, 0, 1, 0, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Global g = test::flowCase(6, 5, 4, test::distortedGrid(0.1, 0.12, 0.09, 0.4), {.nLevels = 2});
    g.precondOn = row.precond;
    g.precondCoef = 1.0;
    g.mInfty = 0.3;
    g.limRefDens = 1.2;
    g.limRefVel = 100.0;
    g.limRefPress = 1.0e5;
    g.limRefVol = 1.0e-3;
    Region& reg = regionOf(g, 1);
    reg.discr = row.discr;
    reg.order = row.order;
    reg.entropy = 0.05;
    reg.limfac = 5.0;
    reg.curLevel = row.lev;
    reg.stage = 1;
    Level& lv = levelOf(reg, row.lev);
    if (row.walls) {
      lv.patch[0].bcType = BC_SLIPW;
      lv.patch[3].bcType = BC_SYMMETRY;
    }
    // Face fluxes formed on another state must not be taken.
    test::setStateAt(reg, row.lev, [](const Vec3& x) { return test::Prim{1.0, 10.0 * x[0], 0.0, 0.0, 9.0e4}; });
    // This has to run before smoothState is set; in the other order the fluxes it leaves would
    // belong to the tested state and prove nothing.
    if (row.lev == 1) roeDissipation2(g, reg);
    test::setStateAt(reg, row.lev, smoothState);
    // Runs once on the final state, ahead of both passes, so they share the same time step data.
    timeStepInviscid(g, reg);

    auto reset = [&] {
      // The start values differ by cell and component, so a kept part that is scaled wrongly or
      // dropped shows up in the comparison. Dummy cells are filled too.
      for (long long c = lv.diss.lo2(); c <= lv.diss.hi2(); ++c)
        for (int m = 1; m <= 5; ++m) lv.diss(m, c) = 0.25 * m + 0.001 * std::sin(0.7 * static_cast<double>(c));
      lv.rhs.fill(7.0);
    };
    reset();
    // A false return means the fluxes are still to be formed, and the sweep then does it.
    if (!dissipationWithFluxes(g, reg, row.start)) convectiveFluxesInterior(g, reg, true);
    // Kept aside because reset() and the reference pass write over both arrays.
    const RealArray diss = lv.diss, rhs = lv.rhs;

    reset();
    dissipation(g, reg, row.start);
    convectiveFluxesInterior(g, reg);
    for (long long c = lv.rhs.lo2(); c <= lv.rhs.hi2(); ++c)
      for (int m = 1; m <= 5; ++m) {
        // Exact equality without tolerance, over the dummy cells as well; the first mismatch ends
        // the whole test.
        ASSERT_EQ(diss(m, c), lv.diss(m, c)) << "cell " << c << " m " << m;
        ASSERT_EQ(rhs(m, c), lv.rhs(m, c)) << "cell " << c << " m " << m;
      }
    EXPECT_GT(std::fabs(lv.rhs(2, test::cellIndex(reg, row.lev, 2, 2, 2))), 0.0);
  }
}

}  // namespace
}  // namespace vorn
