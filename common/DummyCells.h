// Dummy-cell fillers: each dummy layer takes the value of the adjacent
// boundary cell (arrays of several values per cell, or one value).
#pragma once

#include "Global.h"

namespace vorn {

void fillDummyFaces(Region& reg, int lev, RealArray& a);
void fillDummyFacesBc(Region& reg, int lev, RealArray& a);
void fillDummyEdges(Region& reg, int lev, RealArray& a);
void fillDummyCorners(Region& reg, int lev, RealArray& a);
void fillDummyFacesBcScalar(Region& reg, int lev, RealArray& a);
void fillDummyEdgesScalar(Region& reg, int lev, RealArray& a);
void fillDummyCornersScalar(Region& reg, int lev, RealArray& a);

}  // namespace vorn
