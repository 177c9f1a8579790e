#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "InputPlace.h"
#include "ModError.h"
#include "Monitor.h"
#include "WholeLines.h"

namespace vorn {

namespace {

// Closes the history file name; a failure ends the run, the lines the stream
// still held written whole or not at all.
void closeHistoryFile(Global& g, std::FILE*& f, const std::string& name) {
  if (!f) return;
  const bool written = flushWholeLines(f);
  const int why = errno;
  const bool closed = std::fclose(f) == 0;
  f = nullptr;
  if (!written || !closed)
    errorStop(g, ERR_CANNOT_CLOSE_FILE, InputPlace{.file = name}, std::string(": ") + std::strerror(written ? errno : why));
}

}  // namespace

// Closes the history files and prints the closing line.
void endFlowSolver(Global& g) {
  HistoryFiles& files = g.historyFiles;
  if (g.myProc == 0) {
    closeHistoryFile(g, files.conver, historyFileName(g, "_rconv", g.converFormat));
    if (g.thrustType != THRUST_NONE) closeHistoryFile(g, files.thrust, historyFileName(g, "_rthrust", g.thrustFormat));
  }
  for (int ip = 1; ip <= g.nProbes && static_cast<std::size_t>(ip) <= files.probe.size(); ++ip) {
    const int r = g.probes(ip, 1);
    if (r < 1 || r > g.nRegions || !isOwned(g, regionOf(g, r))) continue;
    closeHistoryFile(g, files.probe[static_cast<std::size_t>(ip - 1)], probeFileName(g, ip));
  }
  if (g.myProc == 0 && g.verbLevel != VERBOSITY_QUIET) {
    std::fputs("\nProgram finished.\n\n", stdout);
    std::fflush(stdout);
  }
}

}  // namespace vorn
