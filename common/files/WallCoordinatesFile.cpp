/*
 * Stores the wall points of every region in a binary file and reads them back. A writer calls
 * writeWallCount for the regions, then per region writeWallCount and one writeWallPoint per point.
 * Nothing in the file tells a count from a point, so readWallCoordinates depends on exactly that
 * order.
 */
#include "WallCoordinatesFile.h"

#include "Allocation.h"
#include "FileNames.h"
#include "ModError.h"

namespace vorn {

std::string wallCoordinatesFileName(const Global& g) { return caseFileName(g, g.outputDir, ".rwall"); }

void writeWallCount(const Global& g, DataFile& f, int count) {
  writeDataFile(g, f, DATA_FORMAT_BINARY, 1, 1, 1, 1, columnMajorBlock(&count, 1, 1));
}

void writeWallPoint(const Global& g, DataFile& f, const double (&xyz)[3]) {
  writeDataFile(g, f, DATA_FORMAT_BINARY, 1, 1, 1, 3, columnMajorBlock(xyz, 1, 3));
}

long long wallFaceCount(const Region& reg) {
  const Level& l = levelOf(reg, 1);
  long long nFaces = 0;
  for (int p = 1; p <= reg.nPatches; ++p) {
    const Patch& pt = patchOf(l, p);
    // Takes the same patches and cell ranges as forEachWallFaceCentre, so the count equals the
    // number of points that one delivers.
    if (patchType(pt.bcType).wall == WallKind::NoSlip) nFaces += patchCellRange(reg, pt, 1).count();
  }
  return nFaces;
}

namespace {

int readWallCount(const Global& g, DataFile& f) {
  int count = 0;
  readDataFile(g, f, DATA_FORMAT_BINARY, 1, 1, 1, 1, columnMajorBlock(&count, 1, 1));
  return count;
}

}  // namespace

void readWallCoordinates(Global& g) {
  DataFile f;
  openDataFile(g, f, wallCoordinatesFileName(g), DataFileMode::Read);
  // Set after the open, so a file that cannot be opened still stops through errorStop.
  f.readFailureExits = true;
  if (readWallCount(g, f) != g.nRegions) errorStop(g, ERR_REGION_COUNT_MISMATCH, "(file with wall distances)");
  for (Region& reg : g.regions) {
    const int n = readWallCount(g, f);
    reg.nWallPoints = n;
    // Frees points of an earlier read, so a region without points ends up unallocated.
    reg.wallPoints.deallocate();
    if (n <= 0) continue;
    // Each point is a record of 3 reals framed by two lengths: a count the
    // rest of the file cannot hold is a short file, found before allocating.
    if (!dataFileHolds(f, n, 3 * 8 + 2 * 4))
      dataFileReadFailure(g, f, "a count of " + std::to_string(n) + " points, more than the rest of the file holds");
    allocateOrStop(g, [&] { reg.wallPoints.allocate(1, 3, 1, n); });
    for (int p = 1; p <= n; ++p)
      readDataFile(g, f, DATA_FORMAT_BINARY, 1, 1, 1, 3, columnMajorBlock(reg.wallPoints.at(p), 1, 3));
  }
  // Closing a file that was read also checks that no bytes follow the last record.
  closeDataFile(g, f);
}

}  // namespace vorn
