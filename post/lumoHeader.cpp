/*
 * Builds the Lumo header: title, zone and column counts, then one column name per line. The zone
 * count precedes all zones, so callers must know it beforehand.
 */
#include "Format.h"
#include "Post.h"

namespace vorn {

std::string lumoHeader(const Global& g, int nZones, const PlotColumns& columns) {
  std::string text = plotTitle(g) + '\n';
  text += fortranFormat("('1',/,'Flow Domain',/,I5,I3)", {nZones, static_cast<int>(columns.size())});
  for (const PlotColumn c : columns) {
    text += columnName(c, POST_FORMAT_LUMO);
    text += '\n';
  }
  return text;
}

}  // namespace vorn
