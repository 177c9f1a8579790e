#include "SmoothingSweep.h"
#include "TimeInt.h"

namespace vorn {

void smoothCorrections(Region& reg, RealArray& corrections, double eps, RealArray& work1) {
  smoothing::smoothLevel(reg, corrections, smoothing::ConstantCoefficient{eps}, work1);
}

}  // namespace vorn
