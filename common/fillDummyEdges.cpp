// Constant extrapolation into the dummy cells along the 12 block edges: each
// takes the value(s) of the interior edge cell on the same line.
#include "DummyFill.h"

namespace vorn {

void fillDummyEdges(Region& reg, int lev, RealArray& a) {
  dummyfill::fillFromNearestInterior(reg, lev, edgeDummyRange, 12, dummyfill::CopyComponents(a));
}

void fillDummyEdgesScalar(Region& reg, int lev, RealArray& a) {
  dummyfill::fillFromNearestInterior(reg, lev, edgeDummyRange, 12, dummyfill::CopyScalar{a});
}

}  // namespace vorn
