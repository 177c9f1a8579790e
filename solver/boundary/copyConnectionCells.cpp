#include <cmath>

#include "Boundary.h"
#include "BoundaryUtil.h"
#include "ModError.h"
#include "Routines.h"

namespace vorn {

// Dummy layers behind a connection patch take the cell values of the source
// region's cells behind the source patch; a rotational-periodic connection
// turns the momentum about the x axis by the patch's angle. The dependent
// variables of the layers follow in one pass.
void copyConnectionCells(Global& g, Region& reg, Region& srcReg, Patch& p, Patch& sp) {
  if (srcReg.active == 0) errorStop(g, ERR_SOURCE_REGION_INACTIVE);
  const int lev = reg.curLevel;
  const int onStart = bnd::onStartOf(g, reg);
  RealArray& cv = levelOf(reg, lev).cv;
  const RealArray& scv = levelOf(srcReg, lev).cv;
  const bnd::ConnectionMap map = bnd::connectionMap(reg, srcReg, p, sp, lev);

  if (patchType(p.bcType).periodicity == Periodicity::Rotational) {
    const double c = std::cos(p.angle), s = std::sin(p.angle);
    bnd::forEachConnectionCell(map, reg.dumcells, [&](int d, int src) {
      bnd::rotateCellValues(scv.at(src), cv.at(d), c, s);
    });
  } else {
    bnd::forEachConnectionCell(map, reg.dumcells, [&](int d, int src) {
      const double* in = scv.at(src);
      double* out = cv.at(d);
      for (int m = 0; m < 5; ++m) out[m] = in[m];
    });
  }
  dependentVariables(reg, layersBehind(map.box, map.step, 1, reg.dumcells), onStart);
}

}  // namespace vorn
