/*
 * Reads one COORDLINE block into its entry and checks it against the grid. The raw values are
 * first collected by key, then converted to directions, index and switch. The last step compares
 * the surface index with the node counts of the regions in the range, so the topology and the plot
 * level must be set before.
 */
#include <algorithm>

#include "Format.h"
#include "ModError.h"
#include "Post.h"
#include "readInputUtil.h"

namespace vorn {

void readCoord(Global& g, InputFile& f, CoordLineEntry& entry) {
  constexpr std::string_view keys[] = {"COORD", "COORDVAL", "DIRECT", "SURFACE", "INDEX", "CPCOEF"};
  double values[6] = {};
  int found[6] = {};
  readSectionRegionValues(g, f, 6, keys, values, entry.regionBeg, entry.regionEnd, found);
  // All six keys are required; the first one not found stops the run with its name.
  for (std::size_t k = 0; k < std::size(found); ++k)
    if (found[k] == 0) errorStop(g, ERR_VALUES_UNDEFINED, blockPlace(f, keys[k]));
  entry.coord = controlDirection(values[0]);
  entry.coordVal = values[1];
  entry.direct = controlDirection(values[2]);
  entry.surface = controlDirection(values[3]);
  entry.index = nintAbsAtLeast1(g, values[4], withPlace(keys[4], blockPlace(f)));
  entry.cpcoef = controlSwitch(values[5]);

  // The grid surface must cross the line direction, and its index must lie
  // within the nodes of every region of the range.
  for (int r = entry.regionBeg; r <= std::min(entry.regionEnd, g.nRegions); ++r) {
    // Counts are those of the region's current level, which vnpost sets before it reads the
    // control file.
    const std::array<int, 3> nodes = regionNodeCounts(g, r);
    // A surface equal to the line direction would leave no grid line to walk. With 8 cells across
    // the surface there are 9 nodes, so index 9 passes and 10 stops.
    if (entry.surface == entry.direct || entry.index > nodes[static_cast<std::size_t>(entry.surface - 1)])
      errorStop(g, ERR_LINE_OUTSIDE_DOMAIN,
                withPlace(formatField("('Region ',I5,', surface= ',I1,', index= ',I6)", {r, entry.surface, entry.index}),
                          blockPlace(f)));
  }
}

}  // namespace vorn
