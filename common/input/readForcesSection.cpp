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
    g.forcesType = (t > 0.9 && t < 1.1) ? FORCES_PRESSURE : (t > 1.9 ? FORCES_PRESSURE_VISCOUS : FORCES_NONE);
  }
}

}  // namespace vorn
