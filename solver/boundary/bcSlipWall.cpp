#include <algorithm>

#include "PatchFaces.h"
#include "Routines.h"
#include "WallBc.h"
#include "WallExtrapolation.h"

namespace vorn {

// Every dummy layer by limited extrapolation from the two cells inside it;
// the dependent variables in one pass after them. An inviscid region uses
// those of the first layer alone: its wall faces carry the pressure flux and
// no dissipation, so the deeper layers' values would only enter sensors of
// the closed faces, and they are not formed.
void bcSlipWall(Region& reg, Patch& patch, int onStart) {
  const int lev = reg.curLevel;
  Level& lv = levelOf(reg, lev);
  const PatchFaces pf = patchFaces(reg, patch, lev);
  if (pf.box.empty()) return;
  const bool allowed = patch.bcSwitch(1) != 0;
  const double maxChange = patch.maxChange;
  double* cv = lv.cv.at(0);
  if (!allowed) {
    // Each layer copies the one inside it, a row of cells along i at a time.
    const long long n = 5LL * (pf.box.iend - pf.box.ibeg + 1);
    for (int layer = 1; layer <= reg.dumcells; ++layer)
      for (int k = pf.box.kbeg; k <= pf.box.kend; ++k)
        for (int j = pf.box.jbeg; j <= pf.box.jend; ++j) {
          const long long d = pf.cell(pf.box.ibeg, j, k) - layer * pf.cellStep;
          const double* in = cv + 5 * (d + pf.cellStep);
          std::copy(in, in + n, cv + 5 * d);
        }
  } else {
    for (int layer = 1; layer <= reg.dumcells; ++layer)
      for (int k = pf.box.kbeg; k <= pf.box.kend; ++k)
        for (int j = pf.box.jbeg; j <= pf.box.jend; ++j)
          for (int i = pf.box.ibeg; i <= pf.box.iend; ++i) {
            const long long d = pf.cell(i, j, k) - layer * pf.cellStep;
            limitedExtrapolation(cv + 5 * d, cv + 5 * (d + pf.cellStep), cv + 5 * (d + 2 * pf.cellStep), true,
                                 maxChange);
          }
  }
  const int deepest = reg.flowModel == FLOW_EULER ? std::min(reg.dumcells, 1) : reg.dumcells;
  dependentVariables(reg, layersBehind(pf.box, pf.step, 1, deepest), onStart);
}

}  // namespace vorn
