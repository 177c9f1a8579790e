#include <algorithm>
#include <cmath>

#include "CaseInput.h"
#include "StageSets.h"

namespace vorn {

double rungeKuttaCflBound(const Region& reg) {
  return reg.discr == SCHEME_CENTRAL ? kRungeKuttaCentralCfl : kRungeKuttaUpwindCfl;
}

void setStageCoefficients(Region& reg, int& nStages, int timedis, bool multigridSmoother) {
  if (timedis == TIMEDIS_HYBRID) {
    const StageSet& set = reg.discr == SCHEME_CENTRAL ? kHybridCentralStages : kHybridUpwindStages;
    nStages = set.nStages;
    reg.alpha = set.alpha;
    reg.dissStage = set.dissStage;
    reg.beta = set.beta;
    // The central set keeps the step stable up to CFL 4 without residual
    // smoothing, but its amplification factor is -1 at 2 sqrt(2) i: modes
    // there flip sign from step to step and are not damped. A single grid
    // lives with that; in multigrid cycles the coarse-level corrections build
    // them up until the cycles stall or diverge at the default CFL 3. So the
    // finest level of multigrid cycles without residual smoothing (steady, or
    // the inner cycles of dual time stepping, which met the same) steps with
    // the upwind set, which damps that whole range (and is stable to about
    // 3.05 on the imaginary axis). The coarse levels keep the central set,
    // whose range along the real axis their second differences need.
    // A smoother must damp, not only stay stable. The upwind set damps
    // convective modes most near 2.4 i (0.19) and ever less towards the end
    // of its range (0.81 at 3 i, 1 at 3.05 i). At CFL 3 the highest modes of
    // cells many times longer than high, where nearly all of the step goes to
    // one direction, sit there, and the cycle's corrections feed them: a
    // saw-tooth along the wall that grows from a converged solution until the
    // cycles stall. So that step runs at CFL 2.4 at most (the set scaled
    // down), whatever CFL the coarse levels step at: the central set of the
    // finest level at CFL 3.2 ended the cycles in NaN.
    // With residual smoothing the largest convective symbol of a direction
    // that takes the whole step is CFL / sqrt(1 + 4 SMOOCF), where its
    // smoothing coefficient reaches SMOOCF (2.31 i at CFL 4 with 0.5). The
    // central set leaves 0.90 to 1 of the modes from 1.5 i to 2.8 i at each
    // step (0.93 at 2.31 i): in the far wake of a C-grid, in cells a hundred
    // times longer than high, a wave across the cells that the coarse levels'
    // corrections feed then grew from cycle to cycle, and the residual rose
    // again from the fourth order. Where that symbol is 2.4 at most, the
    // finest level steps with the upwind set unscaled (0.24 at 2.31 i, 0.75
    // at 1.5 i); beyond 2.4 it keeps the central set, since the upwind set
    // is unstable from 3.05 i on (CFL 6 with SMOOCF 0.6 reaches 3.25 i).
    constexpr double kDampedCfl = 2.4;
    const bool centralCycles = multigridSmoother && reg.discr == SCHEME_CENTRAL;
    const bool damping = centralCycles && reg.smoocf <= 0.0;
    const bool smoothedDamping =
        centralCycles && reg.smoocf > 0.0 && reg.cfl / std::sqrt(1.0 + 4.0 * reg.smoocf) <= kDampedCfl;
    if (damping || smoothedDamping) {
      const double f = damping && reg.cfl > kDampedCfl ? kDampedCfl / reg.cfl : 1.0;
      for (std::size_t k = 0; k < reg.alphaFinest.size(); ++k) reg.alphaFinest[k] = kHybridUpwindStages.alpha[k] * f;
      reg.cflFinest = damping ? std::min(reg.cfl, kDampedCfl) : reg.cfl;
    } else {
      reg.alphaFinest = reg.alpha;
      reg.cflFinest = reg.cfl;
    }
    return;
  }

  // Classical four-stage Runge-Kutta scheme; the entries of the stages
  // beyond its four are left as they are. Its CFL number is held within the
  // stable range of the scheme's operator (StageSets.h).
  const StageSet& set = kRungeKuttaStages;
  nStages = set.nStages;
  std::copy_n(set.alpha.begin(), nStages, reg.alpha.begin());
  std::copy_n(set.rkWeight.begin(), nStages, reg.rkWeight.begin());
  std::copy_n(set.rkFraction.begin(), nStages, reg.rkFraction.begin());
  reg.alphaFinest = reg.alpha;
  reg.dissStage = set.dissStage;
  reg.beta = set.beta;
  reg.smoocf = -1.0;  // no residual smoothing
  reg.cfl = std::min(reg.cfl, rungeKuttaCflBound(reg));
  reg.cflFinest = reg.cfl;
}

}  // namespace vorn
