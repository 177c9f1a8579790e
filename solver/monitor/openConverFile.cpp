/*
 * Opens the convergence history on processor 0 and heads it with column labels chosen from the
 * flow type, turbulence and force settings. The labels must keep the order in which
 * writeConvergence pushes its values, since nothing else ties a number to its name.
 */
#include <cstdio>

#include "ModError.h"
#include "Monitor.h"

namespace vorn {

namespace {

std::vector<std::string> convergenceColumns(const Global& g) {
  std::vector<std::string> c;
  if (g.flowType != FLOW_UNSTEADY) {
    c = {"iteration", "log(res-dens)"};
    if (g.turbOn == 1) c.push_back("log(res-turb)");
  } else {
    c = {"time [s]", "time step [s]"};
  }
  c.insert(c.end(), {"force-x [N]", "force-y [N]", "force-z [N]"});
  if (g.forcesType == FORCES_PRESSURE_VISCOUS)
    c.insert(c.end(), {"forcevis-x [N]", "forcevis-y [N]", "forcevis-z [N]"});
  c.insert(c.end(), {"mass-in [kg/s]", "mass-out [kg/s]"});
  return c;
}

}  // namespace

// Creates the convergence history file with its header, or opens the file of
// the earlier run for appending when the run continues one.
void openConverFile(Global& g) {
  if (g.myProc != 0) return;
  HistoryFiles& files = g.historyFiles;
  // A stream left from an earlier call is closed first, so a repeated call does not leak it.
  if (files.conver) std::fclose(files.conver);
  files.conver = nullptr;

  const std::string name = historyFileName(g, "_rconv", g.converFormat);
  bool created = false;
  files.conver =
      openHistoryFile(g, name, continuesEarlierRun(g) ? HistoryOpen::Continue : HistoryOpen::Fresh, created);
  // A continued file already has its header, so a second one would land among the data lines.
  if (!created) return;

  HistoryHeader h;
  h.tecplotTitle = "Convergence history for: " + caseName(g);
  h.lumoTitle = h.tecplotTitle;
  h.columns = convergenceColumns(g);
  // The count follows the labels: a steady turbulent run with viscous forces has 3+3+3+2 columns,
  // giving "1 11".
  h.countLine = "1 " + formatI(static_cast<long long>(h.columns.size()), 2, 0);
  h.zoneLabel = "Convergence";
  if (!writeHistoryHeader(files.conver, g.converFormat, h)) historyWriteStop(g, name, files.conver);
}

}  // namespace vorn
