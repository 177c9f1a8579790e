#include "Turbulence.h"

namespace vorn {

DummyValue turbDummyValue(const Region& reg, const BoundaryFaceCell& f) {
  if (f.patch == nullptr) return DummyValue::AtCentre;
  switch (patchType(f.patch->bcType).turbDummy) {
    case DummyHolds::MirrorImage:
      return DummyValue::MirrorImage;
    case DummyHolds::Extrapolated:
      return DummyValue::Extrapolated;
    case DummyHolds::PerFace: {
      // The farfield's own inflow test: the boundary cell's momentum into the region.
      const double* m = levelOf(reg, reg.curLevel).cv.at(f.cell);
      const double sign = (f.face % 2 == 1) ? 1.0 : -1.0;
      const double out = (m[1] * f.s[0] + m[2] * f.s[1] + m[3] * f.s[2]) * sign;
      return out < 0.0 ? DummyValue::AtCentre : DummyValue::Extrapolated;
    }
    default:
      return DummyValue::AtCentre;
  }
}

}  // namespace vorn
