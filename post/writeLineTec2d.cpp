/*
 * Turns one region's points along a grid line, held at two fixed indices, into a Tecplot zone for
 * the "_line" output.
 */
#include "Format.h"
#include "Post.h"

namespace vorn {

void writeLineTec2d(Global& g, const PlotControl& control, int r, int lev, int e, int viscFlag) {
  const LineEntry& entry = control.lines[static_cast<std::size_t>(e - 1)];
  const std::vector<PlotValues> points = gridLinePoints(g, regionOf(g, r), lev, entry, viscFlag);
  // I= must equal the number of data lines that follow, so the points are gathered before the
  // header is formed.
  const std::string zone = fortranFormat(
      "('ZONE T=\"Region ',A,', line in ',A,'-direction at: ',I5,', ',I5,'\", I=',I6,', F=POINT')",
      {integerField(r, 4, 4), indexLetter(entry.direct), entry.index1, entry.index2, static_cast<int>(points.size())});
  appendLineZone(g, "_line", e, POST_FORMAT_TECPLOT, zone, points, lineColumns(entry.cpcoef, viscFlag));
}

}  // namespace vorn
