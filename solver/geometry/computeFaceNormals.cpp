/*
 * Derives the face normals of one level from its face vectors, which must be up to date.
 */
#include "Geometry.h"

namespace vorn {

// Every stored face, dummy layers included.
void computeFaceNormals(Region& reg, int lev) {
  Level& l = levelOf(reg, lev);
  RealArray* out[3] = {&l.faceNormalI, &l.faceNormalJ, &l.faceNormalK};
  const RealArray* faces[3] = {&l.si, &l.sj, &l.sk};
  // The first array answers for all three directions.
  if (!out[0]->allocated()) return;
  for (int dir = 0; dir < 3; ++dir)
    for (long long n = faces[dir]->lo2(); n <= faces[dir]->hi2(); ++n) faceNormalOf(faces[dir]->at(n), out[dir]->at(n));
}

}  // namespace vorn
