/*
 * Decides whether an injection face can use a state mirrored about the injection state, which is
 * left in s either way.
 */
#include <cmath>

#include "WallBc.h"

namespace vorn {

bool injectionReflects(const Patch& patch, const Level& lv, long long b, const double* bcv, double sx, double sy,
                       double sz, InjectionState& s) {
  const double area = std::sqrt(sx * sx + sy * sy + sz * sz);
  const long long gc = b * lv.gasPerCell[0], gm = b * lv.gasPerCell[1];
  const double* dv = lv.dv.at(b);
  const double temp = bcv[1];
  bcInjectionState(patch.distrib, bcv[0], temp, bcv + 2, sx / area, sy / area, sz / area, lv.gasProps(1, gc),
                   lv.gasProps(2, gm), dv[4], s);
  const double* qb = lv.cv.at(b);
  // Mirrored density and energy must stay positive; with temp 300 and maxChange 0.1 the cell must
  // lie within 270 to 330.
  return patch.bcSwitch(1) != 0 && 2.0 * s.rho - qb[0] > 0.0 && 2.0 * s.rhoE - qb[4] > 0.0 &&
         std::fabs(dv[3] - temp) <= temp * patch.maxChange;
}

}  // namespace vorn
