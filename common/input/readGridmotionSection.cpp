/*
 * Copies the grid motion settings that the section gives into the global data.
 */
#include "CaseInput.h"
#include "readInputUtil.h"

namespace vorn {

void readGridmotionSection(Global& g, InputFile& f) {
  constexpr int N = 3;
  constexpr std::string_view keys[N] = {"TYPE", "NITER", "WEIGHT"};
  double v[N] = {};
  int found[N] = {};
  readSectionValues(g, f, N, keys, v, found);

  if (found[0]) g.gridMotionType = v[0] > 0.9 ? GRID_MOTION_GLOBAL : GRID_MOTION_LOCAL;
  // The sign is dropped and halves round up, so -2.5 gives 3.
  if (found[1]) g.gridMotionNiter = nintAbs(g, v[1], withPlace(keys[1], blockPlace(f)));
  if (found[2]) g.gridMotionWeight = v[2];
}

}  // namespace vorn
