#include "SmoothingSweep.h"
#include "VariableSet.h"

namespace vorn {

void residualSmoothing(Region& reg, const VariableSet& set, RealArray& work1) {
  Level& l = levelOf(reg, reg.curLevel);
  RealArray& residual = l.*set.residual;
  const smoothing::CellCoefficients coef{&l.smoothCoef};
  // The components of a cell are smoothed together: five of the flow, one of
  // the Spalart-Allmaras model.
  if (set.components(l) == 5)
    smoothing::smoothLevel<5>(reg, residual, coef, work1);
  else
    smoothing::smoothLevel<1>(reg, residual, coef, work1);
}

}  // namespace vorn
