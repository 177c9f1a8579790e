/*
 * Turns a level's cell counts and the region's dummy width into inclusive index boxes, strides and
 * the index maps of connection patches. The range, edge, corner and patch boxes all start from
 * countsOf, and the strides follow from the boxes with dummies. A connection map combines the
 * faces, inward steps and boundary-cell boxes of both patches. Level numbers are used unchecked.
 */
#include "IndexHelpers.h"

namespace vorn {

namespace {

struct Counts {
  int ni, nj, nk, nd;
};

Counts countsOf(const Region& reg, int lev) {
  const Level& l = levelOf(reg, lev);
  return {l.icells, l.jcells, l.kcells, reg.dumcells};
}

// low = 1-nd..0, all = 1..n, high = n+1..n+nd
enum Part { LOW, ALL, HIGH };

void setRange(int part, int n, int nd, int& b, int& e) {
  switch (part) {
    case LOW: b = 1 - nd; e = 0; break;
    case ALL: b = 1; e = n; break;
    default: b = n + 1; e = n + nd; break;
  }
}

Box partsBox(const Counts& c, int pi, int pj, int pk) {
  Box b;
  setRange(pi, c.ni, c.nd, b.ibeg, b.iend);
  setRange(pj, c.nj, c.nd, b.jbeg, b.jend);
  setRange(pk, c.nk, c.nd, b.kbeg, b.kend);
  return b;
}

// Normal direction and in-face index pair of a face (1 = i, 2 = j, 3 = k).
void faceDirections(int face, int& n, int& e1, int& e2) {
  // The in-face pair follows the normal cyclically, so j faces take k first and i second;
  // patchCellRange, patchNodeRange and inFaceIndices keep the same order.
  if (face == 1 || face == 2) {
    n = 1; e1 = 2; e2 = 3;
  } else if (face == 3 || face == 4) {
    n = 2; e1 = 3; e2 = 1;
  } else {
    n = 3; e1 = 1; e2 = 2;
  }
}

int component(const Step& s, int dir) { return dir == 1 ? s.di : (dir == 2 ? s.dj : s.dk); }

}  // namespace

Box cellRangeWithDummies(const Region& reg, int lev) {
  Counts c = countsOf(reg, lev);
  return {1 - c.nd, c.ni + c.nd, 1 - c.nd, c.nj + c.nd, 1 - c.nd, c.nk + c.nd};
}

Box cellRange(const Region& reg, int lev) {
  Counts c = countsOf(reg, lev);
  return {1, c.ni, 1, c.nj, 1, c.nk};
}

Box nodeRangeWithDummies(const Region& reg, int lev) {
  Counts c = countsOf(reg, lev);
  return {1 - c.nd, c.ni + c.nd + 1, 1 - c.nd, c.nj + c.nd + 1, 1 - c.nd, c.nk + c.nd + 1};
}

Box nodeRange(const Region& reg, int lev) {
  Counts c = countsOf(reg, lev);
  return {1, c.ni + 1, 1, c.nj + 1, 1, c.nk + 1};
}

// Both strides count the dummy layers: ni = 8, nj = 4, nd = 2 give di = 12 and dij = 96, while
// nodeStrides gives 13 and 117 there.
Strides cellStrides(const Region& reg, int lev) {
  Box b = cellRangeWithDummies(reg, lev);
  int di = b.iend - b.ibeg + 1;
  return {di, di * (b.jend - b.jbeg + 1)};
}

Strides nodeStrides(const Region& reg, int lev) {
  Box b = nodeRangeWithDummies(reg, lev);
  int di = b.iend - b.ibeg + 1;
  return {di, di * (b.jend - b.jbeg + 1)};
}

// Covers nd by nd cells across the edge and only interior cells along it; with nd = 2, edge 1 has
// i and j in -1..0 and k in 1..nk.
Box edgeDummyRange(const Region& reg, int lev, int edge) {
  static constexpr int kParts[12][3] = {
      {LOW, LOW, ALL},  {LOW, ALL, HIGH},  {LOW, HIGH, ALL},  {LOW, ALL, LOW},
      {HIGH, LOW, ALL}, {HIGH, ALL, HIGH}, {HIGH, HIGH, ALL}, {HIGH, ALL, LOW},
      {ALL, LOW, LOW},  {ALL, LOW, HIGH},  {ALL, HIGH, HIGH}, {ALL, HIGH, LOW},
  };
  if (edge < 1 || edge > 12) return Box{};
  const int* p = kParts[edge - 1];
  return partsBox(countsOf(reg, lev), p[0], p[1], p[2]);
}

Box cornerDummyRange(const Region& reg, int lev, int corner) {
  static constexpr int kParts[8][3] = {
      {LOW, LOW, LOW},  {LOW, LOW, HIGH},  {LOW, HIGH, HIGH},  {LOW, HIGH, LOW},
      {HIGH, LOW, LOW}, {HIGH, LOW, HIGH}, {HIGH, HIGH, HIGH}, {HIGH, HIGH, LOW},
  };
  if (corner < 1 || corner > 8) return Box{};
  const int* p = kParts[corner - 1];
  return partsBox(countsOf(reg, lev), p[0], p[1], p[2]);
}

Box patchCellRange(const Region& reg, const Patch& p, int lev) {
  Counts c = countsOf(reg, lev);
  switch (p.face) {
    case 1: return {1, 1, p.beg1, p.end1, p.beg2, p.end2};
    case 2: return {c.ni, c.ni, p.beg1, p.end1, p.beg2, p.end2};
    case 3: return {p.beg2, p.end2, 1, 1, p.beg1, p.end1};
    case 4: return {p.beg2, p.end2, c.nj, c.nj, p.beg1, p.end1};
    case 5: return {p.beg1, p.end1, p.beg2, p.end2, 1, 1};
    case 6: return {p.beg1, p.end1, p.beg2, p.end2, c.nk, c.nk};
    default: return Box{};
  }
}

Box patchNodeRange(const Region& reg, const Patch& p, int lev) {
  Counts c = countsOf(reg, lev);
  switch (p.face) {
    case 1: return {1, 1, p.beg1, p.end1 + 1, p.beg2, p.end2 + 1};
    // An upper face lies on node n + 1 though its boundary cells have index n.
    case 2: return {c.ni + 1, c.ni + 1, p.beg1, p.end1 + 1, p.beg2, p.end2 + 1};
    case 3: return {p.beg2, p.end2 + 1, 1, 1, p.beg1, p.end1 + 1};
    case 4: return {p.beg2, p.end2 + 1, c.nj + 1, c.nj + 1, p.beg1, p.end1 + 1};
    case 5: return {p.beg1, p.end1 + 1, p.beg2, p.end2 + 1, 1, 1};
    case 6: return {p.beg1, p.end1 + 1, p.beg2, p.end2 + 1, c.nk + 1, c.nk + 1};
    default: return Box{};
  }
}

Step faceStep(int face) {
  switch (face) {
    case 1: return {1, 0, 0};
    case 2: return {-1, 0, 0};
    case 3: return {0, 1, 0};
    case 4: return {0, -1, 0};
    case 5: return {0, 0, 1};
    case 6: return {0, 0, -1};
    default: return {};
  }
}

Step faceStep(const Patch& p) { return faceStep(p.face); }

PatchTransform patchTransform(int face, int srcFace, int dir1, int dir2, int aligned, const Step& step,
                              const Step& srcStep, const Box& box, const Box& srcBox) {
  int m[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};  // m[row = source dir][col = own dir], 0-based
  int n, e1, e2, ns, f1, f2;
  faceDirections(face, n, e1, e2);
  faceDirections(srcFace, ns, f1, f2);

  // Leaving this block means entering the source, hence the minus: face 2 (step -1) against face 1
  // (step 1) gives +1, face 1 against face 1 gives -1.
  m[ns - 1][n - 1] = -(component(step, n) * component(srcStep, ns));
  if (aligned == 1) {
    m[f1 - 1][e1 - 1] = dir1;
    m[f2 - 1][e2 - 1] = dir2;
  } else {
    m[f1 - 1][e2 - 1] = dir1;
    m[f2 - 1][e1 - 1] = dir2;
  }

  // The map is pinned by one pair: p0, the first dummy cell behind the patch's low corner, and q0,
  // its source boundary cell.
  int p0[3] = {box.ibeg - step.di, box.jbeg - step.dj, box.kbeg - step.dk};
  int q0[3] = {srcBox.ibeg, srcBox.jbeg, srcBox.kbeg};
  const int ends[3] = {srcBox.iend, srcBox.jend, srcBox.kend};
  // A reversed direction starts at the source's high end: over source cells 1..4, own cell 1 maps
  // to 4, cell 2 to 3.
  if (dir1 == -1) q0[f1 - 1] = ends[f1 - 1];
  if (dir2 == -1) q0[f2 - 1] = ends[f2 - 1];

  PatchTransform t{};
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) t[3 * col + row] = m[row][col];
  // The offset sends p0 to q0. For face 2 with ni = 8 against face 1, it is 1 - 9 = -8 in i, so
  // dummy cells 9 and 10 map to source cells 1 and 2.
  for (int row = 0; row < 3; ++row)
    t[9 + row] = q0[row] - (m[row][0] * p0[0] + m[row][1] * p0[1] + m[row][2] * p0[2]);
  return t;
}

// Needs a connection patch, as srcRegion and srcPatch are used as indices unchecked. The order of
// p's source range gives only the direction signs; the source box comes from the source patch's
// own range.
PatchTransform patchTransformOf(const Global& g, const Region& reg, const Patch& p, int lev) {
  const Region& src = regionOf(g, p.srcRegion);
  const Patch& sp = patchOf(levelOf(src, lev), p.srcPatch);
  const int dir1 = p.srcBeg1 > p.srcEnd1 ? -1 : 1;
  const int dir2 = p.srcBeg2 > p.srcEnd2 ? -1 : 1;
  return patchTransform(p.face, p.srcFace, dir1, dir2, p.aligned, faceStep(p), faceStep(sp),
                        patchCellRange(reg, p, lev), patchCellRange(src, sp, lev));
}

}  // namespace vorn
