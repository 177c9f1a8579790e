#include "CommandLine.h"
#include "Routines.h"
#include "StartUp.h"

namespace vorn {

// Called when an argument is missing; the run did not happen, so the exit
// status says so.
void printUsage(Global& g) {
  if (g.myProc == 0) printBanner();
  stopWithUsage(g.myProc != 0 ? ""
                              : "Usage:\n"
                                "\n"
                                "vnsolv <casename> <verbosity>\n"
                                "\n"
                                "  verbosity = 0 - no output\n"
                                "            = 1 - moderate\n"
                                "            = 2 - all\n"
                                "\n");
}

}  // namespace vorn
