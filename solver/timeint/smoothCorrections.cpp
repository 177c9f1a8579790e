#include "Multigrid.h"
#include "SmoothingSweep.h"
#include "TimeInt.h"

namespace vorn {

// The corrections behind symmetry planes and slip walls follow the smoothed
// interior from pass to pass, so that these act as mirrors in every pass.
void smoothCorrections(Region& reg, RealArray& corrections, double eps, RealArray& work1) {
  smoothing::smoothLevel(reg, corrections, smoothing::ConstantCoefficient{eps}, work1,
                         [&] { mirrorCorrections(reg, corrections); });
  mirrorCorrections(reg, corrections);
}

}  // namespace vorn
