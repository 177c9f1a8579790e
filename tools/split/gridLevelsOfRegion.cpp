#include <vector>

#include "CoarseLevels.h"
#include "PatchTypes.h"
#include "SplitTools.h"

namespace vorn {

namespace {

// The dummy layers of every region of a run: a region has at least as many
// cells across each of its connections on every level.
constexpr int RUN_DUMMY_LAYERS = 2;

}  // namespace

int gridLevelsOfRegion(const Region& reg) {
  const Level& fine = levelOf(reg, 1);
  int cells[3] = {fine.icells, fine.jcells, fine.kcells};
  bool connected[3] = {false, false, false};  // a connection on a face normal to i, j, k
  for (const Patch& p : fine.patch)
    if (isConnection(p.bcType)) connected[(p.face - 1) / 2] = true;
  std::vector<Patch> patches = fine.patch;

  int levels = 1;
  while (levels < MAX_LEVELS) {
    for (int& n : cells) n /= 2;
    for (int d = 0; d < 3; ++d)
      if (cells[d] < (connected[d] ? RUN_DUMMY_LAYERS : 1)) return levels;
    for (Patch& p : patches) {
      coarsenCellRange(p.beg1, p.end1);
      coarsenCellRange(p.beg2, p.end2);
      if (p.beg1 > p.end1 || p.beg2 > p.end2) return levels;
    }
    ++levels;
  }
  return levels;
}

}  // namespace vorn
