#include <cmath>

#include "Boundary.h"

namespace vorn {

namespace {

// The subsonic state switches at qn = 0 between the state of an entering and
// that of a leaving flow, which differ by what the flow has changed between
// the free stream and the boundary cell. On a face along the stream (the side
// face of a box around a wing) qn is near zero over much of the face and
// changes sign from one iteration to the next: the jump, passed into the
// cells by the dissipation across the face, holds the residual at a floor.
// Within |qn| < kAlongStreamBand c the two states are blended.
constexpr double kAlongStreamBand = 0.005;

}  // namespace

double farfieldLeavingWeight(double machInf, double qn, double c) {
  if (machInf < 1.0) {
    const double band = kAlongStreamBand * c;
    // (1 + qn / |qn|') / 2, where |qn|' = (qn^2 + band^2) / (2 band) rounds
    // |qn| off over the band as an entropy fix does: continuous, with a
    // continuous slope, and either state alone at the band's edges.
    if (std::fabs(qn) < band) return 0.5 + band * qn / (qn * qn + band * band);
  }
  return qn < 0.0 ? 0.0 : 1.0;
}

}  // namespace vorn
