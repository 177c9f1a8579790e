// The coarse grid levels of the regions: cell counts and patches derived from
// the finer level, and the nodes of the coarse grids.
#pragma once

#include "Global.h"

namespace vorn {

// A patch's own range of cells beg..end (beg <= end) on the next coarser
// level: the coarse cells that lie wholly in it.
inline void coarsenCellRange(int& beg, int& end) {
  beg = (beg - 1) / 2 + 1;
  end = end / 2;
}

// A connection's source range on the next coarser level, halved by its
// direction, so that a backward range stays backward and covers the same
// coarse cells.
inline void coarsenSourceRange(int& beg, int& end) {
  if (beg < end) {
    beg = (beg - 1) / 2 + 1;
    end = end / 2;
  } else {
    beg = beg / 2;
    end = (end - 1) / 2 + 1;
  }
}

// A patch's ranges on the next coarser level, in place: its own, and the
// source ranges of a connection.
inline void coarsenPatchRanges(Patch& p) {
  coarsenCellRange(p.beg1, p.end1);
  coarsenCellRange(p.beg2, p.end2);
  if (!isConnection(p.bcType)) return;
  coarsenSourceRange(p.srcBeg1, p.srcEnd1);
  coarsenSourceRange(p.srcBeg2, p.srcEnd2);
}

// Cell counts and patches of levels 2..nLevels of every region.
void coarsenLevels(Global& g);

// Nodes of levels 2..nLevels: every second node of the finer level.
void coarsenGridNodes(Region& reg, int nLevels);

// Dummy nodes of levels 1..nLevels: each takes the coordinates of the block-face
// node it lies behind (edges and corners included).
void copyDummyNodes(Region& reg, int nLevels);

// Creates the coarse patch's switch and value arrays from the finer patch; the
// coarse patch's counts and ranges must be set.
void coarsenPatchData(Global& g, const Patch& fine, Patch& coarse);

// Each coarse face value is the mean of the 2 x 2 finer face values it covers
// (per-face column layout of bcValues; w = |end - beg| of the in-face ranges;
// first1, first2: the finer face, counted from the finer patch's first, that
// the coarse patch's first face begins with in each range, -1 where the
// finer range starts at an even index, else 0). A finer face outside the
// finer patch is replaced by the other finer face of its pair.
void coarsenFaceValues(int w1f, int w2f, int w1c, int w2c, int first1, int first2, int nValues, const RealArray& fine,
                       RealArray& coarse);

}  // namespace vorn
