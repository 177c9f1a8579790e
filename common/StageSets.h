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

}  // namespace vorn
