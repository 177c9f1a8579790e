/*
 * Sums momentum and pressure thrust and lets processor 0 write the result to the thrust file.
 */
#include <cstdio>

#include "ModError.h"
#include "Monitor.h"

namespace vorn {

// Forms the total thrust and writes one line of the thrust file.
std::string writeThrust(Global& g) {
  // Set before the processor test, so thrustTotal is updated on every processor that calls this.
  g.thrustTotal = g.thrustMom + g.thrustPress;
  if (g.myProc != 0) return {};

  if (!finiteItems({g.physTime, g.thrustMom, g.thrustPress, g.thrustTotal})) return "thrust";
  std::string line;
  if (g.flowType == FLOW_UNSTEADY)
    line = fortranFormat("(1PE12.5,3E13.4)", {g.physTime, g.thrustMom, g.thrustPress, g.thrustTotal});
  else
    line = iterationField(g.iter) + fortranFormat("(1PE13.4,2E13.4)", {g.thrustMom, g.thrustPress, g.thrustTotal});

  std::FILE* f = g.historyFiles.thrust;
  // The null test comes first, so fputs never gets a null file.
  if (!f || std::fputs(line.c_str(), f) == EOF || (g.thrustOpenClose != 0 && std::fflush(f) != 0))
    historyWriteStop(g, historyFileName(g, "_rthrust", g.thrustFormat), f);
  return {};
}

}  // namespace vorn
