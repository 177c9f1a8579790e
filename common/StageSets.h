// The stage sets of the multistage schemes, one named table per scheme. The
// regions copy theirs in setStageCoefficients; the turbulence model's step
// takes the upwind hybrid set.
#pragma once

#include <array>

namespace vorn {

// A step of nStages stages: stage k updates from the state at the start of
// the step with alpha(k) times the step's residual. The hybrid schemes
// evaluate the dissipation at the stages of dissStage and blend it into the
// earlier stages' value with weight beta; the classical Runge-Kutta scheme
// sums the stage residuals with the weights rkWeight, and the state after
// stage k stands for the point rkFraction(k) of the step. Entries beyond
// nStages are not used.
struct StageSet {
  int nStages = 0;
  std::array<double, 5> alpha{};
  std::array<int, 5> dissStage{};
  std::array<double, 5> beta{};
  std::array<double, 5> rkWeight{};
  std::array<double, 5> rkFraction{};
};

// Hybrid multistage scheme of the central discretisation: dissipation
// evaluated at stages 1, 3 and 5. Stable up to CFL 4 on the imaginary axis.
inline constexpr StageSet kHybridCentralStages{
    5, {0.25, 0.1667, 0.375, 0.5, 1.0}, {1, 0, 1, 0, 1}, {1.0, 0.0, 0.56, 0.0, 0.44}, {}, {}};

// Hybrid multistage scheme of the upwind discretisation: dissipation at
// stages 1, 3 and 5. Stable to about CFL 3.05 on the imaginary axis, and it
// damps the whole of that range.
inline constexpr StageSet kHybridUpwindStages{
    5, {0.2742, 0.2067, 0.502, 0.5142, 1.0}, {1, 0, 1, 0, 1}, {1.0, 0.0, 0.56, 0.0, 0.44}, {}, {}};

// Classical four-stage Runge-Kutta scheme: the dissipation afresh on every
// stage.
inline constexpr StageSet kRungeKuttaStages{4,
                                            {0.5, 0.5, 1.0, 0.16666666666666666, 0.0},
                                            {1, 1, 1, 1, 1},
                                            {1.0, 1.0, 1.0, 1.0, 1.0},
                                            {1.0, 2.0, 2.0, 1.0, 0.0},
                                            {0.5, 0.5, 1.0, 1.0, 0.0}};

// The largest CFL number of the Runge-Kutta step, by scheme. Its factor
// 1 + z + z^2/2 + z^3/6 + z^4/24 stays within 1 up to 2.83 along the
// imaginary axis and up to 2.79 along the negative real one. Where one
// direction takes the whole step (CFL times the cell's spectral-radius sum)
// the central scheme's modes, i sin(theta) with its fourth differences, stay
// within it up to CFL 2.88, less where the pressure switch turns on the
// second differences (2.27 at k2 nu = 0.25). Roe's first-order dissipation
// reaches -2 CFL at theta = pi: CFL 1.39 at most, and no more for the
// second order, which its limiter turns into the first at extrema and
// shocks. Within that range the stages of a step from a discontinuity still
// overshoot into negative pressures: Sod's tube ended in NaN in its first
// step from CFL 2.2 with the central scheme, from 1.05 with the first-order
// and from 1.36 with the second-order upwind scheme. The step keeps to about
// 70 % of the linear range, the margin that Sod's diaphragm needs.
inline constexpr double kRungeKuttaCentralCfl = 2.0;
inline constexpr double kRungeKuttaUpwindCfl = 1.0;

}  // namespace vorn
