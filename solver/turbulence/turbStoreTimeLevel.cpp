#include <algorithm>

#include "Routines.h"

namespace vorn {

// Copies turbVar of every owned region's current level into the time level
// n (index 0), n-1 (1) or n-2 (any other index).
void turbStoreTimeLevel(Global& g, int index) {
  for (Region& reg : g.regions) {
    if (!isOwned(g, reg)) continue;
    Level& l = levelOf(reg, reg.curLevel);
    if (l.nTurbEq == 0) continue;
    RealArray& dst = index == 0 ? l.turbVarN : (index == 1 ? l.turbVarNm1 : l.turbVarNm2);
    std::copy(l.turbVar.storage().begin(), l.turbVar.storage().end(), dst.storage().begin());
  }
}

}  // namespace vorn
