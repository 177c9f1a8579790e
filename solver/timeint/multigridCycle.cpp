#include "Multigrid.h"
#include "Routines.h"

namespace vorn {

void multigridCycle(Global& g) {
  static const CycleSteps steps{hybridMultistage,  turbHybridMultistage, levelResidual,
                                injection,         restrictResiduals,    prolongateCorrections};
  runMultigridCycle(g, steps);
}

}  // namespace vorn
