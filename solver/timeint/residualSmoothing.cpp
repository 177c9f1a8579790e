/*
 * Smooths the residual of the region's current level with coefficients stored per cell.
 */
#include "SmoothingSweep.h"
#include "TimeInt.h"

namespace vorn {

void residualSmoothing(Region& reg, RealArray& work1) {
  Level& l = levelOf(reg, reg.curLevel);
  smoothing::smoothLevel(reg, l.rhs, smoothing::CellCoefficients{&l.smoothCoef}, work1);
}

}  // namespace vorn
