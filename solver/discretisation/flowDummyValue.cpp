/*
 * Classifies what the flow dummy cell behind a boundary face holds, from the type of its patch;
 * injection is decided face by face. A face without a patch counts as AtCentre.
 */
#include "Discretisation.h"
#include "PatchFaces.h"
#include "WallBc.h"

namespace vorn {

DummyValue flowDummyValue(const Region& reg, const BoundaryFaceCell& f) {
  if (f.patch == nullptr) return DummyValue::AtCentre;
  const Patch& p = *f.patch;
  switch (patchType(p.bcType).flowDummy) {
    case DummyHolds::MirrorImage:
      return DummyValue::MirrorImage;
    case DummyHolds::Extrapolated:
      return DummyValue::Extrapolated;
    case DummyHolds::PerFace: {  // injection: open faces hold the injected state
      const double* bcv = p.bcValues.at(bcColumn(p, f.i, f.j, f.k));
      // Written as a negation so that a NaN in bcv[1] also counts as closed.
      if (!(bcv[1] > 0.0)) return DummyValue::MirrorImage;  // a closed face: the resting wall's mirror
      // Odd faces keep f.s and even ones flip it: face 2 passes -s.
      const double sign = (f.face % 2 == 1) ? 1.0 : -1.0;
      InjectionState s;
      const bool reflect = injectionReflects(p, levelOf(reg, reg.curLevel), f.cell, bcv, sign * f.s[0],
                                             sign * f.s[1], sign * f.s[2], s);
      return reflect ? DummyValue::MirrorImage : DummyValue::AtCentre;
    }
    default:
      return DummyValue::AtCentre;
  }
}

}  // namespace vorn
