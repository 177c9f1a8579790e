/*
 * Copies acceleration settings from one section into the global data; a key that is absent leaves
 * its earlier value alone.
 */
#include "CaseInput.h"
#include "readInputUtil.h"

namespace vorn {

void readAccelerationSection(Global& g, InputFile& f) {
  constexpr int N = 4;
  constexpr std::string_view keys[N] = {"TYPE", "ACCELX", "ACCELY", "ACCELZ"};
  double v[N] = {};
  int found[N] = {};
  readSectionValues(g, f, N, keys, v, found);

  // Exactly 0.5 still selects ACCEL_OFF.
  if (found[0]) g.accelType = v[0] > 0.5 ? ACCEL_ON : ACCEL_OFF;
  if (found[1]) g.accelX = v[1];
  if (found[2]) g.accelY = v[2];
  if (found[3]) g.accelZ = v[3];
}

}  // namespace vorn
