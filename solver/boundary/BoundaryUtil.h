// Small inline helpers shared by the boundary routines: face geometry of a
// patch, value columns of the boundary data, gas properties of a cell, the
// linear form of the index map across a connection.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Boundary.h"
#include "DummyEdges.h"
#include "Global.h"
#include "IndexHelpers.h"
#include "Rotation.h"
#include "Routines.h"

namespace vorn::bnd {

inline int onStartOf(const Global& g, const Region& reg) { return reg.curLevel == g.startLevel ? 1 : 0; }

// The patches of level l (of a region with nPatches) whose condition fills
// their dummy cells on this level: all on the finest level in use (onStart),
// else those that refill every level; the patches of the second pass after
// all others. fn(patch, its type's properties).
template <class Fn>
void forEachAppliedPatch(Level& l, int nPatches, bool onStart, Fn&& fn) {
  for (const bool second : {false, true})
    for (int ip = 1; ip <= nPatches; ++ip) {
      Patch& p = patchOf(l, ip);
      const PatchTypeInfo& type = patchType(p.bcType);
      if (type.secondPass == second && (onStart || type.everyLevel)) fn(p, type);
    }
}

// The patches of level l whose strips along the block edges are filled on
// this level, in the order of their edge passes (injection, symmetry, walls),
// so that later passes overwrite the shared edge cells of earlier ones.
template <class Fn>
void forEachEdgeStripPatch(Level& l, int nPatches, bool onStart, Fn&& fn) {
  for (int pass = 1; pass <= 3; ++pass)
    for (int ip = 1; ip <= nPatches; ++ip) {
      Patch& p = patchOf(l, ip);
      const PatchTypeInfo& type = patchType(p.bcType);
      if (type.edgePass == pass && (onStart || type.everyLevel)) fn(p);
    }
}

// Offset of the linear index for one step.
inline int linearStep(const Step& s, const Strides& st) { return s.di + s.dj * st.di + s.dk * st.dij; }

// Face vectors of the faces parallel to a block face (node-indexed).
inline const RealArray& faceVectors(const Level& lev, int face) {
  return face <= 2 ? lev.si : (face <= 4 ? lev.sj : lev.sk);
}

// Node index of the face between cell (i, j, k) of the boundary layer and the
// first dummy layer behind the block face.
inline int wallFaceNode(int face, int i, int j, int k, const Strides& ns) {
  if (face == 2) ++i;
  if (face == 4) ++j;
  if (face == 6) ++k;
  return linearIndex(i, j, k, ns);
}

// +1 on minimum faces, -1 on maximum faces: with it a face vector points out
// of the region (face vectors point towards the lower index).
inline double faceSign(int face) { return (face % 2 == 1) ? 1.0 : -1.0; }

// Outward unit normal of a face of block face `face` whose stored face
// vector is v.
inline void outwardNormal(const double* v, int face, double n[3]) {
  const double f = faceSign(face) / std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  n[0] = f * v[0];
  n[1] = f * v[1];
  n[2] = f * v[2];
}

// Outward unit normal at the face with node index node.
inline void outwardNormal(const RealArray& s, int node, int face, double n[3]) { outwardNormal(s.at(node), face, n); }

using vorn::mirrorDepth;
using vorn::rotateCellValues;
using vorn::rotateGradient;

// One dummy cell behind a patch: its layer, the boundary cell (i, j, k) with
// linear index b it lies behind, its own linear index d, its mirror cell m
// (the interior cell as far inside, see mirrorDepth) and the linear step into
// the region.
struct PatchDummy {
  int layer, i, j, k, b, d, m, step;
};

// Calls f(PatchDummy) for every dummy cell behind a patch on the region's
// current level (the layers up to lastLayer, all when it is 0): layers
// outermost, then the boundary cells with k, j, i ascending.
template <typename F>
inline void forEachPatchDummy(Region& reg, const Patch& p, F&& f, int lastLayer = 0) {
  const int lev = reg.curLevel;
  const Box box = patchCellRange(reg, p, lev);
  const Strides st = cellStrides(reg, lev);
  const int sl = linearStep(faceStep(p), st);
  const Level& l = levelOf(reg, lev);
  const int layers = lastLayer > 0 ? std::min(lastLayer, reg.dumcells) : reg.dumcells;
  for (int layer = 1; layer <= layers; ++layer) {
    const int depth = mirrorDepth(l, p.face, layer);
    for (int k = box.kbeg; k <= box.kend; ++k)
      for (int j = box.jbeg; j <= box.jend; ++j)
        for (int i = box.ibeg; i <= box.iend; ++i) {
          const int b = linearIndex(i, j, k, st);
          f(PatchDummy{layer, i, j, k, b, b - layer * sl, b + depth * sl, sl});
        }
  }
}

// The mirror axis of a whole symmetry patch on level lev (0 x, 1 y, 2 z):
// the dominant component of the face vector of its first boundary face; a
// tie of the two largest selects z. -1 for a patch without cells.
inline int symmetryAxis(const Region& reg, const Patch& p, int lev) {
  const Box box = patchCellRange(reg, p, lev);
  if (box.empty()) return -1;
  const double* s0 = faceVectors(levelOf(reg, lev), p.face)
                         .at(wallFaceNode(p.face, box.ibeg, box.jbeg, box.kbeg, nodeStrides(reg, lev)));
  const double ax = std::abs(s0[0]), ay = std::abs(s0[1]), az = std::abs(s0[2]);
  return ax > std::max(ay, az) ? 0 : (ay > std::max(ax, az) ? 1 : 2);
}

// Five-component state qm mirrored at a plane of unit normal n into qd:
// the normal momentum reversed, density and energy kept.
inline void mirrorState(const double* qm, const double n[3], double* qd) {
  const double mn = qm[1] * n[0] + qm[2] * n[1] + qm[3] * n[2];
  qd[0] = qm[0];
  qd[1] = qm[1] - 2.0 * mn * n[0];
  qd[2] = qm[2] - 2.0 * mn * n[1];
  qd[3] = qm[3] - 2.0 * mn * n[2];
  qd[4] = qm[4];
}

// Mirrors five-component cell values across a symmetry patch: every dummy cell
// takes the values of its mirror cell, with the component along the face
// normal of the three momentum components reversed; after(d) is called right
// after dummy cell d is set. The layers up to lastLayer, all when it is 0.
template <typename After>
inline void mirrorSymmetryLayers(Region& reg, const Patch& p, RealArray& a, After&& after, int lastLayer = 0) {
  const Level& l = levelOf(reg, reg.curLevel);
  const Strides ns = nodeStrides(reg, reg.curLevel);
  const RealArray& sf = faceVectors(l, p.face);
  forEachPatchDummy(reg, p, [&](const PatchDummy& c) {
    double n[3];
    outwardNormal(sf, wallFaceNode(p.face, c.i, c.j, c.k, ns), p.face, n);
    mirrorState(a.at(c.m), n, a.at(c.d));
    after(c.d);
  }, lastLayer);
}

// Column of bcValues for the face with in-face indices (a, b): one column per
// face when the values are distributed, else the single value set (column 0).
// distrib is the patch's flag of the value set read (flow or turbulence).
inline int valueColumn(const Patch& p, int distrib, int a, int b) {
  if (distrib != 1) return 0;
  const int n1 = std::abs(p.end1 - p.beg1) + 1;
  return (a - p.beg1) + (b - p.beg2 - 1) * n1;
}
inline int valueColumn(const Patch& p, int a, int b) { return valueColumn(p, p.distrib, a, b); }

inline double cpOf(const Level& lev, int c) { return lev.gasProps(1, c * lev.gasPerCell[0]); }
inline double molarMassOf(const Level& lev, int c) { return lev.gasProps(2, c * lev.gasPerCell[1]); }

// The boundary cell b of level lev seen from a face with outward unit normal n.
inline InteriorState interiorState(const Level& lev, int b, const double* n) {
  return {n[0], n[1], n[2], cpOf(lev, b), molarMassOf(lev, b), lev.dv(6, b), lev.cv.at(b), lev.dv(5, b)};
}

// The index map across a connection as an affine function of (i, j, k)
// giving the source region's linear cell index directly.
struct LinearMap {
  int base = 0, ci = 0, cj = 0, ck = 0;
  int operator()(int i, int j, int k) const { return base + ci * i + cj * j + ck * k; }
};

inline LinearMap linearMapOf(const PatchTransform& t, const Strides& s) {
  LinearMap m;
  m.base = mapPatchLinear(0, 0, 0, t, s.di, s.dij);
  m.ci = mapPatchLinear(1, 0, 0, t, s.di, s.dij) - m.base;
  m.cj = mapPatchLinear(0, 1, 0, t, s.di, s.dij) - m.base;
  m.ck = mapPatchLinear(0, 0, 1, t, s.di, s.dij) - m.base;
  return m;
}

// Dummy cells behind a connection patch and their source cells on level lev.
struct ConnectionMap {
  Box box;          // boundary cells of the patch
  Step step;        // inward step of the patch's face
  Strides strides;  // destination cell strides
  LinearMap src;    // destination (i, j, k) -> source linear index
};

inline ConnectionMap connectionMap(const Region& reg, const Region& srcReg, const Patch& p, const Patch& sp, int lev) {
  ConnectionMap c;
  c.box = patchCellRange(reg, p, lev);
  c.step = faceStep(p);
  c.strides = cellStrides(reg, lev);
  const int dir1 = p.srcEnd1 < p.srcBeg1 ? -1 : 1;
  const int dir2 = p.srcEnd2 < p.srcBeg2 ? -1 : 1;
  const PatchTransform t = patchTransform(p.face, p.srcFace, dir1, dir2, p.aligned, c.step, faceStep(sp), c.box,
                                          patchCellRange(srcReg, sp, lev));
  c.src = linearMapOf(t, cellStrides(srcReg, lev));
  return c;
}

// Calls f(dummy cell, source cell) for every dummy layer m = 1..nd behind the
// patch, k outermost, then j, then i.
template <typename F>
inline void forEachConnectionCell(const ConnectionMap& c, int nd, F&& f) {
  const Box& b = c.box;
  for (int m = 1; m <= nd; ++m) {
    const int oi = m * c.step.di, oj = m * c.step.dj, ok = m * c.step.dk;
    for (int k = b.kbeg - ok; k <= b.kend - ok; ++k)
      for (int j = b.jbeg - oj; j <= b.jend - oj; ++j) {
        int dst = linearIndex(b.ibeg - oi, j, k, c.strides);
        int src = c.src(b.ibeg - oi, j, k);
        for (int i = b.ibeg - oi; i <= b.iend - oi; ++i, ++dst, src += c.src.ci) f(dst, src);
      }
  }
}

// A connection patch (types 30, 40, 50, 110, 120) of level lev: the routine of
// its type with the source region and patch, for the variable set, when the
// source region is on this processor; nothing otherwise (its buffers fill
// those dummy cells).
inline void applyConnection(Global& g, Region& reg, Patch& p, int lev, const VariableSet& set) {
  Region& src = regionOf(g, p.srcRegion);
  if (src.proc != g.myProc) return;
  Patch& sp = patchOf(levelOf(src, lev), p.srcPatch);
  if (p.bcType == BC_CONNECT40)
    bcConnect40(g, reg, src, p, sp);
  else if (p.bcType == BC_CONNECT50)
    bcConnect50(g, reg, src, p, sp);
  else
    copyConnectionCells(g, reg, src, p, sp, set);
}

// What follows from the values of the set in every edge and corner dummy
// cell of the current level.
inline void edgeCornerRefresh(Region& reg, const VariableSet& set, int viscFlag) {
  edges::forEachEdgeCornerBox(reg, reg.curLevel, [&](const Box& b) { refreshBox(reg, set, b, viscFlag); });
}

// Layers of a characteristic boundary (inflow, outflow, farfield): layer 1
// from state(values, in, q) of each face, deeper layers by linear
// extrapolation from the two cells inside; layers outermost, then k, j, i.
// values is the face's value set in bcValues (nullptr when the patch has
// none), in the state of the boundary cell with the face's outward unit
// normal, q the conservative variables of its dummy cell. The dependent variables of
// the dummy cells follow in one pass once all layers are set (the layers read
// only conservative variables of dummy cells).
template <typename State>
inline void fillCharacteristicLayers(Region& reg, const Patch& p, int onStart, State&& state) {
  Level& l = levelOf(reg, reg.curLevel);
  const Strides ns = nodeStrides(reg, reg.curLevel);
  const RealArray& sf = faceVectors(l, p.face);
  const bool hasValues = p.bcValues.allocated();
  RealArray& cv = l.cv;
  forEachPatchDummy(reg, p, [&](const PatchDummy& c) {
    if (c.layer == 1) {
      double n[3];
      outwardNormal(sf, wallFaceNode(p.face, c.i, c.j, c.k, ns), p.face, n);
      const double* values = nullptr;
      if (hasValues) {
        int a1, a2;
        inFaceIndices(p.face, c.i, c.j, c.k, a1, a2);
        values = p.bcValues.at(valueColumn(p, a1, a2));
      }
      state(values, interiorState(l, c.b, n), cv.at(c.d));
    } else {
      double* q = cv.at(c.d);
      const double* q1 = cv.at(c.d + c.step);
      const double* q2 = cv.at(c.d + 2 * c.step);
      for (int m = 0; m < 5; ++m) q[m] = 2.0 * q1[m] - q2[m];
    }
  });
  dependentVariables(reg, layersBehind(patchCellRange(reg, p, reg.curLevel), faceStep(p), 1, reg.dumcells), onStart);
}

}  // namespace vorn::bnd
