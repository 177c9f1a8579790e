/*
 * Reads the thrust settings into Global; a key that is absent leaves its setting as it was.
 */
#include <cmath>

#include "CaseInput.h"
#include "readInputUtil.h"

namespace vorn {

void readThrustSection(Global& g, InputFile& f) {
  constexpr int N = 7;
  constexpr std::string_view keys[N] = {"TYPE", "PLANE", "COORD", "WRITIME", "WRIITER", "OPENCLOSE", "PAMB"};
  double v[N] = {};
  int found[N] = {};
  readSectionValues(g, f, N, keys, v, found);

  // 0 off, 1 momentum thrust, 2 momentum and pressure thrust.
  if (found[0]) {
    const double t = v[0];
    // The gap between the two tests counts as off: 1 gives momentum thrust and 2 adds pressure,
    // while 1.5 fails both and gives none, as 0 does.
    g.thrustType = (t > 0.9 && t < 1.1) ? THRUST_MOMENTUM : (t > 1.9 ? THRUST_MOMENTUM_PRESSURE : THRUST_NONE);
  }
  // Axis normal to the thrust plane: 1 x, 2 y, 3 z.
  if (found[1]) g.thrustPlane = v[1] < 1.1 ? THRUST_PLANE_X : (v[1] < 2.1 ? THRUST_PLANE_Y : THRUST_PLANE_Z);
  if (found[2]) g.thrustCoord = v[2];
  if (found[3]) g.thrustWriTime = std::fabs(v[3]);
  if (found[4]) g.thrustWriIter = nintAbsAtLeast1(g, v[4], withPlace(keys[4], blockPlace(f)));
  // Values from 0.5 up give 1; smaller and negative ones give 0.
  if (found[5]) g.thrustOpenClose = v[5] >= 0.5 ? 1 : 0;
  if (found[6]) g.pAmb = std::fabs(v[6]);
}

}  // namespace vorn
