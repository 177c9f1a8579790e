/*
 * Fills the inside of each undeformed face that has at least one deformed edge, by transfinite
 * interpolation from its four edges. It must run after interpolEdgeDeformation, whose flags and
 * edge values it reads. Only nodes inside a face are written, so the edges stay as given and the
 * order of the faces has no effect. xyz holds displacements, while xyzOld supplies the distances.
 */
#include "BlockEdges.h"
#include "GridMotion.h"

namespace vorn {

void interpolFaceDeformation(Region& reg, const FaceFlags& faceDeformed, const EdgeFlags& edgeDeformed,
                             const RealArray& arcLenI, const RealArray& arcLenJ, const RealArray& arcLenK,
                             const RealArray& xyzOld, RealArray& xyz) {
  using namespace blockedges;
  const NodeGrid ng = nodeGrid(reg);
  auto value = [&](int n) {
    const double* x = xyz.at(n);
    return Vector3{x[0], x[1], x[2]};
  };

  for (int f = 1; f <= 6; ++f) {
    if (faceDeformed[f - 1] != 0) continue;
    bool known = false;
    for (int e : kFaceEdges[f - 1]) known = known || edgeDeformed[e - 1] == 1;
    if (!known) continue;

    // In-face directions: a (inner) and b (outer); the face's node (a, b) is
    // origin + (a - 1) sa + (b - 1) sb.
    const int nd = (f - 1) / 2, ad = (nd + 1) % 3, bd = (nd + 2) % 3;
    int idx[3];
    // Odd faces lie at index 1 of their normal direction, even ones at the last node. For f = 4,
    // nd is 1, ad is 2 and bd is 0, so the face sits at the last node of direction 1.
    idx[nd] = f % 2 == 1 ? 1 : ng.last[nd];
    idx[ad] = 1;
    idx[bd] = 1;
    const int origin = ng.index(idx);
    const int sa = ng.stride[ad], sb = ng.stride[bd];
    const int a2 = ng.last[ad], b2 = ng.last[bd];
    auto node = [&](int a, int b) { return origin + (a - 1) * sa + (b - 1) * sb; };

    // Lengths of the grid lines of the four edges.
    idx[ad] = 1;
    const double lenT = lineLength(bd, idx, arcLenI, arcLenJ, arcLenK);
    idx[ad] = a2;
    const double lenV = lineLength(bd, idx, arcLenI, arcLenJ, arcLenK);
    idx[ad] = 1;
    idx[bd] = 1;
    const double lenU = lineLength(ad, idx, arcLenI, arcLenJ, arcLenK);
    idx[bd] = b2;
    const double lenW = lineLength(ad, idx, arcLenI, arcLenJ, arcLenK);

    // The corners go round the face from (1, 1), the order interpolFaceTfi weights them in: c2
    // belongs to inner parameter 1 and outer 0, c4 to inner 0 and outer 1.
    const Vector3 c1 = value(node(1, 1)), c2 = value(node(a2, 1)), c3 = value(node(a2, b2)), c4 = value(node(1, b2));
    double ct = 0.0, cv = 0.0;
    for (int b = 2; b <= b2 - 1; ++b) {
      ct += distance(xyzOld.at(node(1, b)), xyzOld.at(node(1, b - 1)));
      cv += distance(xyzOld.at(node(a2, b)), xyzOld.at(node(a2, b - 1)));
      const double t = fraction(ct, lenT), v = fraction(cv, lenV);
      const Vector3 e1 = value(node(1, b)), e2 = value(node(a2, b));
      // These sums run along a and restart in each row, whereas ct and cv run along b and must
      // carry on from row to row.
      double cu = 0.0, cw = 0.0;
      for (int a = 2; a <= a2 - 1; ++a) {
        cu += distance(xyzOld.at(node(a, 1)), xyzOld.at(node(a - 1, 1)));
        cw += distance(xyzOld.at(node(a, b2)), xyzOld.at(node(a - 1, b2)));
        const Vector3 d = interpolFaceTfi(t, v, fraction(cu, lenU), fraction(cw, lenW), e1, e2, value(node(a, 1)),
                                          value(node(a, b2)), c1, c2, c3, c4);
        double* x = xyz.at(node(a, b));
        x[0] = d[0];
        x[1] = d[1];
        x[2] = d[2];
      }
    }
  }
}

}  // namespace vorn
