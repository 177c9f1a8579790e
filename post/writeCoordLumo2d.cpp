/*
 * Turns one region's points along a line at a fixed coordinate value into a zone for the "_coord"
 * output, with the point count leading its header.
 */
#include "Format.h"
#include "Post.h"

namespace vorn {

void writeCoordLumo2d(Global& g, const PlotControl& control, int r, int lev, int e, int viscFlag) {
  // Entries count from 1, so e = 1 reads coordLines[0].
  const CoordLineEntry& entry = control.coordLines[static_cast<std::size_t>(e - 1)];
  const std::vector<PlotValues> points = coordLinePoints(g, regionOf(g, r), lev, entry, viscFlag);
  // An empty point list still yields a header, with count 0.
  const std::string zone =
      fortranFormat("(I6,' 0',/,'0 0 0',/,'Region ',A,' line in ',A,'-direction at ',A,'= ',1PE13.6,', ',A,'= ',I3)",
                    {static_cast<int>(points.size()), integerField(r, 5, 5), indexLetter(entry.direct),
                     coordLetter(entry.coord), entry.coordVal, indexLetter(entry.surface), entry.index});
  appendLineZone(g, "_coord", e, POST_FORMAT_LUMO, zone, points, lineColumns(entry.cpcoef, viscFlag));
}

}  // namespace vorn
