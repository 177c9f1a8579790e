#include <algorithm>

#include "GridMotion.h"
#include "Routines.h"

namespace vorn {

namespace {

void copyArray(const RealArray& from, RealArray& to) { std::copy(from.data(), from.data() + from.size(), to.data()); }

}  // namespace

void prepareGridMotion(Global& g, int& moves) {
  moves = 0;
  for (Region& reg : g.regions) {
    if (!isMovingRegion(g, reg)) continue;
    moves = 1;
    // The geometry at the start of the step, on every level: the grid fluxes
    // of the coarse levels need their own. The volumes and swept volumes of
    // the step before move back one step for the second-order time term;
    // before the first motion the grid was at rest.
    for (Level& l : reg.level) {
      if (l.volNm1.allocated()) {
        copyArray(l.gridMoves == 0 ? l.vol : l.volOld, l.volNm1);
        copyArray(l.sweptI, l.sweptOldI);
        copyArray(l.sweptJ, l.sweptOldJ);
        copyArray(l.sweptK, l.sweptOldK);
      }
      ++l.gridMoves;
      copyArray(l.xyz, l.xyzOld);
      copyArray(l.si, l.siOld);
      copyArray(l.sj, l.sjOld);
      copyArray(l.sk, l.skOld);
      copyArray(l.vol, l.volOld);
    }
    Level& l1 = levelOf(reg, 1);
    computeLineLengths(reg, l1.xyzOld, l1.arcLenI, l1.arcLenJ, l1.arcLenK);
    getDeformation(reg, l1.faceDeformed, g.deltaT, l1.xyz);
    interpolEdgeDeformation(reg, l1.faceDeformed, l1.edgeDeformed, l1.arcLenI, l1.arcLenJ, l1.arcLenK, l1.xyzOld,
                            l1.xyz);
    interpolFaceDeformation(reg, l1.faceDeformed, l1.edgeDeformed, l1.arcLenI, l1.arcLenJ, l1.arcLenK, l1.xyzOld,
                            l1.xyz);
  }
}

}  // namespace vorn
