#include <cmath>

#include "CaseInput.h"
#include "PatchFaces.h"
#include "Routines.h"
#include "WallBc.h"

namespace vorn {

// Mass-flux vectors of the injection faces: on level 1 -mfRate times the
// outward unit normal of each face of a distributed patch (zero for a patch
// with one value set, whose state then follows the face normal); coarser
// levels take the means of the finer faces.
void bcInjectionMassFlux(Global& g, Region& reg) {
  const int nLevels = static_cast<int>(reg.level.size()) < g.nLevels ? static_cast<int>(reg.level.size()) : g.nLevels;
  for (int lev = 1; lev <= nLevels; ++lev) {
    Level& lv = levelOf(reg, lev);
    for (std::size_t p = 0; p < lv.patch.size(); ++p) {
      Patch& patch = lv.patch[p];
      if (patchType(patch.bcType).wall != WallKind::Injection) continue;
      if (lev > 1) {
        coarsenPatchData(g, levelOf(reg, lev - 1).patch[p], patch);
        continue;
      }
      if (patch.distrib == 0) {
        for (long long c = patch.bcValues.lo(); c <= patch.bcValues.hi(); ++c)
          for (int v = 3; v <= 5; ++v) patch.bcValues(v, c) = 0.0;
        continue;
      }
      const PatchFaces pf = patchFaces(reg, patch, lev);
      const double* sv0 = pf.s->at(0);
      for (int k = pf.box.kbeg; k <= pf.box.kend; ++k)
        for (int j = pf.box.jbeg; j <= pf.box.jend; ++j)
          for (int i = pf.box.ibeg; i <= pf.box.iend; ++i) {
            const double* sv = sv0 + 3 * pf.face(i, j, k);
            const double sx = pf.sign * sv[0], sy = pf.sign * sv[1], sz = pf.sign * sv[2];
            const double area = std::sqrt(sx * sx + sy * sy + sz * sz);
            double* bcv = patch.bcValues.at(bcColumn(patch, i, j, k));
            const double f = -bcv[0] / area;
            bcv[2] = f * sx;
            bcv[3] = f * sy;
            bcv[4] = f * sz;
          }
    }
  }
}

}  // namespace vorn
