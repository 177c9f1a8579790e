#include "BcInputHelpers.h"
#include "CaseInput.h"

namespace vorn {

void readBcOutflow(Global& g, std::FILE* f) {
  enum { TYPE, PRESS, EXTERNAL, N };
  constexpr std::string_view keys[N] = {"TYPE", "PRESS", "EXTERNAL"};
  constexpr std::string_view blockText = "Outflow boundary.";
  double v[N] = {};
  int found[N] = {};
  int r1 = 1, r2 = 0, p1 = 1, p2 = 0, distrib = 0;
  std::string fileName;
  readSectionPatchValues(g, f, N, keys, v, r1, r2, p1, p2, distrib, fileName, found);

  forEachBlockPatch(g, r1, r2, p1, p2, BC_OUTFLOW, [&](Region& reg, Patch& p) {
    startPatchData(g, reg, p, blockText, found[EXTERNAL], v[EXTERNAL], distrib, true, 1);
    if (!found[TYPE]) errorStop(g, ERR_BC_SWITCH_NOT_SPECIFIED, "(outflow type).");
    p.bcSwitch(1) = v[TYPE] < SP_0_1 ? 0 : (v[TYPE] > SP_1_9 ? 2 : 1);
    if (p.distrib == 0 && p.bcSwitch(1) != 0 && !found[PRESS]) errorStop(g, ERR_BC_VALUES_MISSING);
    p.bcDefined = 1;
  });

  // Static pressure of the outflows of types 1 and 2.
  forEachBlockPatch(g, r1, r2, p1, p2, BC_OUTFLOW, [&](Region&, Patch& p) {
    if (p.bcSwitch(1) == 0) return;
    p.nBcVar = 1;
    allocateBcValues(g, p);
    if (valuesFromFile(p)) {
      readBcFromFile(g, fileName, p);
    } else {
      fillBcRow(p, 1, v[PRESS]);
    }
  });
}

}  // namespace vorn
