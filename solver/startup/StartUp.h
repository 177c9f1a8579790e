// Helpers shared by the start-up routines of vnsolv, and the allocation steps
// that allocateMemory drives.
#pragma once

#include "Global.h"

namespace vorn {

// The framed banner of vnsolv, preceded and followed by an empty line.
void printBanner();

// A start-up step is announced on processor 0 at verbosity 1 or 2.
inline bool isAnnounced(const Global& g) { return g.myProc == 0 && g.verbLevel != VERBOSITY_QUIET; }

// Prints one progress line when start-up steps are announced.
void announce(const Global& g, const char* line);

// Rejects low-Mach preconditioning whose scaling precondCoef * mInfty^2 is zero
// (error 90 naming the key at fault).
void checkPrecondSettings(Global& g);
// Sets the lower bound of the preconditioning's reference speed in dual
// time stepping (Global::precondUrMin2) from the extent of the grid, whose
// finest nodes must be read; zero in every other run.
void setPrecondBound(Global& g);

// Rejects a steady or dual-time run with a region whose CFL number is 0 or as
// good as 0 (error 90 naming the key, its section and the region).
void checkCflNumbers(Global& g);

// Every array of every level 1..nLevels of region r that the settings call for.
void allocateRegionLevels(Global& g, int r);

// Rejects the connection types 40 and 50 (error 30); buffers for connections
// to regions on other processors would be created here.
void allocateExchangeBuffers(Global& g, int r);

// The work arrays work1 and work2.
void allocateGlobalBuffers(Global& g);

// Checks every name the run may write, once every input is read and before
// it iterates or touches a history file: one that is a device, a directory
// or a name of a file the run has read stops it now with error 20
// (refuseUnwritableOutput), not when it writes there, as does a folder that
// takes no file under the run's temporary names (checkOutputFolder). Those
// are the history files and the solutions: a steady run may save at any
// iteration after the one it starts from up to "MAXITER" (at "MAXITER", at
// "RESTOL", after a stop file), an unsteady run at any time after its start
// up to "MAXTIME"; names of other iterations or times are left alone, and
// where the folder cannot be listed only the history files are checked by
// name.
void checkOutputNames(Global& g);

}  // namespace vorn
