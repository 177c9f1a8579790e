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

}  // namespace

void setDefaults(Global& g) { pending(g, "setDefaults"); }
void readInputFile(Global& g) { pending(g, "readInputFile"); }
void deriveSettings(Global& g) { pending(g, "deriveSettings"); }
void readBcInputFile(Global& g) { pending(g, "readBcInputFile"); }
void coarsenLevels(Global& g) { pending(g, "coarsenLevels"); }
void coarsenGridNodes(Region&, int) { pending("coarsenGridNodes"); }
void copyDummyNodes(Region&, int) { pending("copyDummyNodes"); }
void printUserInput(Global& g) { pending(g, "printUserInput"); }

void bcInjectionMassFlux(Global& g, Region&) { pending(g, "bcInjectionMassFlux"); }

void turbDeriveSettings(Global& g) { pending(g, "turbDeriveSettings"); }
void turbReadBcInputFile(Global& g) { pending(g, "turbReadBcInputFile"); }
void turbEddyViscosity(Region&, int, int) { pending("turbEddyViscosity"); }
void turbBoundaryConditions(Global& g, int) { pending(g, "turbBoundaryConditions"); }

}  // namespace vorn
