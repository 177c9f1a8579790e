#include "TurbBcUtil.h"
#include "Turbulence.h"

namespace vorn {

DummyHolding turbDummyValue(const Region& reg, const BoundaryFaceCell& f) {
  if (f.patch == nullptr) return holdingOf(DummyValue::AtCentre);
  switch (patchType(f.patch->bcType).turbDummy) {
    case DummyHolds::MirrorImage:
      return holdingOf(DummyValue::MirrorImage);
    case DummyHolds::Extrapolated:
      return holdingOf(DummyValue::Extrapolated);
    case DummyHolds::PerFace: {
      // The farfield's share of the extrapolation (turbBcFarfield): the
      // prescribed value at the dummy cell's centre where the flow enters,
      // the extrapolation where it leaves, a blend where it runs along.
      const double w = turbbc::farfieldExtrapolatedShare(levelOf(reg, reg.curLevel), *f.patch, f.i, f.j, f.k,
                                                         f.cell, f.s);
      if (w == 0.0) return holdingOf(DummyValue::AtCentre);
      if (w == 1.0) return holdingOf(DummyValue::Extrapolated);
      return {DummyValue::Blend, w};
    }
    default:
      return holdingOf(DummyValue::AtCentre);
  }
}

}  // namespace vorn
