#include "DummyEdges.h"
#include "ModError.h"
#include "Routines.h"
#include "Turbulence.h"

namespace vorn {

namespace {

// Copies the sources of one edge or corner box that lie on this processor,
// then the eddy viscosity of the copied cells.
void copyList(Global& g, Region& reg, const EdgeSource& list, const Box& box, int lev) {
  if (list.found == 0) return;
  const Strides st = cellStrides(reg, lev);
  Level& l = levelOf(reg, lev);
  const int ne = l.nTurbEq;
  auto copied = [&](std::size_t t) {
    const SourceCell& item = list.src[t];
    return item.srcRegion > 0 && regionOf(g, item.srcRegion).proc == g.myProc;
  };
  edges::forEachBoxCell(box, st, [&](std::size_t t, int cell) {
    if (!copied(t)) return;
    const SourceCell& item = list.src[t];
    const Level& src = levelOf(regionOf(g, item.srcRegion), lev);
    if (src.nTurbEq != ne) errorStop(g, ERR_TURB_EQUATIONS_DIFFER);
    const double* in = src.turbVar.at(item.srcCell);
    double* out = l.turbVar.at(cell);
    for (int m = 0; m < ne; ++m) out[m] = in[m];
  });
  edges::forEachSetRun(box, st, copied, [&](int first, int last) { turbEddyViscosity(reg, first, last); });
}

}  // namespace

// Edge and corner dummy cells take the turbulence variables of their source
// cells in regions of this processor, unrotated on every path (they are
// scalars).
void turbCopyEdgeCornerCells(Global& g, int r) {
  Region& reg = regionOf(g, r);
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  for (int e = 1; e <= 12; ++e)
    copyList(g, reg, l.edge[static_cast<std::size_t>(e - 1)], edgeDummyRange(reg, lev, e), lev);
  for (int c = 1; c <= 8; ++c)
    copyList(g, reg, l.corner[static_cast<std::size_t>(c - 1)], cornerDummyRange(reg, lev, c), lev);
}

}  // namespace vorn
