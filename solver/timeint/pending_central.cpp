// Stand-ins for the dummy-cell fillers of the case library, which are built
// separately; they do exactly what the real ones do.
#include "IndexHelpers.h"
#include "Routines.h"

namespace vorn {

namespace {

// The component count comes from the array's stride, so the same copy serves flow variables and
// scalars of whatever number.
void copyCell(RealArray& a, long long to, long long from) {
  const long long n = a.stride();
  double* t = a.at(to);
  const double* f = a.at(from);
  for (long long m = 0; m < n; ++m) t[m] = f[m];
}

// Gives every dummy layer behind a patch the value of the boundary cell it adjoins. The step s
// points inwards: with s.di = 1 and i = 1, layers 1 and 2 write cells 0 and -1, both from cell 1.
void fillFaces(Region& reg, int lev, RealArray& a, bool skipConnections) {
  Level& lv = levelOf(reg, lev);
  const Strides cs = cellStrides(reg, lev);
  for (const Patch& p : lv.patch) {
    // Dummy cells behind connections keep what they hold.
    if (skipConnections && isConnection(p.bcType)) continue;
    const Box b = patchCellRange(reg, p, lev);
    if (b.empty() || reg.dumcells == 0) continue;
    const Step s = faceStep(p);
    for (int l = 1; l <= reg.dumcells; ++l)
      for (int k = b.kbeg; k <= b.kend; ++k)
        for (int j = b.jbeg; j <= b.jend; ++j)
          for (int i = b.ibeg; i <= b.iend; ++i)
            copyCell(a, linearIndex(i - l * s.di, j - l * s.dj, k - l * s.dk, cs), linearIndex(i, j, k, cs));
  }
}

void fillEdges(Region& reg, int lev, RealArray& a) {
  const Level& lv = levelOf(reg, lev);
  const Strides cs = cellStrides(reg, lev);
  const int ni = lv.icells, nj = lv.jcells, nk = lv.kcells;
  for (int e = 1; e <= 12; ++e) {
    const Box b = edgeDummyRange(reg, lev, e);
    for (int k = b.kbeg; k <= b.kend; ++k)
      for (int j = b.jbeg; j <= b.jend; ++j)
        for (int i = b.ibeg; i <= b.iend; ++i) {
          // The start of the box, not the cell, decides the side. With ni = 8, a box starting at 9
          // reads cell 8 and one starting at -1 reads cell 1; along the edge the index is kept.
          // The source is thus an interior cell, and the result does not depend on the faces being
          // filled first.
          const int si = b.ibeg < 1 ? 1 : (b.ibeg > ni ? ni : i);
          const int sj = b.jbeg < 1 ? 1 : (b.jbeg > nj ? nj : j);
          const int sk = b.kbeg < 1 ? 1 : (b.kbeg > nk ? nk : k);
          copyCell(a, linearIndex(i, j, k, cs), linearIndex(si, sj, sk, cs));
        }
  }
}

// A corner block lies outside the level in all three directions, so one interior corner cell fills
// it all, and its source is found once per block.
void fillCorners(Region& reg, int lev, RealArray& a) {
  const Level& lv = levelOf(reg, lev);
  const Strides cs = cellStrides(reg, lev);
  for (int c = 1; c <= 8; ++c) {
    const Box b = cornerDummyRange(reg, lev, c);
    const int si = b.ibeg < 1 ? 1 : lv.icells;
    const int sj = b.jbeg < 1 ? 1 : lv.jcells;
    const int sk = b.kbeg < 1 ? 1 : lv.kcells;
    for (int k = b.kbeg; k <= b.kend; ++k)
      for (int j = b.jbeg; j <= b.jend; ++j)
        for (int i = b.ibeg; i <= b.iend; ++i) copyCell(a, linearIndex(i, j, k, cs), linearIndex(si, sj, sk, cs));
  }
}

}  // namespace

void fillDummyFaces(Region& reg, int lev, RealArray& a) { fillFaces(reg, lev, a, false); }
// The Bc variants differ from the plain one only in leaving connection patches alone.
void fillDummyFacesBc(Region& reg, int lev, RealArray& a) { fillFaces(reg, lev, a, true); }
void fillDummyEdges(Region& reg, int lev, RealArray& a) { fillEdges(reg, lev, a); }
void fillDummyCorners(Region& reg, int lev, RealArray& a) { fillCorners(reg, lev, a); }
void fillDummyFacesBcScalar(Region& reg, int lev, RealArray& a) { fillFaces(reg, lev, a, true); }
void fillDummyEdgesScalar(Region& reg, int lev, RealArray& a) { fillEdges(reg, lev, a); }
void fillDummyCornersScalar(Region& reg, int lev, RealArray& a) { fillCorners(reg, lev, a); }

}  // namespace vorn
