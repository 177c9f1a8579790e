#include <algorithm>

#include "BoundaryUtil.h"
#include "Multigrid.h"

namespace vorn {

namespace {

// The edge and corner dummy cells beside a symmetry patch that spans its face
// to the block boundary: each takes the mirror image, across the plane, of
// the dummy cell of the neighbouring face in the plane's first cell layer
// (and deeper layers alike). Left at zero, they would hand the fine cells
// next to the plane and to that face less of the correction than their
// neighbours across the plane get, and a flow uniform across a slab between
// two symmetry planes would not stay so.
void mirrorEdgeCorrections(Region &reg, const Patch &p, RealArray &a) {
  const int lev = reg.curLevel;
  const Level &l = levelOf(reg, lev);
  const Box box = patchCellRange(reg, p, lev);
  if (box.empty()) return;
  const int nd = reg.dumcells;
  const int axis = (p.face - 1) / 2;  // 0 i, 1 j, 2 k
  Box wide = box;
  if (axis != 0) {
    if (wide.ibeg == 1) wide.ibeg -= nd;
    if (wide.iend == l.icells) wide.iend += nd;
  }
  if (axis != 1) {
    if (wide.jbeg == 1) wide.jbeg -= nd;
    if (wide.jend == l.jcells) wide.jend += nd;
  }
  if (axis != 2) {
    if (wide.kbeg == 1) wide.kbeg -= nd;
    if (wide.kend == l.kcells) wide.kend += nd;
  }
  const Strides st = cellStrides(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const int sl = bnd::linearStep(faceStep(p), st);
  const RealArray &sf = bnd::faceVectors(l, p.face);
  for (int layer = 1; layer <= nd; ++layer) {
    const int depth = bnd::mirrorDepth(l, p.face, layer);
    for (int k = wide.kbeg; k <= wide.kend; ++k)
      for (int j = wide.jbeg; j <= wide.jend; ++j)
        for (int i = wide.ibeg; i <= wide.iend; ++i) {
          const bool inside =
              i >= box.ibeg && i <= box.iend && j >= box.jbeg && j <= box.jend && k >= box.kbeg && k <= box.kend;
          if (inside) continue;
          // The plane's normal at its nearest boundary face.
          const int fi = std::clamp(i, box.ibeg, box.iend), fj = std::clamp(j, box.jbeg, box.jend),
                    fk = std::clamp(k, box.kbeg, box.kend);
          double n[3];
          bnd::outwardNormal(sf, bnd::wallFaceNode(p.face, fi, fj, fk, ns), p.face, n);
          const int b = linearIndex(i, j, k, st);
          bnd::mirrorState(a.at(b + depth * sl), n, a.at(b - layer * sl));
        }
  }
}

}  // namespace

// Behind a symmetry plane the state is the mirror image of the interior, so
// its correction is the mirrored correction too. A slip wall takes the same
// rule: its coarse dummy cells keep their transferred values, and a zero
// correction there would hand the fine cells along the wall only three
// quarters of the coarse correction. The edges and corners beside a symmetry
// plane follow, once the faces are set, by the same mirror. The first dummy
// layer alone is mirrored: the interpolation reads the coarse neighbours of
// interior cells and the smoothing the dummy cell after each line, nothing
// deeper.
void mirrorCorrections(Region &reg, RealArray &corrections) {
  Level &l = levelOf(reg, reg.curLevel);
  for (int p = 1; p <= reg.nPatches; ++p) {
    const Patch &pt = patchOf(l, p);
    if (patchType(pt.bcType).mirrorsCorrections) bnd::mirrorSymmetryLayers(reg, pt, corrections, [](int) {}, 1);
  }
  for (int p = 1; p <= reg.nPatches; ++p) {
    const Patch &pt = patchOf(l, p);
    if (patchType(pt.bcType).mirrorPlane) mirrorEdgeCorrections(reg, pt, corrections);
  }
}

}  // namespace vorn
