#include "CaseInput.h"
#include "readInputUtil.h"

namespace vorn {

void readForcesSection(Global& g, InputFile& f) {
  constexpr int N = 1;
  constexpr std::string_view keys[N] = {"TYPE"};
  double v[N] = {};
  int found[N] = {};
  readSectionValues(g, f, N, keys, v, found);

  // 0 no forces, 1 pressure forces, 2 pressure and viscous forces.
  if (found[0]) {
    const double t = v[0];
    g.forcesType = (t > SP_0_9 && t < SP_1_1) ? FORCES_PRESSURE : (t > SP_1_9 ? FORCES_PRESSURE_VISCOUS : FORCES_NONE);
  }
}

}  // namespace vorn
