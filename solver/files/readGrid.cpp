#include <string>

#include "DataFile.h"
#include "FileNames.h"
#include "Format.h"
#include "IndexHelpers.h"
#include "ModError.h"
#include "Routines.h"

namespace vorn {

void readGrid(Global& g) {
  const std::string name = gridFileName(g, g.inputDir, g.startTime);
  const int format = g.gridFormat;

  DataFile f;
  openDataFile(g, f, name, DataFileMode::Read);
  double header = 0.0;
  readDataFile(g, f, format, 1, 1, 1, 1, columnMajorBlock(&header, 1, 1));
  g.physTime = header;

  RealArray block;
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    Level& l = levelOf(reg, 1);
    int rec[4] = {0, 0, 0, 0};
    readDataFile(g, f, format, 1, 4, 1, 1, columnMajorBlock(rec, 4, 1));
    if (rec[0] != r) errorStop(g, ERR_REGION_NUMBER_MISMATCH, "File: " + name);
    if (rec[1] != l.icells || rec[2] != l.jcells || rec[3] != l.kcells) {
      std::string text =
          fortranFormat("('Region ',I5,', ipc= ',I6,', jpc= ',I6,', kpc= ',I6,'.')", {r, rec[1], rec[2], rec[3]});
      if (!text.empty() && text.back() == '\n') text.pop_back();
      errorStop(g, ERR_GRID_DIMENSIONS_MISMATCH, text);
    }

    // The counts match the topology: the block is sized from them, not from the file.
    const Box nodes = nodeRange(reg, 1);
    const Strides s = nodeStrides(reg, 1);
    const long long m = nodes.count();
    block.allocate(1, 3, 1, m);
    readDataFile(g, f, format, 1, 3, 1, static_cast<int>(m), dataBlock(block));
    long long col = 1;
    for (int k = nodes.kbeg; k <= nodes.kend; ++k)
      for (int j = nodes.jbeg; j <= nodes.jend; ++j)
        for (int i = nodes.ibeg; i <= nodes.iend; ++i, ++col) {
          const double* q = block.at(col);
          double* p = l.xyz.at(linearIndex(i, j, k, s));
          p[0] = q[0];
          p[1] = q[1];
          p[2] = q[2];
        }
    block.deallocate();
  }
  closeDataFile(g, f);
}

}  // namespace vorn
