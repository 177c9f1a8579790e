#include <algorithm>

#include "Routines.h"

namespace vorn {

// Moves the turbulence time levels on by one physical time step: n-1 to
// n-2, n to n-1 and the converged iterate to n.
void turbShiftTimeLevels(Region& reg) {
  Level& l = levelOf(reg, reg.curLevel);
  if (l.nTurbEq == 0) return;
  std::copy(l.turbVarNm1.storage().begin(), l.turbVarNm1.storage().end(), l.turbVarNm2.storage().begin());
  std::copy(l.turbVarN.storage().begin(), l.turbVarN.storage().end(), l.turbVarNm1.storage().begin());
  std::copy(l.turbVar.storage().begin(), l.turbVar.storage().end(), l.turbVarN.storage().begin());
}

}  // namespace vorn
