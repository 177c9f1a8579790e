/*
 * Reads two block bodies in a row, the probe table and then the output settings. Both calls read
 * on from the current file position, so their order must match the file.
 */
#include <cmath>

#include "Allocation.h"
#include "CaseInput.h"
#include "ModError.h"
#include "readInputUtil.h"

namespace vorn {

void readProbeSection(Global& g, InputFile& f) {
  // Probes may be given once: a second table would meet the probes already stored.
  if (g.nProbes > 0) errorStop(g, ERR_PROBES_ALREADY_SPECIFIED, blockPlace(f));

  // First block: the probe table, one row (region, i, j, k) per probe.
  constexpr std::string_view tableKey = "NUMBER";
  int nRows = 0;
  int tableRead = 0;
  RealArray table;
  readSectionTable(g, f, tableKey, 4, nRows, table, tableRead);
  if (tableRead == 1) {
    const int nProbes = static_cast<int>(table.hi1());
    allocateOrStop(g, [&] { g.probes.allocate(1, nProbes, 1, 4); });
    // Table entries are reals, stored as rounded magnitudes: -3.0 becomes 3. One too large for 32
    // bits ends the program, naming NUMBER.
    for (int n = 1; n <= nProbes; ++n)
      for (int c = 1; c <= 4; ++c) g.probes(n, c) = nintAbs(g, table(n, c), withPlace(tableKey, blockPlace(f)));
    g.nProbes = nProbes;
    table.deallocate();
  }

  // Second block: output settings.
  constexpr int N = 3;
  constexpr std::string_view keys[N] = {"WRITIME", "WRIITER", "OPENCLOSE"};
  double v[N] = {};
  int found[N] = {};
  readSectionValues(g, f, N, keys, v, found);

  if (found[0]) g.probeWriTime = std::fabs(v[0]);
  if (found[1]) g.probeWriIter = nintAbsAtLeast1(g, v[1], withPlace(keys[1], blockPlace(f)));
  if (found[2]) g.probeOpenClose = v[2] >= 0.5 ? 1 : 0;
}

}  // namespace vorn
