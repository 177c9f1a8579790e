#include <algorithm>
#include <cstdio>

#include "ModError.h"
#include "Monitor.h"

namespace vorn {

// Checks every probe and opens the files of the probes in owned regions: a
// fresh run creates them with their headers; a continued run appends to the
// existing files and creates a missing one with its header.
void openProbeFile(Global& g) {
  HistoryFiles& files = g.historyFiles;
  for (std::FILE* f : files.probe)
    if (f) std::fclose(f);
  files.probe.assign(static_cast<std::size_t>(std::max(g.nProbes, 0)), nullptr);

  const bool continued = continuesEarlierRun(g);
  for (int ip = 1; ip <= g.nProbes; ++ip) {
    const int r = g.probes(ip, 1);
    const int pi = g.probes(ip, 2), pj = g.probes(ip, 3), pk = g.probes(ip, 4);
    if (r < 1 || r > g.nRegions)
      errorStop(g, ERR_PROBE_OUTSIDE_DOMAIN, formatField("(A,I3,A)", {"Region number invalid for probe: ", ip, "."}));
    Region& reg = regionOf(g, r);
    if (!isOwned(g, reg)) continue;

    const int lev = reg.curLevel;
    const Box cells = cellRange(reg, lev);
    if (pi < cells.ibeg || pi > cells.iend || pj < cells.jbeg || pj > cells.jend || pk < cells.kbeg || pk > cells.kend)
      errorStop(g, ERR_PROBE_OUTSIDE_DOMAIN, formatField("(A,I3,A)", {"Probe number: ", ip, "."}));

    const std::string fileName = probeFileName(g, ip);

    bool created = false;
    std::FILE* f = openHistoryFile(g, fileName, continued ? HistoryOpen::ContinueOrFresh : HistoryOpen::Fresh, created);
    files.probe[static_cast<std::size_t>(ip - 1)] = f;
    if (!created) continue;

    // Probe position: centre of the probe cell, mean of its eight corners.
    const Level& l = levelOf(reg, lev);
    const Strides ns = nodeStrides(reg, lev);
    const int n = linearIndex(pi, pj, pk, ns);
    double x[3];
    for (int c = 1; c <= 3; ++c)
      x[c - 1] = 0.125 *
                 (l.xyz(c, n) + l.xyz(c, n + 1) + l.xyz(c, n + ns.di) + l.xyz(c, n + 1 + ns.di) + l.xyz(c, n + ns.dij) +
                  l.xyz(c, n + 1 + ns.dij) + l.xyz(c, n + ns.di + ns.dij) + l.xyz(c, n + 1 + ns.di + ns.dij));
    const std::string position = formatField("(1P,3E13.5)", {x[0], x[1], x[2]});

    HistoryHeader h;
    h.tecplotTitle = "Probe data for: " + caseName(g) + ", Position" + position;
    h.lumoTitle = "Probe data for: " + caseName(g);
    h.countLine = "1 8";
    h.zoneLabel = "Position (x,y,z):" + position;
    h.columns = {g.flowType == FLOW_UNSTEADY ? "time [s]" : "iteration",
                 "density [kg/m^3]",
                 "u [m/s]",
                 "v [m/s]",
                 "w [m/s]",
                 "pressure [Pa]",
                 "temperature [T]",
                 "Mach number"};
    if (!writeHistoryHeader(f, g.probeFormat, h) || std::fflush(f) != 0)
      historyWriteStop(g, fileName, f);
  }
}

}  // namespace vorn
