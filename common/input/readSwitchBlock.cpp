/*
 * Reads one boundary-condition block that a SwitchBlock describes by its keys and the positions of
 * the special ones among them. The section is read once into v and found, both indexed like
 * block.keys. A first pass over the matching patches then checks and stores the switch and the
 * optional settings, and a second pass fills boundary values where the switch calls for them.
 */
#include <string>
#include <vector>

#include "BcInputHelpers.h"
#include "CaseInput.h"

namespace vorn {

void readSwitchBlock(Global& g, InputFile& f, const SwitchBlock& block) {
  const int n = static_cast<int>(block.keys.size());
  std::vector<double> v(block.keys.size(), 0.0);
  std::vector<int> found(block.keys.size(), 0);
  int r1 = 1, r2 = 0, p1 = 1, p2 = 0, distrib = 0;
  std::string fileName;
  readSectionPatchValues(g, f, n, block.keys, v, r1, r2, p1, p2, distrib, fileName, found);

  if (block.everyKeyNeeded)
    for (int i = 0; i < n; ++i) requireKeys(g, f, block.keys, found, {i});

  // A negative key index means that the block has no such key, so it is tested before it indexes v
  // or found.
  const bool hasValues = block.valueKey >= 0;
  forEachBlockPatch(g, r1, r2, p1, p2, block.bcType, [&](Region& reg, Patch& p) {
    startPatchData(g, f, reg, p, block.blockText, found[block.externalKey], v[block.externalKey], distrib, hasValues,
                   1);
    if (!found[block.switchKey])
      errorStop(g, ERR_BC_SWITCH_NOT_SPECIFIED, withPlace(block.switchMissing, patchPlace(f, reg, p)));
    p.bcSwitch(1) = block.switchOf(v[block.switchKey]);
    if (hasValues && p.distrib == 0 && block.takesValue(p.bcSwitch(1)) && !found[block.valueKey])
      errorStop(g, ERR_BC_VALUES_MISSING, patchPlace(f, reg, p, block.keys[block.valueKey]));
    if (block.maxChangeKey >= 0) p.maxChange = v[block.maxChangeKey];
    if (block.compForceKey >= 0) {
      if (!found[block.compForceKey])
        errorStop(g, ERR_BC_VALUES_MISSING, patchPlace(f, reg, p, block.keys[block.compForceKey]));
      p.compForce = v[block.compForceKey] >= 0.1 ? 1 : 0;
    }
    p.bcDefined = 1;
  });
  if (!hasValues) return;

  // This pass relies on bcSwitch as set by the first one.
  forEachBlockPatch(g, r1, r2, p1, p2, block.bcType, [&](Region&, Patch& p) {
    if (!block.takesValue(p.bcSwitch(1))) return;
    p.nBcVar = 1;
    allocateBcValues(g, p);
    if (valuesFromFile(p)) {
      readBcFromFile(g, fileName, p);
    } else {
      fillBcRow(p, 1, v[block.valueKey]);
    }
  });
}

}  // namespace vorn
