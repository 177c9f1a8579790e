#include <algorithm>
#include <limits>

#include "CentralFlux.h"
#include "Discretisation.h"
#include "PatchFaces.h"

namespace vorn {

// Central flux between each boundary cell of the patch and its first dummy
// cell, with the face vector and grid speed turned outward; only the boundary
// cell's residual changes.
void centralPatchFluxes(Global& g, Region& reg, Patch& patch) {
  centralPatchFluxes(g, reg, patch, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

void centralPatchFluxes(Global&, Region& reg, Patch& patch, int kFirst, int kLast) {
  const int lev = reg.curLevel;
  Level& lv = levelOf(reg, lev);
  const PatchFaces pf = patchFaces(reg, patch, lev);
  if (pf.box.empty()) return;
  const int ndv = static_cast<int>(lv.dv.stride());
  const double s = pf.sign;
  const double* gs0 = pf.speed->at(0);
  const long long base = pf.cell(pf.box.ibeg, pf.box.jbeg, pf.box.kbeg);
  const double* cv = lv.cv.at(base);
  const double* dv = lv.dv.at(base);
  double* rhs = lv.rhs.at(base);
  const double* sv0 = pf.s->at(0);
  double f[5];
  for (int k = std::max(pf.box.kbeg, kFirst); k <= std::min(pf.box.kend, kLast); ++k)
    for (int j = pf.box.jbeg; j <= pf.box.jend; ++j)
      for (int i = pf.box.ibeg; i <= pf.box.iend; ++i) {
        const long long b = pf.cell(i, j, k) - base;
        const long long d = b - pf.cellStep;
        const long long face = pf.face(i, j, k);
        const double* sv = sv0 + 3 * face;
        centralFaceFlux(cv + 5 * b, cv + 5 * d, dv[ndv * b + 4], dv[ndv * d + 4], s * sv[0], s * sv[1], s * sv[2],
                        s * gs0[pf.speedFlag * face], f);
        double* r = rhs + 5 * b;
        for (int m = 0; m < 5; ++m) r[m] += f[m];
      }
}

}  // namespace vorn
