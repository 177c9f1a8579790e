/*
 * Reads one injection block, checks its keys, then sets the extrapolation switch, the change limit
 * and the first two value rows of each selected patch.
 */
#include "BcInputHelpers.h"
#include "CaseInput.h"

namespace vorn {

void readBcInjection(Global& g, InputFile& f) {
  enum { MFRATE, TEMP, EXTRAPOL, MAXCHANGE, EXTERNAL, N };
  constexpr std::string_view keys[N] = {"MFRATE", "TEMP", "EXTRAPOL", "MAXCHANGE", "EXTERNAL"};
  constexpr std::string_view blockText = "Injection boundary.";
  double v[N] = {};
  int found[N] = {};
  int r1 = 1, r2 = 0, p1 = 1, p2 = 0, distrib = 0;
  std::string fileName;
  readSectionPatchValues(g, f, N, keys, v, r1, r2, p1, p2, distrib, fileName, found);

  if (distrib == 0) requireKeys(g, f, keys, found, {MFRATE, TEMP});
  requireKeys(g, f, keys, found, {EXTRAPOL, MAXCHANGE, EXTERNAL});

  forEachBlockPatch(g, r1, r2, p1, p2, BC_INJECT, [&](Region& reg, Patch& p) {
    startPatchData(g, f, reg, p, blockText, true, v[EXTERNAL], distrib, true, 1);
    p.nBcVar = 5;
    p.bcSwitch(1) = v[EXTRAPOL] > 0.1 ? 1 : 0;
    p.maxChange = v[MAXCHANGE];
    p.bcDefined = 1;

    // Mass flux and temperature; rows 3 to 5 are set up once the grid is known.
    allocateBcValues(g, p);
    if (valuesFromFile(p)) {
      // readBcFromFile reads nBcVar rows, so the count drops to 2 for the call and returns to 5
      // afterwards. Left at 5, the reader would go on to take values for rows 3 to 5 from the
      // file.
      p.nBcVar = 2;
      readBcFromFile(g, fileName, p);
      p.nBcVar = 5;
    } else {
      fillBcRow(p, 1, v[MFRATE]);
      fillBcRow(p, 2, v[TEMP]);
    }
  });
}

}  // namespace vorn
