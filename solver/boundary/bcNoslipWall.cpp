#include "BoundaryUtil.h"
#include "PatchFaces.h"
#include "Routines.h"
#include "WallBc.h"
#include "WallExtrapolation.h"

namespace vorn {

// Adiabatic walls mirror the state about the wall velocity; isothermal walls
// set the wall temperature between boundary cell and first dummy cell and
// keep the boundary cell's pressure in every layer. The dependent variables
// of the dummy cells follow in one pass per layer (isothermal) or after all
// layers (adiabatic).
void bcNoslipWall(Global& g, Region& reg, Patch& patch, int onStart) {
  const int lev = reg.curLevel;
  Level& lv = levelOf(reg, lev);
  const PatchFaces pf = patchFaces(reg, patch, lev);
  if (pf.box.empty()) return;
  const bool adiabatic = patch.bcSwitch(1) == 1;
  // The wall moves with the grid's last motion; before the first motion of
  // the run (the refill at start-up) it rests.
  const bool moving = reg.movingGrid != 0 && lv.gridMoves > 0;
  const int ndv = static_cast<int>(lv.dv.stride());
  double* cv = lv.cv.at(0);
  const double* dv = lv.dv.at(0);

  // Node offsets of the two in-face directions (faces 1-2: j, k; 3-4: k, i; 5-6: i, j).
  long long e1, e2;
  if (patch.face <= 2) {
    e1 = pf.ns.di;
    e2 = pf.ns.dij;
  } else if (patch.face <= 4) {
    e1 = pf.ns.dij;
    e2 = 1;
  } else {
    e1 = 1;
    e2 = pf.ns.di;
  }

  for (int layer = 1; layer <= reg.dumcells; ++layer) {
    for (int k = pf.box.kbeg; k <= pf.box.kend; ++k)
      for (int j = pf.box.jbeg; j <= pf.box.jend; ++j)
        for (int i = pf.box.ibeg; i <= pf.box.iend; ++i) {
          const long long b = pf.cell(i, j, k);
          const long long d = b - layer * pf.cellStep;
          const long long m = b + bnd::mirrorDepth(lv, patch.face, layer) * pf.cellStep;

          double uw = 0.0, vw = 0.0, ww = 0.0;
          if (moving) {
            const long long n0 = pf.face(i, j, k);
            const long long nodes[4] = {n0, n0 + e1, n0 + e2, n0 + e1 + e2};
            for (long long n : nodes) {
              uw += lv.xyz(1, n) - lv.xyzOld(1, n);
              vw += lv.xyz(2, n) - lv.xyzOld(2, n);
              ww += lv.xyz(3, n) - lv.xyzOld(3, n);
            }
            const double f = 0.25 / g.deltaT;
            uw *= f;
            vw *= f;
            ww *= f;
          }

          double* qd = cv + 5 * d;
          const double* qm = cv + 5 * m;
          if (adiabatic) {
            adiabaticMirror(qd, qm, uw, vw, ww);
          } else {
            const long long gc = b * lv.gasPerCell[0], gm = b * lv.gasPerCell[1];
            const double cp = lv.gasProps(1, gc);
            const double rgas = 8314.3 / lv.gasProps(2, gm);
            const double gamma = cp / (cp - rgas);
            double t;
            if (layer == 1) {
              t = 2.0 * patch.bcValues(1, bcColumn(patch, i, j, k)) - dv[ndv * b + 3];
            } else {
              t = 2.0 * dv[ndv * (d + pf.cellStep) + 3] - dv[ndv * (d + 2 * pf.cellStep) + 3];
            }
            const double p = dv[ndv * b + 4];
            const double rho = p / (rgas * t);
            const double um = qm[1] / qm[0], vm = qm[2] / qm[0], wm = qm[3] / qm[0];
            qd[0] = rho;
            qd[1] = rho * (2.0 * uw - um);
            qd[2] = rho * (2.0 * vw - vm);
            qd[3] = rho * (2.0 * ww - wm);
            qd[4] = p / (gamma - 1.0) + 0.5 * rho * (um * um + vm * vm + wm * wm);
          }
        }
    // An isothermal layer reads the temperatures of the layer before it.
    if (!adiabatic || layer == reg.dumcells)
      dependentVariables(reg, layersBehind(pf.box, pf.step, adiabatic ? 1 : layer, layer), onStart);
  }
}

}  // namespace vorn
