/*
 * Spreads known displacements to block edges that lie on no deformed face. Edges of a deformed
 * face are only flagged, as their values are already in xyz; the others get a linear blend of
 * their two end-node displacements, weighted by arc length in xyzOld. Here xyz holds
 * displacements, not coordinates.
 */
#include "BlockEdges.h"
#include "GridMotion.h"

namespace vorn {

void interpolEdgeDeformation(Region& reg, const FaceFlags& faceDeformed, EdgeFlags& edgeDeformed,
                             const RealArray& arcLenI, const RealArray& arcLenJ, const RealArray& arcLenK,
                             const RealArray& xyzOld, RealArray& xyz) {
  using namespace blockedges;
  edgeDeformed.fill(0);
  for (int f = 1; f <= 6; ++f)
    if (faceDeformed[f - 1] == 1)
      for (int e : kFaceEdges[f - 1]) edgeDeformed[e - 1] = 1;

  const NodeGrid ng = nodeGrid(reg);
  for (int e = 1; e <= 12; ++e) {
    const EdgeDef& ed = kEdges[e - 1];
    if (edgeDeformed[e - 1] != 0) continue;
    // The test reads the face flags and not the edge flags being set in this loop, so an edge
    // filled here does not trigger further edges.
    if (faceDeformed[ed.between[0] - 1] != 1 && faceDeformed[ed.between[1] - 1] != 1) continue;
    edgeDeformed[e - 1] = 1;

    int idx[3];
    for (int d = 0; d < 3; ++d) idx[d] = ed.at[d] == 1 ? ng.last[d] : 1;
    const int first = ng.index(idx);
    const int step = ng.stride[ed.dir];
    // Number of segments: with 5 nodes m is 4, and the loop writes nodes 1 to 3 while the end
    // nodes 0 and 4 keep their values.
    const int m = ng.last[ed.dir] - 1;
    const double length = lineLength(ed.dir, idx, arcLenI, arcLenJ, arcLenK);
    const double* d0 = xyz.at(first);
    const double* dm = xyz.at(first + m * step);
    const Vector3 a{d0[0], d0[1], d0[2]}, b{dm[0], dm[1], dm[2]};
    double c = 0.0;
    for (int q = 1; q <= m - 1; ++q) {
      const int n = first + q * step;
      c += distance(xyzOld.at(n), xyzOld.at(n - step));
      const Vector3 v = interpolLinear(fraction(c, length), a, b);
      double* x = xyz.at(n);
      x[0] = v[0];
      x[1] = v[1];
      x[2] = v[2];
    }
  }
}

}  // namespace vorn
