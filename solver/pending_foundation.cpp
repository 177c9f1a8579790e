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

void setDefaults(Global& g) { pending(g, "setDefaults"); }
void readInputFile(Global& g) { pending(g, "readInputFile"); }
void deriveSettings(Global& g) { pending(g, "deriveSettings"); }
void readBcInputFile(Global& g) { pending(g, "readBcInputFile"); }
void coarsenLevels(Global& g) { pending(g, "coarsenLevels"); }
void coarsenGridNodes(Region&, int) { pending("coarsenGridNodes"); }
void copyDummyNodes(Region&, int) { pending("copyDummyNodes"); }
void printUserInput(Global& g) { pending(g, "printUserInput"); }
void dependentVariables(Region&, int, int, int, int) { pending("dependentVariables"); }

// Without connection patches there is nothing to pair.
void findSourcePatches(Global& g) {
  if (hasConnections(g)) pending(g, "findSourcePatches");
}
void findSourceRegions(Global& g) { pending(g, "findSourceRegions"); }
void checkBcInput(Global& g) { pending(g, "checkBcInput"); }
void checkRegionFaces(Global& g) { pending(g, "checkRegionFaces"); }
void checkMinimumCells(Global& g) { pending(g, "checkMinimumCells"); }
void allocateMemory(Global& g) { pending(g, "allocateMemory"); }

void readGrid(Global& g) { pending(g, "readGrid"); }
void computeMetrics(Global& g) { pending(g, "computeMetrics"); }
void readSolution(Global& g) { pending(g, "readSolution"); }
// Without connection patches no dummy node comes from another region.
void exchangeDummyNodes(Global& g) {
  if (hasConnections(g)) pending(g, "exchangeDummyNodes");
}

void bcInjectionMassFlux(Global& g, Region&) { pending(g, "bcInjectionMassFlux"); }

void turbDeriveSettings(Global& g) { pending(g, "turbDeriveSettings"); }
void turbReadBcInputFile(Global& g) { pending(g, "turbReadBcInputFile"); }
void turbBoundaryConditions(Global& g, int) { pending(g, "turbBoundaryConditions"); }

}  // namespace vorn
