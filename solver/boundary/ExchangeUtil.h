// Cell orders of the patch messages exchanged with regions on other
// processors. A message holds nd layers of len1 x len2 cells, ordered by the
// receiving patch's first in-face index (fastest), its second, then the
// layer; component c of cell s sits at (c - 1) N + s.
#pragma once

#include <cstdlib>

#include "Global.h"
#include "IndexHelpers.h"

namespace vorn::bnd {

// Cell indices of the cell with normal index n and in-face indices (a, b).
inline void cellOnFace(int face, int n, int a, int b, int& i, int& j, int& k) {
  if (face <= 2) {
    i = n;
    j = a;
    k = b;
  } else if (face <= 4) {
    i = b;
    j = n;
    k = a;
  } else {
    i = a;
    j = b;
    k = n;
  }
}

inline int boundaryLayerIndex(int face, const Level& lev) {
  switch (face) {
    case 2:
      return lev.icells;
    case 4:
      return lev.jcells;
    case 6:
      return lev.kcells;
    default:
      return 1;
  }
}

// Cells per layer of a patch message.
inline int patchMessageCells(const Patch& p) {
  return (std::abs(p.end1 - p.beg1) + 1) * (std::abs(p.end2 - p.beg2) + 1);
}

// Sender side: calls f(cell, ordinal) for the cell layers 0..nLayers-1 of
// patch p of the sending region (strides st, level lev), in the order of the
// partner patch's in-face indices.
template <typename F>
inline void forEachSendCell(const Patch& p, const Level& lev, const Strides& st, int nLayers, F&& f) {
  const int dir1 = p.srcEnd1 < p.srcBeg1 ? -1 : 1;
  const int dir2 = p.srcEnd2 < p.srcBeg2 ? -1 : 1;
  const int d = (p.face % 2 == 1) ? 1 : -1;
  const int nb = boundaryLayerIndex(p.face, lev);
  // The inner run goes along the in-face index that corresponds to the
  // partner's first in-face index.
  const bool innerFirst = p.aligned != 0;
  const int iLo = innerFirst ? p.beg1 : p.beg2, iHi = innerFirst ? p.end1 : p.end2;
  const int oLo = innerFirst ? p.beg2 : p.beg1, oHi = innerFirst ? p.end2 : p.end1;
  const int iStart = dir1 == -1 ? iHi : iLo, oStart = dir2 == -1 ? oHi : oLo;
  const int nInner = iHi - iLo + 1, nOuter = oHi - oLo + 1;
  int s = 0;
  for (int layer = 0; layer < nLayers; ++layer) {
    const int n = nb + layer * d;
    for (int o = 0; o < nOuter; ++o) {
      const int ob = oStart + dir2 * o;
      for (int q = 0; q < nInner; ++q) {
        const int ib = iStart + dir1 * q;
        int i, j, k;
        if (innerFirst)
          cellOnFace(p.face, n, ib, ob, i, j, k);
        else
          cellOnFace(p.face, n, ob, ib, i, j, k);
        f(linearIndex(i, j, k, st), ++s);
      }
    }
  }
}

// Receiver side: calls f(dummy cell, ordinal) for the dummy layers 1..nd
// behind patch p, its second in-face index outer, its first inner.
template <typename F>
inline void forEachReceiveCell(const Patch& p, const Level& lev, const Strides& st, int nd, F&& f) {
  const int d = (p.face % 2 == 1) ? 1 : -1;
  const int nb = boundaryLayerIndex(p.face, lev);
  int s = 0;
  for (int m = 1; m <= nd; ++m) {
    const int n = nb - m * d;
    for (int b = p.beg2; b <= p.end2; ++b)
      for (int a = p.beg1; a <= p.end1; ++a) {
        int i, j, k;
        cellOnFace(p.face, n, a, b, i, j, k);
        f(linearIndex(i, j, k, st), ++s);
      }
  }
}

// Packs nv values per cell of array a (level lev, strides st) from the cell
// layers behind patch p into buf, value v of the s-th cell at (v - 1) N + s,
// N the cells of the message.
inline void packPatch(const Level& lev, const Strides& st, const Patch& p, int nLayers, const RealArray& a, int nv,
                      RealArray& buf) {
  const int n = nLayers * patchMessageCells(p);
  forEachSendCell(p, lev, st, nLayers, [&](int c, int s) {
    const double* q = a.at(c);
    for (int v = 0; v < nv; ++v) buf(v * n + s) = q[v];
  });
}

// Unpacks nv values per cell from buf into the dummy layers 1..nd behind
// patch p (array a), turned by turn(out) when given; the inverse of
// packPatch on the partner's side.
template <typename Turn>
inline void unpackPatch(const Level& lev, const Strides& st, const Patch& p, int nd, const RealArray& buf, int nv,
                        RealArray& a, Turn&& turn) {
  const int n = nd * patchMessageCells(p);
  forEachReceiveCell(p, lev, st, nd, [&](int d, int ord) {
    double* out = a.at(d);
    for (int v = 0; v < nv; ++v) out[v] = buf(v * n + ord);
    turn(out);
  });
}

}  // namespace vorn::bnd
