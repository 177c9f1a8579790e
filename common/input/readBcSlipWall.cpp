#include "BcInputHelpers.h"
#include "CaseInput.h"

namespace vorn {

void readBcSlipWall(Global& g, std::FILE* f) {
  enum { EXTRAPOL, MAXCHANGE, COMPFORCE, EXTERNAL, N };
  constexpr std::string_view keys[N] = {"EXTRAPOL", "MAXCHANGE", "COMPFORCE", "EXTERNAL"};
  constexpr std::string_view blockText = "Slip-wall boundary.";
  double v[N] = {};
  int found[N] = {};
  int r1 = 1, r2 = 0, p1 = 1, p2 = 0, distrib = 0;
  std::string fileName;
  readSectionPatchValues(g, f, N, keys, v, r1, r2, p1, p2, distrib, fileName, found);

  for (int i = 0; i < N; ++i)
    if (!found[i]) errorStop(g, ERR_BC_VALUES_MISSING);

  // A slip wall has no values; its distribution and file lines have no effect.
  forEachBlockPatch(g, r1, r2, p1, p2, BC_SLIPW, [&](Region& reg, Patch& p) {
    startPatchData(g, reg, p, blockText, true, v[EXTERNAL], distrib, false, 1);
    p.bcSwitch(1) = v[EXTRAPOL] > SP_0_1 ? 1 : 0;
    p.maxChange = v[MAXCHANGE];
    p.compForce = v[COMPFORCE] >= SP_0_1 ? 1 : 0;
    p.bcDefined = 1;
  });
}

}  // namespace vorn
