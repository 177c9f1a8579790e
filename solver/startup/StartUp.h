// Helpers shared by the start-up routines of vnsolv.
#pragma once

#include "Global.h"

namespace vorn {

// The framed program banner, preceded and followed by an empty line.
void printBanner();

// A start-up step is announced on processor 0 at verbosity 1 or 2.
inline bool isAnnounced(const Global& g) { return g.myProc == 0 && g.verbLevel != 0; }

// Prints one progress line when start-up steps are announced.
void announce(const Global& g, const char* line);

// Rejects low-Mach preconditioning whose scaling precondCoef * mInfty^2 is zero
// (error 90 naming the key at fault).
void checkPrecondSettings(Global& g);

}  // namespace vorn
