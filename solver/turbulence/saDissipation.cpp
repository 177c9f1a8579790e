#include <algorithm>
#include <cmath>

#include "TurbFaces.h"
#include "Turbulence.h"

namespace vorn {

// First-order upwind dissipation of nu~ through every face of the block,
// boundary faces included, weighted by the stage's blending factor. The wave
// speed is the normal velocity relative to the face, |Vn|, kept away from
// zero where the flow itself comes to rest: where the speed V at the face
// (its normal part relative to the face) is below the threshold entrLin,
// |Vn| gets the excess of the parabola (V^2 + delta^2) / (2 delta) over V.
// Through a face the flow crosses normally this is the parabola itself;
// across a shear layer, where the flow runs along the faces faster than the
// threshold, it adds nothing, so the threshold cannot diffuse nu~ across a
// boundary layer. A threshold of 0 or below takes |Vn| itself (a static wall
// face then gets none instead of 0/0).
void saDissipation(Region& reg) {
  Level& l = levelOf(reg, reg.curLevel);
  const auto dv = disc::viewOf(l.dv);
  const auto q = disc::viewOf(l.turbVar);
  const auto diss = disc::viewOf(l.turbDiss);
  const double beta = reg.turbBeta[static_cast<std::size_t>(reg.stage - 1)];
  const double delta = reg.entrLin;
  const bool smoothed = delta > 0.0;
  forEachTurbFace(reg, 0, 1, [&](long long r, long long lo, const double* s, double g) {
    const double area = std::max(std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]), 1e-20);
    const double* uR = dv.at(r);
    const double* uL = dv.at(lo);
    const double vn =
        0.5 * ((uL[0] + uR[0]) * s[0] + (uL[1] + uR[1]) * s[1] + (uL[2] + uR[2]) * s[2]) / area - g / area;
    double phi = std::abs(vn);
    if (smoothed) {
      // Speed at the face: the normal part relative to the face and the
      // part along it.
      const double u = 0.5 * (uL[0] + uR[0]), v = 0.5 * (uL[1] + uR[1]), w = 0.5 * (uL[2] + uR[2]);
      const double un = (u * s[0] + v * s[1] + w * s[2]) / area;
      const double along2 = std::max(u * u + v * v + w * w - un * un, 0.0);
      const double speed = std::sqrt(vn * vn + along2);
      if (speed < delta) phi += (speed - delta) * (speed - delta) * 0.5 / delta;
    }
    const double d = beta * 0.5 * area * phi * (*q.at(r) - *q.at(lo));
    *diss.at(r) -= d;
    *diss.at(lo) += d;
  });
}

}  // namespace vorn
