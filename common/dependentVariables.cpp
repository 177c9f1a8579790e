/*
 * Updates the quantities derived from cv on the current level, in order of dependence: gas
 * properties, thermodynamic variables, then laminar viscosity for Navier-Stokes flow.
 */
#include "GasModel.h"

namespace vorn {

void dependentVariables(Region& reg, int first, int last, int gasFlag, int viscFlag) {
  Level& l = levelOf(reg, reg.curLevel);
  if (gasFlag != 0) gasProperties(first, last, l.gasPerCell[0], l.gasPerCell[1], reg.cp, reg.gamma, l.gasProps);
  thermoVariables(first, last, l.gasPerCell[0], l.gasPerCell[1], l.cv, l.gasProps, l.dv);
  if (reg.flowModel == FLOW_NAVIER_STOKES && viscFlag != 0)
    laminarViscosity(first, last, l.gasPerCell[0], viscosityLaw(reg), l.prlam, l.dv, l.gasProps, l.tv);
}

// Unlike the range version, this one takes the gas properties as they stand in gasProps.
void dependentVariables(Region& reg, const Box& b, int viscFlag) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const Strides s = cellStrides(reg, lev);
  thermoVariables(b, s, l.gasPerCell[0], l.gasPerCell[1], l.cv, l.gasProps, l.dv);
  if (reg.flowModel != FLOW_NAVIER_STOKES || viscFlag == 0 || b.empty()) return;
  const ViscosityLaw law = viscosityLaw(reg);
  for (int k = b.kbeg; k <= b.kend; ++k)
    for (int j = b.jbeg; j <= b.jend; ++j) {
      // Cells of one i-row are adjacent, so each row goes as one inclusive range: ibeg = 2 and
      // iend = 5 give first to first + 3.
      const int first = linearIndex(b.ibeg, j, k, s);
      laminarViscosity(first, first + (b.iend - b.ibeg), l.gasPerCell[0], law, l.prlam, l.dv, l.gasProps, l.tv);
    }
}

}  // namespace vorn
