#include "DistributionFile.h"
#include "Turbulence.h"

namespace vorn {

// The distribution file holds the face counts, the flow values of the patch
// (passed over here) and then one turbulence value per face, first in-face
// direction fastest.
void turbReadBcFromFile(Global& g, const std::string& fileName, Patch& patch) {
  DistributionFile in(g, fileName);
  in.checkFaceCounts(patch);
  // An injection patch reads its mass flux and temperature from the file; its
  // other flow values are computed by the solver.
  const int nFlowValues = patch.bcType == BC_INJECT ? 2 : patch.nBcVar;
  const long long first = patch.turbBcValues.lo2(), last = patch.turbBcValues.hi2();
  for (int v = 1; v <= nFlowValues; ++v)
    for (long long c = first; c <= last; ++c) in.real();
  for (long long c = first; c <= last; ++c) patch.turbBcValues(1, c) = in.real();
  in.close();
}

}  // namespace vorn
