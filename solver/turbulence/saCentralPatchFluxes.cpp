#include "PatchFaces.h"
#include "Turbulence.h"

namespace vorn {

// The interior face rule with the first dummy cell in place of the missing
// neighbour; only the boundary cell's residual changes. On a minimum face the
// boundary cell is the higher-index cell of its face, on a maximum face the
// lower one, hence the sign.
void saCentralPatchFluxes(Region& reg, Patch& patch) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const PatchFaces pf = patchFaces(reg, patch, lev);
  if (pf.box.empty()) return;
  const int ne = l.nTurbEq;
  const double sign = pf.sign;
  for (int e = 1; e <= ne; ++e)
    for (int k = pf.box.kbeg; k <= pf.box.kend; ++k)
      for (int j = pf.box.jbeg; j <= pf.box.jend; ++j)
        for (int i = pf.box.ibeg; i <= pf.box.iend; ++i) {
          const long long b = pf.cell(i, j, k);
          const long long d = b - pf.cellStep;
          const long long face = pf.face(i, j, k);
          const double* s = pf.s->at(face);
          const double g = (*pf.speed)(pf.speedFlag * face);
          const double* ub = l.dv.at(b);
          const double* ud = l.dv.at(d);
          const double flux = 0.5 * ((ub[0] * s[0] + ub[1] * s[1] + ub[2] * s[2] - g) * l.turbVar(e, b) +
                                     (ud[0] * s[0] + ud[1] * s[1] + ud[2] * s[2] - g) * l.turbVar(e, d));
          l.turbRhs(e, b) += sign * flux;
        }
}

}  // namespace vorn
