/*
 * Reads one inflow block in two passes over the selected patches. The first stores the flow type
 * of each patch and checks the keys which that type needs. The second relies on the stored type to
 * choose the number of rows, then fills them from the distribution file or from the block's
 * constants.
 */
#include "BcInputHelpers.h"
#include "CaseInput.h"

namespace vorn {

void readBcInflow(Global& g, InputFile& f) {
  enum { TYPE, PTOT, TTOT, BETAH, BETAV, DENS, ABSVEL, PRESS, EXTERNAL, N };
  constexpr std::string_view keys[N] = {"TYPE", "PTOT",   "TTOT",  "BETAH",   "BETAV",
                                        "DENS", "ABSVEL", "PRESS", "EXTERNAL"};
  constexpr std::string_view blockText = "Inflow boundary.";
  double v[N] = {};
  int found[N] = {};
  int r1 = 1, r2 = 0, p1 = 1, p2 = 0, distrib = 0;
  std::string fileName;
  readSectionPatchValues(g, f, N, keys, v, r1, r2, p1, p2, distrib, fileName, found);

  auto require = [&](std::initializer_list<int> needed) { requireKeys(g, f, keys, found, needed); };

  forEachBlockPatch(g, r1, r2, p1, p2, BC_INFLOW, [&](Region& reg, Patch& p) {
    startPatchData(g, f, reg, p, blockText, found[EXTERNAL], v[EXTERNAL], distrib, true, 1);
    // Tested per patch, so a block that selects no patch does not stop here for want of TYPE.
    if (!found[TYPE]) errorStop(g, ERR_BC_SWITCH_NOT_SPECIFIED, withPlace("(inflow type).", patchPlace(f, reg, p)));
    p.bcSwitch(1) = flowTypeOf(v[TYPE]);
    if (p.distrib == 0) {
      switch (p.bcSwitch(1)) {
        case 1: require({PTOT, TTOT, BETAH, BETAV}); break;
        case 0: require({BETAH, BETAV, DENS, ABSVEL, PRESS}); break;
        default: require({PTOT, TTOT, BETAH, BETAV, DENS, ABSVEL, PRESS}); break;
      }
    }
    p.bcDefined = 1;
  });

  // Rows: total pressure and temperature, flow angles, density, velocity, static pressure.
  forEachBlockPatch(g, r1, r2, p1, p2, BC_INFLOW, [&](Region&, Patch& p) {
    const int type = p.bcSwitch(1);
    p.nBcVar = type == 1 ? 4 : 7;
    allocateBcValues(g, p);
    if (valuesFromFile(p)) {
      readBcFromFile(g, fileName, p);
      scaleBcRow(p, 3, g.degToRad);
      scaleBcRow(p, 4, g.degToRad);
      // Leaves only the lambda; the loop goes on with the next patch.
      return;
    }
    // Type 0 does not require PTOT and TTOT, so rows 1 and 2 are 0 even when the block gives them.
    fillBcRow(p, 1, type == 0 ? 0.0 : v[PTOT]);
    fillBcRow(p, 2, type == 0 ? 0.0 : v[TTOT]);
    fillBcRow(p, 3, v[BETAH] * g.degToRad);
    fillBcRow(p, 4, v[BETAV] * g.degToRad);
    if (type != 1) {
      fillBcRow(p, 5, v[DENS]);
      fillBcRow(p, 6, v[ABSVEL]);
      fillBcRow(p, 7, v[PRESS]);
    }
  });
}

}  // namespace vorn
