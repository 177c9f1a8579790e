// Constant extrapolation into the dummy cells around the 8 block corners: each
// takes the value(s) of the interior corner cell.
#include "DummyFill.h"

namespace vorn {

void fillDummyCorners(Region& reg, int lev, RealArray& a) {
  dummyfill::fillFromNearestInterior(reg, lev, cornerDummyRange, 8, dummyfill::CopyComponents(a));
}

void fillDummyCornersScalar(Region& reg, int lev, RealArray& a) {
  dummyfill::fillFromNearestInterior(reg, lev, cornerDummyRange, 8, dummyfill::CopyScalar{a});
}

}  // namespace vorn
