/*
 * Writes the number of regions once, then for each region its wall face count followed by the face
 * centres.
 */
#include <memory>

#include "DataFile.h"
#include "PrepTools.h"
#include "WallCoordinatesFile.h"
#include "InputPlace.h"

namespace vorn {

void writeWallCoordinates(Global& g, int r) {
  static std::unique_ptr<DataFile> file;
  DataFile& f = regionFile(g, file, r, wallCoordinatesFileName(g), DataFileMode::Write);
  if (r == 1) {
    f.failureText = InputPlace{.file = f.name}.text();
    writeWallCount(g, f, g.nRegions);
  }

  const Region& reg = regionOf(g, r);
  // Written for a region without wall faces too, which keeps one count per region.
  writeWallCount(g, f, static_cast<int>(wallFaceCount(reg)));
  forEachWallFaceCentre(reg, [&](const double (&centre)[3]) { writeWallPoint(g, f, centre); });

  if (r == g.nRegions) closeRegionFile(g, file);
}

}  // namespace vorn
