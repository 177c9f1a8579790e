/*
 * Reads one SURFACE block into its entry: the region and patch ranges directly, the two column
 * switches by way of values.
 */
#include "ModError.h"
#include "Post.h"
#include "readInputUtil.h"

namespace vorn {

void readSurf(Global& g, InputFile& f, SurfaceEntry& entry) {
  constexpr std::string_view keys[] = {"CFRICT", "YPLUS"};
  double values[2] = {};
  int found[2] = {};
  int distrib = 0;
  std::string distribFile;  // DISTRIB and FILE lines are accepted and have no effect
  // The distrib and distribFile arguments only receive what the block may hold; both are dropped
  // on return.
  readSectionPatchValues(g, f, 2, keys, values, entry.regionBeg, entry.regionEnd, entry.patchBeg, entry.patchEnd,
                         distrib, distribFile, found);
  // Both switches must be given, even for plots where surfaceColumns leaves their columns out.
  for (int k = 0; k < 2; ++k)
    if (found[k] == 0) errorStop(g, ERR_VALUES_UNDEFINED, blockPlace(f, keys[k]));
  entry.cfrict = controlSwitch(values[0]);
  entry.yplus = controlSwitch(values[1]);
}

}  // namespace vorn
