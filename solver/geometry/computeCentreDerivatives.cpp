#include "Geometry.h"

namespace vorn {

// The faces the viscous kernels visit: those between the cells of the
// interior rows of each direction, from the face before the first interior
// cell to the face after the last; each stored at the node index of its
// higher cell.
void computeCentreDerivatives(Region& reg, int lev) {
  Level& l = levelOf(reg, lev);
  RealArray* out[3] = {&l.centreDerivI, &l.centreDerivJ, &l.centreDerivK};
  if (!out[0]->allocated() || l.icells < 1 || l.jcells < 1 || l.kcells < 1) return;
  const Strides cs = cellStrides(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const Box in = cellRange(reg, lev);
  for (int dir = 0; dir < 3; ++dir) {
    const long long step = dir == 0 ? 1 : (dir == 1 ? cs.di : cs.dij);
    Box b = in;
    if (dir == 0) ++b.iend;
    else if (dir == 1) ++b.jend;
    else ++b.kend;
    RealArray& a = *out[dir];
    for (int k = b.kbeg; k <= b.kend; ++k)
      for (int j = b.jbeg; j <= b.jend; ++j) {
        long long c = linearIndex(b.ibeg, j, k, cs.di, cs.dij);
        long long n = linearIndex(b.ibeg, j, k, ns.di, ns.dij);
        for (int i = b.ibeg; i <= b.iend; ++i, ++c, ++n) {
          const FaceDerivative d = centreDerivative(l.xyzCentre.at(c - step), l.xyzCentre.at(c));
          double* e = a.at(n);
          e[0] = d.ex;
          e[1] = d.ey;
          e[2] = d.ez;
          e[3] = d.r;
        }
      }
  }

  // The faces on the block boundary, from their boundary cell: face f of
  // direction dir lies at the node of its boundary cell (low faces) or of the
  // cell past it (high faces).
  const RealArray* faces[3] = {&l.si, &l.sj, &l.sk};
  for (int face = 1; face <= 6; ++face) {
    RealArray& m = l.mirrorDeriv[static_cast<std::size_t>(face - 1)];
    if (!m.allocated()) continue;
    const int dir = (face - 1) / 2;
    const bool high = face % 2 == 0;
    Box b = in;
    if (dir == 0) b.ibeg = b.iend = high ? in.iend : in.ibeg;
    else if (dir == 1) b.jbeg = b.jend = high ? in.jend : in.jbeg;
    else b.kbeg = b.kend = high ? in.kend : in.kbeg;
    const long long past = high ? (dir == 0 ? 1 : (dir == 1 ? ns.di : ns.dij)) : 0;
    for (int k = b.kbeg; k <= b.kend; ++k)
      for (int j = b.jbeg; j <= b.jend; ++j)
        for (int i = b.ibeg; i <= b.iend; ++i) {
          const long long node = linearIndex(i, j, k, ns.di, ns.dij) + past;
          double xf[3];
          faceCentre(l, ns, node, dir, xf);
          const FaceDerivative d =
              mirrorDerivative(l.xyzCentre.at(linearIndex(i, j, k, cs.di, cs.dij)), xf, faces[dir]->at(node));
          int c1, c2;
          inFaceIndices(face, i, j, k, c1, c2);
          double* e = m.at(mirrorFaceIndex(l, face, c1, c2));
          e[0] = d.ex;
          e[1] = d.ey;
          e[2] = d.ez;
          e[3] = d.r;
        }
  }
}

}  // namespace vorn
