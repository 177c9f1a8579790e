#include "Format.h"
#include "Post.h"

namespace vorn {

// A region whose grid surface the plane does not cross gets no zone: a zone
// of no points is not valid in this form.
void writeCoordTec2d(Global& g, const PlotControl& control, int r, int lev, int e, int viscFlag) {
  const CoordLineEntry& entry = control.coordLines[static_cast<std::size_t>(e - 1)];
  const std::vector<PlotValues> points = coordLinePoints(g, regionOf(g, r), lev, entry, viscFlag);
  if (points.empty()) return;
  const std::string zone = fortranFormat(
      "('ZONE T=\"Region ',A,', line in ',A,'-direction at ',A,': ',1PE13.6,', ',A,': ',I3,'\", I=',I6,"
      "', F=POINT')",
      {integerField(r, 4, 4), indexLetter(entry.direct), coordLetter(entry.coord), entry.coordVal,
       indexLetter(entry.surface), entry.index, static_cast<int>(points.size())});
  appendLineZone(g, "_coord", e, POST_FORMAT_TECPLOT, zone, points, lineColumns(entry.cpcoef, viscFlag));
}

}  // namespace vorn
