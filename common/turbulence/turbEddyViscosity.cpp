/*
 * Sets the eddy viscosity on the region's current level by passing that level's arrays and slots
 * to saEddyViscosity.
 */
#include "TurbModel.h"

namespace vorn {

void turbEddyViscosity(Region& reg, int first, int last) {
  if (reg.turbModel != TURB_SPALART_ALLMARAS || reg.eddyViscosityDeferred) return;
  Level& l = levelOf(reg, reg.curLevel);
  const double cv1Cubed = reg.cv1 * reg.cv1 * reg.cv1;
  // prturb is inverted once here, so the cell loop only multiplies.
  saEddyViscosity(first, last, l.gasPerCell[0], 1.0 / l.prturb, cv1Cubed, l.tvViscIndex, l.tvCondIndex, l.turbVar,
                  l.cv, l.gasProps, l.tv);
}

}  // namespace vorn
