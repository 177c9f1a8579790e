#include <algorithm>

#include "Format.h"
#include "ModError.h"
#include "Post.h"
#include "readInputUtil.h"

namespace vorn {

void readLine(Global& g, InputFile& f, LineEntry& entry) {
  constexpr std::string_view keys[] = {"DIRECT", "INDEX1", "INDEX2", "CPCOEF"};
  double values[4] = {};
  int found[4] = {};
  readSectionRegionValues(g, f, 4, keys, values, entry.regionBeg, entry.regionEnd, found);
  for (std::size_t k = 0; k < std::size(found); ++k)
    if (found[k] == 0) errorStop(g, ERR_VALUES_UNDEFINED, blockPlace(f, keys[k]));
  entry.direct = controlDirection(values[0]);
  entry.index1 = nintAbsAtLeast1(g, values[1], withPlace(keys[1], blockPlace(f)));
  entry.index2 = nintAbsAtLeast1(g, values[2], withPlace(keys[2], blockPlace(f)));
  entry.cpcoef = controlSwitch(values[3]);

  // The two indices must lie within the nodes of every region of the range:
  // (j, k) for lines along i, (k, i) along j, (i, j) along k.
  const std::size_t d = static_cast<std::size_t>(entry.direct - 1);
  for (int r = entry.regionBeg; r <= std::min(entry.regionEnd, g.nRegions); ++r) {
    const std::array<int, 3> nodes = regionNodeCounts(g, r);
    if (entry.index1 > nodes[(d + 1) % 3] || entry.index2 > nodes[(d + 2) % 3])
      errorStop(g, ERR_LINE_OUTSIDE_DOMAIN,
                withPlace(formatField("('Region ',I5,', index1= ',I6,', index2= ',I6)", {r, entry.index1, entry.index2}),
                          blockPlace(f)));
  }
}

}  // namespace vorn
