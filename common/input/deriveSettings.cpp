#include <algorithm>
#include <climits>

#include "CaseInput.h"
#include "ModError.h"

namespace vorn {

void deriveSettings(Global& g) {
  g.reNum = ((g.dens * g.absVel) * g.length) / g.visc;
  g.work1Size = 1;
  g.work2Size1 = 1;
  g.work2Size2 = 1;

  if (g.nRegions < 1) {
    g.turbOn = 0;
    return;
  }

  // A turbulence model runs only in Navier-Stokes regions.
  g.turbOn = 0;
  for (Region& reg : g.regions) {
    if (reg.flowModel == FLOW_EULER) reg.turbModel = TURB_NONE;
    if (reg.flowModel == FLOW_NAVIER_STOKES && reg.turbModel != TURB_NONE) g.turbOn = 1;
  }

  for (Region& reg : g.regions) {
    if (reg.order <= ORDER_SECOND) reg.dumcells = 2;

    // A case with an Euler region never sums viscous forces.
    if (reg.flowModel == FLOW_EULER && g.forcesType != FORCES_NONE) g.forcesType = FORCES_PRESSURE;

    for (Level& lev : reg.level) {
      lev.nDv = 6;
      lev.nGas = 2;
      lev.gasPerCell = {0, 0};
      if (reg.flowModel == FLOW_EULER) {
        lev.nTv = 0;
        lev.nGrad = 0;
      } else {
        const int t = reg.turbModel != TURB_NONE ? 1 : 0;
        lev.nGrad = 12;
        lev.nTv = 2 + 2 * t;
        lev.tvViscIndex = 1 + 2 * t;
        lev.tvCondIndex = 2 + 2 * t;
      }
      lev.prlam = g.prLam;
      lev.prturb = g.prTurb;
      lev.scnlam = g.scnLam;
      lev.scnturb = g.scnTurb;
    }

    reg.cp = g.cp;
    reg.gamma = g.gamma;
    reg.visc = g.visc;

    for (Level& lev : reg.level) lev.gridSpeedFlag = reg.movingGrid != 0 ? 1 : 0;

    reg.nWallPoints = 0;

    if (g.flowType != FLOW_STEADY) {
      if (g.solverType == SOLVER_EXPLICIT) {
        g.timedis = TIMEDIS_RUNGE_KUTTA;
        g.timeOrder = 4;
      } else {
        // Dual time stepping has the second-order backward differences
        // alone, whatever ORDER asks; the listing shows the order it uses.
        g.timeOrder = 2;
      }
      // No multigrid start level in time-accurate runs.
      g.startLevel = 1;
      g.curLevel = 1;
    } else {
      g.timeOrder = 0;
    }

    setStageCoefficients(reg, g.nStages, g.timedis, stepsAsMultigridSmoother(g));

    // Work arrays: a line buffer of m*m and a plane buffer of m by m.
    if (!reg.level.empty()) {
      const Level& l1 = levelOf(reg, 1);
      const long long m = static_cast<long long>(std::max({l1.icells, l1.jcells, l1.kcells})) + 6;
      if (m * m > INT_MAX) errorStop(g, ERR_CANNOT_ALLOCATE);
      g.work1Size = std::max(g.work1Size, static_cast<int>(m * m));
      g.work2Size1 = std::max(g.work2Size1, static_cast<int>(m));
      g.work2Size2 = std::max(g.work2Size2, static_cast<int>(m));
    }
  }
}

}  // namespace vorn
