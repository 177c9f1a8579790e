// Placeholders for routines that are being built elsewhere; each stops the
// run naming itself until the real routine replaces it.
#include "Global.h"
#include "ModError.h"
#include "Routines.h"

namespace vorn {

namespace {

[[noreturn]] void pending(const Global& g, const char* name) { errorStop(g, ERR_OPTION_UNKNOWN, name); }

[[noreturn]] void pending(const char* name) {
  static const Global g;
  pending(g, name);
}

bool hasConnections(const Global& g) {
  for (const Region& reg : g.regions)
    if (!reg.level.empty())
      for (const Patch& p : reg.level.front().patch)
        if (isConnection(p.bcType)) return true;
  return false;
}

}  // namespace

void readGrid(Global& g) { pending(g, "readGrid"); }
void computeMetrics(Global& g) { pending(g, "computeMetrics"); }
void readSolution(Global& g) { pending(g, "readSolution"); }
// Without connection patches no dummy node comes from another region.
void exchangeDummyNodes(Global& g) {
  if (hasConnections(g)) pending(g, "exchangeDummyNodes");
}


void turbEddyViscosity(Region&, int, int) { pending("turbEddyViscosity"); }
void turbBoundaryConditions(Global& g, int) { pending(g, "turbBoundaryConditions"); }

}  // namespace vorn
