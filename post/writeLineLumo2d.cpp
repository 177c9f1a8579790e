/*
 * Turns one region's points along a grid line, held at two fixed indices, into a zone for the
 * "_line" output.
 */
#include "Format.h"
#include "Post.h"

namespace vorn {

void writeLineLumo2d(Global& g, const PlotControl& control, int r, int lev, int e, int viscFlag) {
  // Entries count from 1, so e = 1 reads lines[0].
  const LineEntry& entry = control.lines[static_cast<std::size_t>(e - 1)];
  const std::vector<PlotValues> points = gridLinePoints(g, regionOf(g, r), lev, entry, viscFlag);
  // I6 pads the count to six places: 33 points open the header with "    33 0".
  const std::string zone = fortranFormat(
      "(I6,' 0',/,'0 0 0',/,'Region ',A,' line in ',A,'-direction at ',I5,', ',I5)",
      {static_cast<int>(points.size()), integerField(r, 5, 5), indexLetter(entry.direct), entry.index1, entry.index2});
  appendLineZone(g, "_line", e, POST_FORMAT_LUMO, zone, points, lineColumns(entry.cpcoef, viscFlag));
}

}  // namespace vorn
