/*
 * Reads one farfield block and sets up the boundary values of the patches it selects. Keys are
 * checked before the patch loop, then each patch gets five rows, from the distribution file or as
 * constants from the block.
 */
#include "BcInputHelpers.h"
#include "CaseInput.h"

namespace vorn {

void readBcFarfield(Global& g, InputFile& f) {
  // The order must match keys, because these names index v and found.
  enum { MACH, ATTACK, SLIP, PRESS, TEMP, EXTERNAL, N };
  constexpr std::string_view keys[N] = {"MACH", "ATTACK", "SLIP", "PRESS", "TEMP", "EXTERNAL"};
  constexpr std::string_view blockText = "Farfield boundary.";
  double v[N] = {};
  int found[N] = {};
  int r1 = 1, r2 = 0, p1 = 1, p2 = 0, distrib = 0;
  std::string fileName;
  readSectionPatchValues(g, f, N, keys, v, r1, r2, p1, p2, distrib, fileName, found);

  if (distrib == 0) requireKeys(g, f, keys, found, {MACH, ATTACK, SLIP, PRESS, TEMP});
  requireKeys(g, f, keys, found, {EXTERNAL});

  forEachBlockPatch(g, r1, r2, p1, p2, BC_FARF, [&](Region& reg, Patch& p) {
    startPatchData(g, f, reg, p, blockText, true, v[EXTERNAL], distrib, true, 0);
    p.nBcVar = 5;
    p.bcDefined = 1;

    // Mach number, angle of attack, slip angle, pressure, temperature.
    allocateBcValues(g, p);
    if (valuesFromFile(p)) {
      readBcFromFile(g, fileName, p);
      // The file read overwrites the whole row, so angles are converted to radians only after it.
      scaleBcRow(p, 2, g.degToRad);
      scaleBcRow(p, 3, g.degToRad);
    } else {
      fillBcRow(p, 1, v[MACH]);
      fillBcRow(p, 2, v[ATTACK] * g.degToRad);
      fillBcRow(p, 3, v[SLIP] * g.degToRad);
      fillBcRow(p, 4, v[PRESS]);
      fillBcRow(p, 5, v[TEMP]);
    }
  });
}

}  // namespace vorn
