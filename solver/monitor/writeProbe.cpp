/*
 * Writes the flow state at one region's probe cells, led by the physical time in unsteady runs and
 * by the iteration otherwise. States that are not finite are skipped, and the returned text names
 * the first such probe.
 */
#include <cmath>
#include <cstdio>

#include "ModError.h"
#include "Monitor.h"

namespace vorn {

// Writes the flow state of the probe cell to the file of every probe that lies
// in region r (owned by this processor).
std::string writeProbe(Global& g, int r) {
  HistoryFiles& files = g.historyFiles;
  std::string notFinite;
  for (int ip = 1; ip <= g.nProbes; ++ip) {
    const int pr = g.probes(ip, 1);
    // Comes before the region filter, so an invalid region number never reaches regionOf.
    if (pr < 1 || pr > g.nRegions) errorStop(g, ERR_PROBE_OUTSIDE_DOMAIN);
    Region& reg = regionOf(g, pr);
    if (pr != r || !isOwned(g, reg)) continue;

    const int lev = reg.curLevel;
    const Level& l = levelOf(reg, lev);
    const int n = linearIndex(g.probes(ip, 2), g.probes(ip, 3), g.probes(ip, 4), cellStrides(reg, lev));
    const double u = l.dv(1, n), v = l.dv(2, n), w = l.dv(3, n);
    // A zero in dv 6 makes this infinite or NaN, which the finite check below catches.
    const double mach = std::sqrt(u * u + v * v + w * w) / l.dv(6, n);

    const bool unsteady = g.flowType == FLOW_UNSTEADY;
    const std::vector<FmtValue> items = {unsteady ? g.physTime : 0.0, l.cv(1, n), u, v, w, l.dv(5, n), l.dv(4, n), mach};
    if (!finiteItems(items)) {
      if (notFinite.empty()) notFinite = "probe " + std::to_string(ip);
      continue;
    }
    std::string line;
    if (unsteady)
      line = fortranFormat("(1PE14.7,7E13.5)", items);
    else
      line = iterationField(g.iter) + fortranFormat("(1P,7E13.5)", std::vector<FmtValue>(items.begin() + 1, items.end()));

    // Probe 1 uses entry 0; a probe past the list's end gets null and fails below.
    std::FILE* f =
        static_cast<std::size_t>(ip) <= files.probe.size() ? files.probe[static_cast<std::size_t>(ip - 1)] : nullptr;
    if (!f || std::fputs(line.c_str(), f) == EOF || (g.probeOpenClose != 0 && std::fflush(f) != 0))
      historyWriteStop(g, probeFileName(g, ip), f);
  }
  return notFinite;
}

}  // namespace vorn
