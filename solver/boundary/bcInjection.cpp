#include <cmath>

#include "BoundaryUtil.h"
#include "PatchFaces.h"
#include "Routines.h"
#include "WallBc.h"
#include "WallExtrapolation.h"

namespace vorn {

// Injecting faces (temperature above 0) take the injected state in the first
// dummy layer, so that dummy and boundary cell average to it when allowed;
// closed faces act as a slip wall (Euler) or a resting adiabatic wall
// (Navier-Stokes); deeper layers of injecting faces are extrapolated. The
// layers read the dependent variables of boundary cells only, so those of the
// dummy cells follow in one pass after all layers.
void bcInjection(Region& reg, Patch& patch, int onStart) {
  const int lev = reg.curLevel;
  Level& lv = levelOf(reg, lev);
  const PatchFaces pf = patchFaces(reg, patch, lev);
  if (pf.box.empty()) return;
  const bool allowed = patch.bcSwitch(1) != 0;
  const double maxChange = patch.maxChange;
  const bool euler = reg.flowModel == FLOW_EULER;
  double* cv = lv.cv.at(0);
  const double* sv0 = pf.s->at(0);

  for (int layer = 1; layer <= reg.dumcells; ++layer)
    for (int k = pf.box.kbeg; k <= pf.box.kend; ++k)
      for (int j = pf.box.jbeg; j <= pf.box.jend; ++j)
        for (int i = pf.box.ibeg; i <= pf.box.iend; ++i) {
          const long long b = pf.cell(i, j, k);
          const long long d = b - layer * pf.cellStep;
          const long long m = b + bnd::mirrorDepth(lv, patch.face, layer) * pf.cellStep;
          const double* bcv = patch.bcValues.at(bcColumn(patch, i, j, k));
          const double temp = bcv[1];
          double* qd = cv + 5 * d;
          const double* qd1 = cv + 5 * (d + pf.cellStep);
          const double* qd2 = cv + 5 * (d + 2 * pf.cellStep);

          if (temp > 0.0 && layer == 1) {
            const double* sv = sv0 + 3 * pf.face(i, j, k);
            InjectionState s;
            const bool reflect = injectionReflects(patch, lv, b, bcv, pf.sign * sv[0], pf.sign * sv[1],
                                                   pf.sign * sv[2], s);
            const double qs[5] = {s.rho, s.rhoU, s.rhoV, s.rhoW, s.rhoE};
            const double* qb = cv + 5 * b;
            if (reflect) {
              for (int c = 0; c < 5; ++c) qd[c] = 2.0 * qs[c] - qb[c];
            } else {
              for (int c = 0; c < 5; ++c) qd[c] = qs[c];
            }
          } else if (euler) {
            limitedExtrapolation(qd, qd1, qd2, allowed, maxChange);
          } else if (temp <= 0.0) {
            adiabaticMirror(qd, cv + 5 * m, 0.0, 0.0, 0.0);
          } else {
            for (int c = 0; c < 5; ++c) qd[c] = 2.0 * qd1[c] - qd2[c];
          }
        }
  dependentVariables(reg, layersBehind(pf.box, pf.step, 1, reg.dumcells), onStart);
}

}  // namespace vorn
