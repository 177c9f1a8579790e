#include <cmath>

#include "GridMotion.h"
#include "IndexHelpers.h"
#include "ModError.h"
#include "NodeExchange.h"

namespace vorn {

void copyConnectionDeformation(Global& g, Region& reg, Region& src, const Patch& p, const Patch& sp, int mode,
                               RealArray& xyz, RealArray& srcXyz) {
  // An inactive source region holds no arrays to match with.
  if (src.active == 0) errorStop(g, ERR_SOURCE_REGION_INACTIVE);
  if (!isMatchedConnection(p.bcType)) return;

  Level& l1 = levelOf(reg, 1);
  const bool srcMoves = src.movingGrid != 0;
  // Orientation from the coordinates at the start of the step (a resting
  // source holds them in xyz).
  const RealArray& srcRef = srcMoves ? levelOf(src, 1).xyzOld : levelOf(src, 1).xyz;
  const PatchTransform t = connectionNodeTransform(reg, src, p, sp, l1.xyzOld, srcRef);
  const Box box = patchNodeRange(reg, p, 1);
  const Strides ns = nodeStrides(reg, 1);
  const Strides nss = nodeStrides(src, 1);
  const double cosA = std::cos(p.angle), sinA = std::sin(p.angle);
  int& flag = l1.faceDeformed[p.face - 1];

  for (int k = box.kbeg; k <= box.kend; ++k)
    for (int j = box.jbeg; j <= box.jend; ++j)
      for (int i = box.ibeg; i <= box.iend; ++i) {
        const int n = linearIndex(i, j, k, ns);
        double* x = xyz.at(n);
        const double* ref = mode == 1 ? l1.xyzWork.at(n) : nullptr;
        // A resting source counts as displacement 0 everywhere: it pins the
        // shared nodes (mode 0), or leaves them at their reference (mode 1).
        if (!srcMoves) {
          for (int c = 0; c < 3; ++c) x[c] = mode == 0 ? 0.0 : ref[c];
          if (mode == 0) flag = 1;
          continue;
        }
        double* q = srcXyz.at(mapPatchLinear(i, j, k, t, nss.di, nss.dij));
        if (patchType(p.bcType).periodicity == Periodicity::Rotational) {
          if (mode == 1) {
            for (int c = 0; c < 3; ++c) x[c] = ref[c];
            continue;
          }
          // The source's displacement turned onto this side as the dummy nodes
          // behind the patch are turned.
          const double r[3] = {q[0], cosA * q[1] + sinA * q[2], cosA * q[2] - sinA * q[1]};
          for (int c = 0; c < 3; ++c)
            if (std::abs(r[c]) > std::abs(x[c])) {
              x[c] = r[c];
              flag = 1;
            }
          continue;
        }
        for (int c = 0; c < 3; ++c) {
          if (mode == 0) {
            if (std::abs(q[c]) > std::abs(x[c])) {
              x[c] = q[c];
              flag = 1;
            }
          } else if (std::abs(q[c] - ref[c]) < 1e-30 || std::abs(x[c] - ref[c]) < 1e-30) {
            x[c] = ref[c];
          } else {
            x[c] = 0.5 * (x[c] + q[c]);
            q[c] = x[c];
          }
        }
      }
}

}  // namespace vorn
