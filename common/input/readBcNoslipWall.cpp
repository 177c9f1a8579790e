#include "BcInputHelpers.h"
#include "CaseInput.h"

namespace vorn {

void readBcNoslipWall(Global& g, std::FILE* f) {
  enum { ADIABAT, TWALL, COMPFORCE, EXTERNAL, N };
  constexpr std::string_view keys[N] = {"ADIABAT", "TWALL", "COMPFORCE", "EXTERNAL"};
  constexpr std::string_view blockText = "Noslip boundary.";
  double v[N] = {};
  int found[N] = {};
  int r1 = 1, r2 = 0, p1 = 1, p2 = 0, distrib = 0;
  std::string fileName;
  readSectionPatchValues(g, f, N, keys, v, r1, r2, p1, p2, distrib, fileName, found);

  // Switches and checks of every patch before any values are read.
  forEachBlockPatch(g, r1, r2, p1, p2, BC_NOSLIP, [&](Region& reg, Patch& p) {
    startPatchData(g, reg, p, blockText, found[EXTERNAL], v[EXTERNAL], distrib, true, 1);
    if (!found[ADIABAT]) errorStop(g, ERR_BC_SWITCH_NOT_SPECIFIED, "(adiabatic wall yes/no).");
    p.bcSwitch(1) = v[ADIABAT] >= SP_0_1 ? 1 : 0;  // 1 adiabatic, 0 isothermal
    if (p.distrib == 0 && p.bcSwitch(1) == 0 && !found[TWALL]) errorStop(g, ERR_BC_VALUES_MISSING);
    if (!found[COMPFORCE]) errorStop(g, ERR_BC_VALUES_MISSING);
    p.compForce = v[COMPFORCE] >= SP_0_1 ? 1 : 0;
    p.bcDefined = 1;
  });

  // Wall temperature of the isothermal walls.
  forEachBlockPatch(g, r1, r2, p1, p2, BC_NOSLIP, [&](Region&, Patch& p) {
    if (p.bcSwitch(1) != 0) return;
    p.nBcVar = 1;
    allocateBcValues(g, p);
    if (valuesFromFile(p)) {
      readBcFromFile(g, fileName, p);
    } else {
      fillBcRow(p, 1, v[TWALL]);
    }
  });
}

}  // namespace vorn
