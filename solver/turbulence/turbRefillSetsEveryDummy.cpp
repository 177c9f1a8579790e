#include "IndexHelpers.h"
#include "Turbulence.h"

namespace vorn {

// On the finest level in use every patch applies its condition (the patches
// cover the block faces) and the block-edge means set every edge and corner
// cell. Not so on a level one cell thick somewhere (a linear extrapolation
// reads the dummy layer behind the opposite face, which may not be refilled
// yet) or with singular lines (they read dummy cells of other patches,
// possibly singular ones refilled after them).
bool turbRefillSetsEveryDummy(const Global& g, const Region& reg) {
  const Level& l = levelOf(reg, reg.curLevel);
  if (reg.curLevel != g.startLevel || reg.external != 0) return false;
  if (l.icells < 2 || l.jcells < 2 || l.kcells < 2) return false;
  for (const Patch& p : l.patch)
    if (p.bcType == BC_SINGULAR) return false;
  return true;
}

}  // namespace vorn
