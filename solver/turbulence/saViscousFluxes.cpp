#include "LevelArrays.h"
#include "Turbulence.h"
#include "WallFaces.h"

namespace vorn {

// Diffusion (1/sigma) div((nu + nu~) grad nu~) of the Spalart-Allmaras
// variable through every face of the current level, boundary faces included,
// times the stage's blending factor: added to turbDiss of the higher cell and
// subtracted from the lower one. The face gradient is the mean of the two
// cell gradients with its component along the normal-derivative direction
// replaced by the difference quotient (at boundary faces over the distance
// that matches what the dummy cell holds, turbDummyValue). Where the two
// centres coincide the mean gradient is used as it is.
void saViscousFluxes(Region& reg) {
  Level& lv = levelOf(reg, reg.curLevel);
  const double w = reg.turbBeta[static_cast<std::size_t>(reg.stage - 1)] * 0.5 / reg.sigma;

  const int nq = static_cast<int>(lv.turbVar.stride());
  const int ng = static_cast<int>(lv.turbGrad.stride());
  const int ncv = static_cast<int>(lv.cv.stride());
  const int ntv = static_cast<int>(lv.tv.stride());
  const int nd = static_cast<int>(lv.turbDiss.stride());
  const double* q = lv.turbVar.at(0);
  const double* grad = lv.turbGrad.at(0);
  const double* cv = lv.cv.at(0);
  const double* tv = lv.tv.at(0);
  double* diss = lv.turbDiss.at(0);

  // The laminar kinematic viscosity of every cell, formed once for its six
  // faces (scratch reused from call to call).
  const LevelCells span = levelCellSpan(reg, reg.curLevel);
  const long long nCells = static_cast<long long>(span.last) - span.first + 1;
  static thread_local RealArray nuLamScratch;
  if (nuLamScratch.size() < static_cast<std::size_t>(nCells)) nuLamScratch.allocate(1, nCells);
  double* const nuLam = nuLamScratch.data();
  const long long first = span.first;
  for (long long c = first; c <= span.last; ++c) nuLam[c - first] = tv[ntv * c] / cv[ncv * c];

  auto holds = [&](const BoundaryFaceCell& f) { return turbDummyValue(reg, f); };
  forEachGradientFace(reg, holds, [&](long long l, long long r, const double* s, const FaceDerivative& fd) {
    const double ql = q[nq * l], qr = q[nq * r];
    const double* gl = grad + ng * l;
    const double* gr = grad + ng * r;
    double gx = 0.5 * (gl[0] + gr[0]);
    double gy = 0.5 * (gl[1] + gr[1]);
    double gz = 0.5 * (gl[2] + gr[2]);
    // Centres closer than 1e-30 give no direction to correct along.
    if (fd.r <= 1e30) {
      const double a = gx * fd.ex + gy * fd.ey + gz * fd.ez - (qr - ql) * fd.r;
      gx -= a * fd.ex;
      gy -= a * fd.ey;
      gz -= a * fd.ez;
    }
    const double nuSum = nuLam[l - first] + nuLam[r - first] + ql + qr;
    const double f = (s[0] * gx + s[1] * gy + s[2] * gz) * nuSum * w;
    diss[nd * r] += f;
    diss[nd * l] -= f;
  });
}

}  // namespace vorn
