#include <cstdio>

#include "ModError.h"
#include "Monitor.h"

namespace vorn {

// Creates the thrust history file with its header (flushed at once), or opens
// the file of the earlier run for appending when the run continues one.
void openThrustFile(Global& g) {
  if (g.myProc != 0) return;
  HistoryFiles& files = g.historyFiles;
  if (files.thrust) std::fclose(files.thrust);
  files.thrust = nullptr;

  const std::string name = historyFileName(g, "_rthrust", g.thrustFormat);
  bool created = false;
  files.thrust =
      openHistoryFile(g, name, continuesEarlierRun(g) ? HistoryOpen::Continue : HistoryOpen::Fresh, created);
  if (!created) return;

  const char* axis = g.thrustPlane == THRUST_PLANE_X ? "x" : (g.thrustPlane == THRUST_PLANE_Y ? "y" : "z");
  const std::string plane = std::string("Plane ") + axis + "=" + formatField("(1PE13.5)", {g.thrustCoord});
  HistoryHeader h;
  h.tecplotTitle = "Thrust history for: " + caseName(g) + ", " + plane;
  h.lumoTitle = "Thrust history for: " + caseName(g);
  h.countLine = "1 4";
  h.zoneLabel = plane;
  h.columns = {g.flowType == FLOW_UNSTEADY ? "time [s]" : "iteration", "momentum [N]", "pressure [N]", "total [N]"};
  if (!writeHistoryHeader(files.thrust, g.thrustFormat, h) || std::fflush(files.thrust) != 0)
    historyWriteStop(g, name, files.thrust);
}

}  // namespace vorn
