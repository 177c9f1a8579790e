#include <algorithm>
#include <cmath>

#include "CaseInput.h"
#include "readInputUtil.h"

namespace vorn {

void readTurbulenceSection(Global& g, InputFile& f) {
  enum { TURBMODEL, CFL, SMOOCF, ENTRLIN, TURBITER, N };
  constexpr std::string_view keys[N] = {"TURBMODEL", "CFL", "SMOOCF", "ENTRLIN", "TURBITER"};
  double v[N] = {};
  int found[N] = {};
  int first = 1, last = 0;
  readSectionRegionValues(g, f, N, keys, v, first, last, found);
  last = std::min(last, g.nRegions);
  if (first > last) return;

  for (int r = first; r <= last; ++r)
    if (found[TURBMODEL]) regionOf(g, r).turbModel = v[TURBMODEL] > 1.9 ? TURB_SPALART_ALLMARAS : TURB_NONE;

  // The model settings apply only when the first region of the range has a model.
  if (regionOf(g, first).turbModel == TURB_NONE) return;
  g.turbOn = 1;
  for (int r = first; r <= last; ++r) {
    Region& reg = regionOf(g, r);
    if (found[CFL]) reg.turbCfl = std::fabs(v[CFL]);
    if (found[SMOOCF]) reg.turbSmoocf = v[SMOOCF];
    if (found[ENTRLIN]) reg.entrLin = std::fabs(v[ENTRLIN]);
  }
  // The drivers divide iteration counts by the turbulence interval.
  if (found[TURBITER]) g.turbIter = nintAbsAtLeast1(g, v[TURBITER], withPlace(keys[TURBITER], blockPlace(f)));
}

}  // namespace vorn
