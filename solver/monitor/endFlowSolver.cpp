#include <cstdio>

#include "ModError.h"
#include "Monitor.h"

namespace vorn {

namespace {

// Closes one history file; a failure ends the run.
void closeHistoryFile(Global& g, std::FILE*& f) {
  if (!f) return;
  const int rc = std::fclose(f);
  f = nullptr;
  if (rc != 0) errorStop(g, ERR_CANNOT_CLOSE_FILE);
}

}  // namespace

// Closes the history files and prints the closing line.
void endFlowSolver(Global& g) {
  HistoryFiles& files = g.historyFiles;
  if (g.myProc == 0) {
    closeHistoryFile(g, files.conver);
    if (g.thrustType != THRUST_NONE) closeHistoryFile(g, files.thrust);
  }
  for (int ip = 1; ip <= g.nProbes && static_cast<std::size_t>(ip) <= files.probe.size(); ++ip) {
    const int r = g.probes(ip, 1);
    if (r < 1 || r > g.nRegions || !isOwned(g, regionOf(g, r))) continue;
    closeHistoryFile(g, files.probe[static_cast<std::size_t>(ip - 1)]);
  }
  if (g.myProc == 0 && g.verbLevel != VERBOSITY_QUIET) {
    std::fputs("\nProgram finished.\n\n", stdout);
    std::fflush(stdout);
  }
}

}  // namespace vorn
