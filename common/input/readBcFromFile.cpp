#include <string>

#include "CaseInput.h"
#include "DistributionFile.h"

namespace vorn {

void readBcFromFile(Global& g, const std::string& fileName, Patch& patch) {
  DistributionFile in(g, fileName);
  // Face counts first, then one value per line, variable by variable, the
  // first in-face direction running fastest.
  in.checkFaceCounts(patch);
  for (int v = 1; v <= patch.nBcVar; ++v)
    for (long long c = patch.bcValues.lo2(); c <= patch.bcValues.hi2(); ++c) patch.bcValues(v, c) = in.real();
  // The turbulence values of the patch follow in a turbulent case, for the
  // turbulence reader, which checks the end of the file.
  in.close(!(g.turbOn == 1 && patchType(patch.bcType).turbInput));
}

}  // namespace vorn
