// The central convective flux through one face: the mean of the two cells'
// conservative variables and pressures, the face velocity from the mean
// momentum over the mean density, less the face grid speed.
#pragma once

#include <functional>

#include "Global.h"
#include "Lanes.h"

namespace vorn {

// a, b: conservative variables of the two cells; pa, pb: their pressures;
// (sx, sy, sz): face vector; gs: face grid speed; f: the five flux components.
// T is double for one face or Pair for two.
template <typename T>
inline void centralFaceFlux(const T* a, const T* b, T pa, T pb, T sx, T sy, T sz, T gs, T* f) {
  const T rho = 0.5 * (a[0] + b[0]);
  const T ru = 0.5 * (a[1] + b[1]);
  const T rv = 0.5 * (a[2] + b[2]);
  const T rw = 0.5 * (a[3] + b[3]);
  const T re = 0.5 * (a[4] + b[4]);
  const T p = 0.5 * (pa + pb);
  const T vn = (sx * ru + sy * rv + sz * rw) / rho - gs;
  f[0] = rho * vn;
  f[1] = ru * vn + sx * p;
  f[2] = rv * vn + sy * p;
  f[3] = rw * vn + sz * p;
  f[4] = vn * (re + p) + p * gs;
}

// Step k of the interior sweep of centralFluxes: plane k's residual started
// from -diss when fromDiss (diss of plane k complete), its i- and j-faces, and
// the k-faces between planes k - 1 and k.
void centralFluxPlane(Region& reg, int k, bool fromDiss);
// The fluxes through the patches that follow the interior sweep.
void centralBoundaryFluxes(Global& g, Region& reg);
// Those of the boundary cells of plane k alone.
void centralBoundaryFluxes(Global& g, Region& reg, int k);
// Step k of the plane-by-plane flux sweep: centralFluxPlane of plane k, which
// completes plane k - 1 (the last step plane nk too); the patch fluxes of a
// completed plane follow at once, then planeDone of it.
void centralFluxStep(Global& g, Region& reg, int k, bool fromDiss, const std::function<void(int)>& planeDone);

}  // namespace vorn
