#include "Boundary.h"

namespace vorn {

namespace {

// Packs the values of region r for the items of one source list that name r.
void packList(const EdgeSource& list, int r, const RealArray& cv, RealArray& buf, int n, int& s) {
  if (list.found == 0) return;
  for (const SourceCell& item : list.src) {
    if (item.srcRegion != r) continue;
    ++s;
    const double* v = cv.at(item.srcCell);
    for (int m = 0; m < 5; ++m) buf(m * n + s) = v[m];
  }
}

}  // namespace

// Packs, for every region on another processor, the values of this region's
// cells that are sources of its edge and corner dummy cells.
void sendEdgeCornerCells(Global& g, int r) {
  Region& reg = regionOf(g, r);
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  for (int rb = 1; rb <= g.nRegions; ++rb) {
    Region& other = regionOf(g, rb);
    if (other.proc == g.myProc) continue;
    RegionExchange& ex = l.sendList[static_cast<std::size_t>(rb - 1)];
    const int n = ex.nCells;
    if (n <= 0) continue;
    const Level& ol = levelOf(other, lev);
    int s = 0;
    for (const EdgeSource& list : ol.edge) packList(list, r, l.cv, ex.buf, n, s);
    for (const EdgeSource& list : ol.corner) packList(list, r, l.cv, ex.buf, n, s);
  }
}

}  // namespace vorn
