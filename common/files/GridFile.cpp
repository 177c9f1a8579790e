/*
 * Moves the time and the level-1 node coordinates of regions between memory and an open grid file.
 * Reader and writer mirror each other record by record, so a change to the layout in one needs the
 * same change in the other. Coordinates pass through a temporary block of 3 by m values, because
 * the file leaves out the dummy nodes that lie between the interior ones in xyz. The size check
 * opens nothing: it compares the topology with the size the file system reports.
 */
#include "GridFile.h"

#include <sys/stat.h>

#include <string>
#include <utility>

#include "Allocation.h"
#include "FileNames.h"
#include "Format.h"
#include "IndexHelpers.h"
#include "ModError.h"
#include "InputPlace.h"

namespace vorn {

double readGridHeader(const Global& g, DataFile& f, int format) {
  double time = 0.0;
  readDataFile(g, f, format, 1, 1, 1, 1, columnMajorBlock(&time, 1, 1));
  return time;
}

void writeGridHeader(const Global& g, DataFile& f, int format, double time) {
  writeDataFile(g, f, format, 1, 1, 1, 1, columnMajorBlock(&time, 1, 1));
}

void readGridRegionRecords(const Global& g, DataFile& f, int format, Region& reg, int r) {
  Level& l = levelOf(reg, 1);
  int counts[4] = {0, 0, 0, 0};
  readDataFile(g, f, format, 1, 4, 1, 1, columnMajorBlock(counts, 4, 1));
  // Tested before the cell counts, so a region out of order is reported as such and not as a wrong
  // dimension.
  if (counts[0] != r) errorStop(g, ERR_REGION_NUMBER_MISMATCH, InputPlace{.file = f.name});
  if (counts[1] != l.icells || counts[2] != l.jcells || counts[3] != l.kcells)
    errorStop(g, ERR_GRID_DIMENSIONS_MISMATCH,
              formatField("('Region ',I5,', ipc= ',I6,', jpc= ',I6,', kpc= ',I6,'.')",
                          {r, counts[1], counts[2], counts[3]}) +
                  " " + InputPlace{.file = f.name}.text());

  // The counts match the topology: the block is sized from them, not from the file.
  const Box nodes = nodeRange(reg, 1);
  const Strides s = nodeStrides(reg, 1);
  // A region of 2 x 3 x 4 cells has 3 x 4 x 5 = 60 nodes, so its coordinate record holds 180
  // values.
  const long long m = nodes.count();
  RealArray block;
  allocateOrStop(g, [&] { block.allocate(1, 3, 1, m); });
  readDataFile(g, f, format, 1, 3, 1, static_cast<int>(m), dataBlock(block));
  long long n = 1;
  for (int k = nodes.kbeg; k <= nodes.kend; ++k)
    for (int j = nodes.jbeg; j <= nodes.jend; ++j)
      for (int i = nodes.ibeg; i <= nodes.iend; ++i, ++n) {
        // Column n follows the order of the file without gaps, while linearIndex steps over the
        // dummy nodes of xyz, which keep their values.
        const double* q = block.at(n);
        double* p = l.xyz.at(linearIndex(i, j, k, s));
        p[0] = q[0];
        p[1] = q[1];
        p[2] = q[2];
      }
}

void checkGridFileSize(const Global& g) {
  const std::string name = gridFileName(g, g.inputDir, g.startTime);
  struct stat st;
  if (stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  const bool binary = g.gridFormat == DATA_FORMAT_BINARY;
  // Least bytes of a record of n values of b bytes each.
  auto record = [&](long double n, int b) { return binary ? n * b + 8 : n * 2; };
  long double least = record(1, 8);
  for (const Region& reg : g.regions) {
    const Level& l = levelOf(reg, 1);
    // The factors are long double, so large cell counts cannot overflow an integer before the
    // comparison.
    const long double nodes = (l.icells + 1.0L) * (l.jcells + 1.0L) * (l.kcells + 1.0L);
    // One region of 1 x 1 x 1 cells has 8 nodes: in binary 16 + 24 + 200 = 240 bytes, as text 2 +
    // 8 + 48 - 1 = 57.
    least += record(4, 4) + record(3 * nodes, 8);
  }
  if (!binary) least -= 1;  // the last value needs no separator
  if (least > static_cast<long double>(st.st_size)) errorStop(g, ERR_CANNOT_READ_FILE, InputPlace{.file = name});
}

void writeGridRegionRecords(const Global& g, DataFile& f, int format, const Region& reg, int r) {
  const Level& l = levelOf(reg, 1);
  const Box nodes = nodeRange(reg, 1);
  const Strides s = nodeStrides(reg, 1);
  const long long m = nodes.count();

  // Interior nodes, i fastest, into columns 1..m; x, y, z in rows 1..3.
  RealArray block;
  // The block has the shape the reader expects, and it is filled completely before the first
  // record of the region is written.
  allocateOrStop(g, [&] { block.allocate(1, 3, 1, m); });
  long long n = 1;
  for (int k = nodes.kbeg; k <= nodes.kend; ++k)
    for (int j = nodes.jbeg; j <= nodes.jend; ++j)
      for (int i = nodes.ibeg; i <= nodes.iend; ++i, ++n) {
        const double* p = l.xyz.at(linearIndex(i, j, k, s));
        double* q = block.at(n);
        q[0] = p[0];
        q[1] = p[1];
        q[2] = p[2];
      }
  const int counts[4] = {r, l.icells, l.jcells, l.kcells};
  writeDataFile(g, f, format, 1, 4, 1, 1, columnMajorBlock(counts, 4, 1));
  writeDataFile(g, f, format, 1, 3, 1, static_cast<int>(m), dataBlock(std::as_const(block)));
}

}  // namespace vorn
