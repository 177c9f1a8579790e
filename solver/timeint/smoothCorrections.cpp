#include "Multigrid.h"
#include "SmoothingSweep.h"
#include "TimeInt.h"

namespace vorn {

// The corrections behind symmetry planes follow the smoothed interior from
// pass to pass, so that the planes act as mirrors in every pass.
void smoothCorrections(Region& reg, RealArray& corrections, double eps, RealArray& work1) {
  smoothing::smoothLevel(reg, corrections, smoothing::ConstantCoefficient{eps}, work1,
                         [&] { mirrorSymmetryCorrections(reg, corrections); });
  mirrorSymmetryCorrections(reg, corrections);
}

}  // namespace vorn
