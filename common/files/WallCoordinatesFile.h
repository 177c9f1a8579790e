// The layout of the wall-coordinates file (binary array records): a record
// holding the number of regions, then for every region in order a record of
// its number of wall points and one record of x, y and z per point.
#pragma once

#include <string>

#include "DataFile.h"
#include "Global.h"
#include "IndexHelpers.h"

namespace vorn {

// Number of level-1 faces of the no-slip wall patches of a region.
long long wallFaceCount(const Region& reg);

// Calls point(centre) with the centre (mean of the four corners, double[3])
// of every level-1 face of the region's no-slip wall patches, patch by patch,
// k, j, i ascending within a patch: the wall points of the region as the
// wall-coordinates file of vnprep holds them.
template <class PointFn>
void forEachWallFaceCentre(const Region& reg, PointFn&& point) {
  const Level& l = levelOf(reg, 1);
  const Strides s = nodeStrides(reg, 1);
  for (int p = 1; p <= reg.nPatches; ++p) {
    const Patch& pt = patchOf(l, p);
    if (patchType(pt.bcType).wall != WallKind::NoSlip) continue;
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
          point(centre);
        }
  }
}

// outputDir, case name and ".rwall".
std::string wallCoordinatesFileName(const Global& g);

// A count record (the number of regions, or of a region's wall points).
void writeWallCount(const Global& g, DataFile& f, int count);
// The record of one wall point.
void writeWallPoint(const Global& g, DataFile& f, const double (&xyz)[3]);

// Reads the whole file into nWallPoints and wallPoints (1:3, 1:nWallPoints,
// unallocated without points) of every region. The number of regions must be
// nRegions (error 514); a file that cannot be opened is error 20, a failed
// allocation error 10; a file that ends early, holds a malformed record or
// claims more points than the rest of it can hold (found before allocating)
// ends the program with a message on standard error and status 2.
void readWallCoordinates(Global& g);

}  // namespace vorn
