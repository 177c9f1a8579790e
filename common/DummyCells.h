// Dummy-cell fillers: each dummy layer takes the value of the adjacent
// boundary cell (arrays of several values per cell, or one value).
#pragma once

#include <algorithm>

#include "Global.h"

namespace vorn {

void fillDummyFaces(Region& reg, int lev, RealArray& a);
void fillDummyFacesBc(Region& reg, int lev, RealArray& a);
void fillDummyEdges(Region& reg, int lev, RealArray& a);
void fillDummyCorners(Region& reg, int lev, RealArray& a);
void fillDummyFacesBcScalar(Region& reg, int lev, RealArray& a);
void fillDummyEdgesScalar(Region& reg, int lev, RealArray& a);
void fillDummyCornersScalar(Region& reg, int lev, RealArray& a);

// Steps from the boundary cell into the region to the mirror cell of dummy
// layer `layer` behind a face: as far inside as the layer lies outside, but
// not beyond the region's last cell, so that a level one cell thick across
// the face mirrors its own cell in every layer instead of the dummy cells of
// the opposite face.
inline int mirrorDepth(const Level& l, int face, int layer) {
  const int across = face <= 2 ? l.icells : (face <= 4 ? l.jcells : l.kcells);
  return std::max(0, std::min(layer, across) - 1);
}

}  // namespace vorn
