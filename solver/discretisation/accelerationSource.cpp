#include "Discretisation.h"
#include "IndexHelpers.h"

namespace vorn {

// Body force rho a and its work rho u.a, entered with the sign of the residual
// (net outflow), in every cell of the level including the dummy layers.
void accelerationSource(Global& g, Region& reg) {
  if (g.accelType == ACCEL_OFF) return;
  const int lev = reg.curLevel;
  Level& lv = levelOf(reg, lev);
  const Box all = cellRangeWithDummies(reg, lev);
  const Strides cs = cellStrides(reg, lev);
  const long long first = linearIndex(all.ibeg, all.jbeg, all.kbeg, cs.di, cs.dij);
  const long long last = linearIndex(all.iend, all.jend, all.kend, cs.di, cs.dij);
  if (last < first) return;
  const double ax = g.accelX, ay = g.accelY, az = g.accelZ;
  double* rhs = lv.rhs.at(first);
  const double* cv = lv.cv.at(first);
  const double* vol = &lv.vol(first);
  const long long n = last - first + 1;
  for (long long c = 0; c < n; ++c) {
    const double* q = cv + 5 * c;
    double* r = rhs + 5 * c;
    const double m = vol[c] * q[0];
    r[1] -= ax * m;
    r[2] -= ay * m;
    r[3] -= az * m;
    r[4] -= vol[c] * (q[1] * ax + q[2] * ay + q[3] * az);
  }
}

}  // namespace vorn
