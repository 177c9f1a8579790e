#include <algorithm>
#include <cmath>

#include "FaceLoops.h"
#include "Turbulence.h"

namespace vorn {

// First-order upwind dissipation of nu~ through every face of the block,
// boundary faces included, weighted by the stage's blending factor. The wave
// speed is the normal velocity relative to the face, kept away from zero by
// a parabola below the threshold entrLin; a threshold of 0 or below takes
// |Vn| itself (a static wall face then gets none instead of 0/0).
void saDissipation(Region& reg) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const Box in = cellRange(reg, lev);
  const Strides cs = cellStrides(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const auto dv = disc::viewOf(l.dv);
  const auto q = disc::viewOf(l.turbVar);
  const auto diss = disc::viewOf(l.turbDiss);
  const RealArray* faceVectors[3] = {&l.si, &l.sj, &l.sk};
  const RealArray* speeds[3] = {&l.gridSpeedI, &l.gridSpeedJ, &l.gridSpeedK};
  const long long flag = l.gridSpeedFlag;
  const double beta = reg.turbBeta[static_cast<std::size_t>(reg.stage - 1)];
  const double delta = reg.entrLin;
  const bool smoothed = delta > 0.0;

  for (int dir = 0; dir < 3; ++dir) {
    const long long st = disc::dirStride(cs, dir);
    const auto sv = disc::viewOf(*faceVectors[dir]);
    const auto gs = disc::viewOf(*speeds[dir]);
    disc::forEachFace(in, dir, 0, 1, cs, ns, [&](long long c, long long n) {
      const double* s = sv.at(n);
      const double area = std::max(std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]), 1e-20);
      const double* uR = dv.at(c);
      const double* uL = dv.at(c - st);
      const double vn = 0.5 * ((uL[0] + uR[0]) * s[0] + (uL[1] + uR[1]) * s[1] + (uL[2] + uR[2]) * s[2]) / area -
                        *gs.at(flag * n) / area;
      const double avn = std::abs(vn);
      const double phi = (avn > delta || !smoothed) ? avn : (vn * vn + delta * delta) * 0.5 / delta;
      const double d = beta * 0.5 * area * phi * (*q.at(c) - *q.at(c - st));
      *diss.at(c) -= d;
      *diss.at(c - st) += d;
    });
  }
}

}  // namespace vorn
