/*
 * Moves one block of multigrid keys into the case data; a key left out keeps its setting, apart
 * from the final cap on startLevel.
 */
#include <algorithm>

#include "CaseInput.h"
#include "readInputUtil.h"

namespace vorn {

void readMultigridSection(Global& g, InputFile& f) {
  constexpr int N = 4;
  constexpr std::string_view keys[N] = {"START", "CYCLE", "REFINE", "SMOOCF"};
  double v[N] = {};
  int found[N] = {};
  readSectionValues(g, f, N, keys, v, found);

  if (found[0]) g.startLevel = nintAbsAtLeast1(g, v[0], withPlace(keys[0], blockPlace(f)));
  if (found[1]) {
    const double c = v[1];
    // The value is a real, hence the tolerance: 1.05 gives V, 2 gives W, 1.5 or 3 gives MG_NONE.
    g.mgCycle = (c > 0.9 && c < 1.1) ? MG_V_CYCLE : ((c > 1.9 && c < 2.1) ? MG_W_CYCLE : MG_NONE);
  }
  // The drivers divide iteration counts by the sequencing interval.
  if (found[2]) g.refine = nintAbsAtLeast1(g, v[2], withPlace(keys[2], blockPlace(f)));
  if (found[3]) g.mgSmoocf = v[3];

  // Applied even without START, so nLevels must be set before; START 5 with 3 levels gives 3.
  g.startLevel = std::min(g.startLevel, g.nLevels);
}

}  // namespace vorn
