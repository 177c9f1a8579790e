#include "BcInputHelpers.h"
#include "Turbulence.h"

namespace vorn {

// One block of the boundary-condition file: the value "TURBSA1" (ratio of the
// working variable to the laminar kinematic viscosity) of the patches of type
// bcType that the block covers, one value for the patch or one per face from
// the distribution file. The flow keys of the block are passed over.
void turbReadBcBlock(Global& g, InputFile& f, int bcType, std::string_view blockText) {
  constexpr std::string_view keys[1] = {"TURBSA1"};
  double value[1] = {0.0};
  int found[1] = {0};
  int r1 = 1, r2 = 0, p1 = 1, p2 = 0, distrib = 0;
  std::string fileName;
  readSectionPatchValues(g, f, 1, keys, value, r1, r2, p1, p2, distrib, fileName, found);

  if (distrib == 0 && !found[0]) errorStop(g, ERR_BC_VALUES_MISSING, blockPlace(f, keys[0]));

  forEachBlockPatch(g, r1, r2, p1, p2, bcType, [&](Region& reg, Patch& p) {
    if (p.turbBcDefined != 0) errorStop(g, ERR_BC_ALREADY_DEFINED, withPlace(blockText, patchPlace(f, reg, p)));
    p.nTurbBcVar = 1;
    p.nTurbBcSwitch = 0;
    p.turbBcDefined = 1;
    // An external patch gets its values per face from the coupling interface.
    p.turbDistrib = p.external == 1 ? 1 : distrib;
    allocatePatchValues(g, p, p.turbDistrib, p.nTurbBcVar, p.turbBcValues);
    if (p.turbDistrib == 1 && p.external == 0) {
      turbReadBcFromFile(g, fileName, p);
    } else {
      // Without "TURBSA1" (an external patch with DISTRIB) every entry holds 0.0.
      for (long long c = p.turbBcValues.lo2(); c <= p.turbBcValues.hi2(); ++c) p.turbBcValues(1, c) = value[0];
    }
  });
}

}  // namespace vorn
