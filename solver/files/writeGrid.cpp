#include <utility>

#include "DataFile.h"
#include "FileNames.h"
#include "IndexHelpers.h"
#include "Routines.h"

namespace vorn {

void writeGrid(Global& g) {
  const bool stamped = gridFileStamped(g, g.physTime);
  const std::string name = gridFileName(g, g.outputDir, g.physTime);
  const double header = stamped ? g.physTime : 0.0;
  const int format = g.gridFormat;

  DataFile f;
  openDataFile(g, f, name, DataFileMode::Write);
  writeDataFile(g, f, format, 1, 1, 1, 1, columnMajorBlock(&header, 1, 1));
  RealArray block;
  for (int r = 1; r <= g.nRegions; ++r) {
    const Region& reg = regionOf(g, r);
    const Level& l = levelOf(reg, 1);
    const Box nodes = nodeRange(reg, 1);
    const Strides s = nodeStrides(reg, 1);
    const long long m = nodes.count();

    // Interior nodes, i fastest, into columns 1..m; x, y, z in rows 1..3.
    block.allocate(1, 3, 1, m);
    long long col = 1;
    for (int k = nodes.kbeg; k <= nodes.kend; ++k)
      for (int j = nodes.jbeg; j <= nodes.jend; ++j)
        for (int i = nodes.ibeg; i <= nodes.iend; ++i, ++col) {
          const double* p = l.xyz.at(linearIndex(i, j, k, s));
          double* q = block.at(col);
          q[0] = p[0];
          q[1] = p[1];
          q[2] = p[2];
        }
    const int rec[4] = {r, l.icells, l.jcells, l.kcells};
    writeDataFile(g, f, format, 1, 4, 1, 1, columnMajorBlock(rec, 4, 1));
    writeDataFile(g, f, format, 1, 3, 1, static_cast<int>(m), dataBlock(std::as_const(block)));
    block.deallocate();
  }
  closeDataFile(g, f);
}

}  // namespace vorn
