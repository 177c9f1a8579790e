#include "Allocation.h"
#include "IndexHelpers.h"
#include "ModError.h"
#include "Multiblock.h"
#include "Routines.h"

namespace vorn {

namespace {

// Fills the source list of one edge or corner box. A cell is followed across
// at most one connection per step: two steps for an edge cell, three for a
// corner cell. The rotations of all type-120 crossings on the path add up.
void searchBox(const Global& g, int r, int lev, const Box& box, int maxSteps, EdgeSource& list) {
  list.found = 0;
  list.src.assign(static_cast<std::size_t>(box.count()), SourceCell{});

  std::size_t entry = 0;
  for (int k = box.kbeg; k <= box.kend; ++k) {
    for (int j = box.jbeg; j <= box.jend; ++j) {
      for (int i = box.ibeg; i <= box.iend; ++i, ++entry) {
        int region = r, ci = i, cj = j, ck = k;
        int rotated = 0;
        double pathAngle = 0.0;
        for (int step = 1; step <= maxSteps; ++step) {
          int found = 0;
          SourceCell s{0, region, NO_SOURCE, 0.0};
          locateSourceCell(g, region, lev, ci, cj, ck, found, s);
          if (s.rotate == 1) {
            rotated = 1;
            pathAngle += s.angle;
          }
          if (found == 1) {
            list.src[entry] = SourceCell{rotated, s.srcRegion, s.srcCell, rotated == 1 ? pathAngle : 0.0};
            list.found = 1;
            break;
          }
          region = s.srcRegion;
        }
      }
    }
  }
  if (list.found == 0) std::vector<SourceCell>().swap(list.src);
}

}  // namespace

// Source lists of the dummy cells of the 12 block edges and 8 block corners of
// every level of every region. Exchange counts with other processors are not
// made: every region of a run lies on this one processor.
void findSourceRegions(Global& g) {
  allocateOrStop(g, [&] {
    for (int r = 1; r <= g.nRegions; ++r) {
      Region& reg = regionOf(g, r);
      for (int lev = 1; lev <= g.nLevels; ++lev) {
        Level& l = levelOf(reg, lev);
        for (int e = 1; e <= 12; ++e) searchBox(g, r, lev, edgeDummyRange(reg, lev, e), 2, l.edge[e - 1]);
        for (int c = 1; c <= 8; ++c) searchBox(g, r, lev, cornerDummyRange(reg, lev, c), 3, l.corner[c - 1]);
      }
    }
  });
}

}  // namespace vorn
