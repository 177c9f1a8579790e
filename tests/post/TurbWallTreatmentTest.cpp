/*
 * Runs the wall treatment on a one-region grid with a single no-slip face and compares dummy cells
 * behind two opposite faces with a copy taken beforehand.
 */
#include <gtest/gtest.h>

#include "CaseBuilder.h"
#include "Global.h"
#include "IndexHelpers.h"
#include "Post.h"

namespace vorn::test {
namespace {

// Only the no-slip patches of a Spalart-Allmaras region get the wall condition.
TEST(TurbWallTreatment, NoslipPatchesOfSpalartAllmarasRegions) {
  for (const int model : {1, 2}) {
    SCOPED_TRACE(model);
    Global g;
    g.nRegions = 1;
    g.regions.push_back(turbulentRegion(2, 2, 2, BC_SLIPW));
    Region& reg = g.regions[0];
    reg.turbModel = model;
    Level& l = reg.level[0];
    l.patch[0].bcType = BC_NOSLIP;  // face 1
    const Level before = l;
    turbWallTreatment(g, 1);

    const Strides s = cellStrides(reg, 1);
    // With 2 cells along i, index 0 lies just outside face 1 and index 3 just outside face 2.
    const int behindFace1 = linearIndex(0, 1, 1, s);
    const int behindFace2 = linearIndex(3, 1, 1, s);
    const int cell1 = linearIndex(1, 1, 1, s);
    // Negating the first cell's value makes the mean across the wall zero; under model 1 even the
    // no-slip face keeps its old value.
    EXPECT_EQ(l.turbVar(1, behindFace1), model == 2 ? -before.turbVar(1, cell1) : before.turbVar(1, behindFace1));
    EXPECT_EQ(l.turbVar(1, behindFace2), before.turbVar(1, behindFace2));
  }
}

}  // namespace
}  // namespace vorn::test
