#include <cstdio>

#include "Format.h"
#include "Routines.h"
#include "TimeInt.h"

namespace vorn {

void switchToFinerLevel(Global& g) {
  if (g.myProc == 0 && g.verbLevel != VERBOSITY_QUIET)
    std::fputs(fortranFormat("(/,A,/)", {"Switching to the next finer level ..."}).c_str(), stdout);
  refineGridLevel(g);

  // The thrust flags of the new level. Start-up listed the thrust patches
  // already; the search runs quietly here (it lists only at verbosity 2).
  if (g.thrustType != THRUST_NONE) {
    const int verbLevel = g.verbLevel;
    g.verbLevel = 0;
    for (int r = 1; r <= g.nRegions; ++r)
      if (isOwned(g, regionOf(g, r))) findThrustPatches(g, r);
    g.verbLevel = verbLevel;
  }
}

}  // namespace vorn
