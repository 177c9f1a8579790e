#include <memory>

#include "DataFile.h"
#include "IndexHelpers.h"
#include "PrepTools.h"
#include "WallCoordinatesFile.h"

namespace vorn {

void writeWallCoordinates(Global& g, int r) {
  static std::unique_ptr<DataFile> file;
  DataFile& f = regionFile(g, file, r, wallCoordinatesFileName(g), DataFileMode::Write);
  if (r == 1) {
    f.failureText = "File: " + f.name;
    writeWallCount(g, f, g.nRegions);
  }

  const Region& reg = regionOf(g, r);
  const Level& l = levelOf(reg, 1);
  const Strides s = nodeStrides(reg, 1);

  long long nFaces = 0;
  for (int p = 1; p <= reg.nPatches; ++p) {
    const Patch& pt = patchOf(l, p);
    if (pt.bcType == BC_NOSLIP) nFaces += patchCellRange(reg, pt, 1).count();
  }
  writeWallCount(g, f, static_cast<int>(nFaces));

  for (int p = 1; p <= reg.nPatches; ++p) {
    const Patch& pt = patchOf(l, p);
    if (pt.bcType != BC_NOSLIP) continue;
    const Box b = patchCellRange(reg, pt, 1);
    // The wall face of a boundary cell lies at its own node index on the
    // faces 1, 3, 5 and one node further on the faces 2, 4, 6; its corners
    // step by one node in the two in-face directions.
    const int normal = (pt.face - 1) / 2;  // 0 = i, 1 = j, 2 = k
    const int shift = pt.face % 2 == 0 ? 1 : 0;
    int e1[3] = {0, 0, 0}, e2[3] = {0, 0, 0}, off[3] = {0, 0, 0};
    e1[(normal + 1) % 3] = 1;
    e2[(normal + 2) % 3] = 1;
    off[normal] = shift;
    const int n00 = linearIndex(1 + off[0], 1 + off[1], 1 + off[2], s) - linearIndex(1, 1, 1, s);
    const int d1 = linearIndex(1 + e1[0], 1 + e1[1], 1 + e1[2], s) - linearIndex(1, 1, 1, s);
    const int d2 = linearIndex(1 + e2[0], 1 + e2[1], 1 + e2[2], s) - linearIndex(1, 1, 1, s);
    for (int k = b.kbeg; k <= b.kend; ++k)
      for (int j = b.jbeg; j <= b.jend; ++j)
        for (int i = b.ibeg; i <= b.iend; ++i) {
          const int c = linearIndex(i, j, k, s) + n00;
          const double* p0 = l.xyz.at(c);
          const double* p1 = l.xyz.at(c + d1);
          const double* p2 = l.xyz.at(c + d1 + d2);
          const double* p3 = l.xyz.at(c + d2);
          const double centre[3] = {0.25 * (p0[0] + p1[0] + p2[0] + p3[0]), 0.25 * (p0[1] + p1[1] + p2[1] + p3[1]),
                                    0.25 * (p0[2] + p1[2] + p2[2] + p3[2])};
          writeWallPoint(g, f, centre);
        }
  }

  if (r == g.nRegions) closeRegionFile(g, file);
}

}  // namespace vorn
