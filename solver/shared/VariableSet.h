// A set of conserved variables that a routine works on the same way for the
// flow and for the turbulence model: which arrays of a level hold them and
// their gradients, how many components each cell has, which buffers carry
// them to other processors, how they turn across a rotational-periodic
// connection and what follows from them in a cell.
#pragma once

#include "GasModel.h"
#include "Global.h"
#include "LevelArrays.h"
#include "Rotation.h"
#include "TurbModel.h"

namespace vorn {

// How the gradients of a set are stored, and so how they turn and mirror.
enum class GradientLayout {
  VelocityTemperature,  // du/dx, dv/dx, dw/dx, dT/dx, then y, then z
  PerVariable,          // d/dx, d/dy, d/dz of each variable in turn
};

struct VariableSet {
  RealArray Level::*values;      // the current iterate
  RealArray Level::*stageStart;  // the iterate at the start of a multistage step
  RealArray Level::*levelN;      // time level n of dual time stepping
  RealArray Level::*levelNm1;    // n-1
  RealArray Level::*levelNm2;    // n-2
  RealArray Level::*timeSource;  // the stored levels' part of the time term
  RealArray Level::*residual;    // the residual, scaled into the increment of a stage
  int fixedComponents;           // components per cell; 0: those of perLevel
  int Level::*perLevel;          // components per cell read from the level

  RealArray Level::*gradients;  // gradients of the values
  int fixedGradients;           // gradient components per cell; 0: those of gradientsPerLevel
  int Level::*gradientsPerLevel;
  GradientLayout gradientLayout;
  bool momentumTurns;  // values 2-4 are momentum, turned across a rotational period

  RealArray Patch::*sendBuf;  // patch messages to and from other processors
  RealArray Patch::*recvBuf;
  RealArray RegionExchange::*edgeBuf;  // edge and corner cells to and from other processors
  // What follows from the values in the cells first..last (the flow's
  // dependent variables, the eddy viscosity); viscFlag: with the viscosity.
  void (*refresh)(Region& reg, int first, int last, int viscFlag);
  // On the finest level in use, what follows from the values of the edge and
  // corner dummy cells may be formed once, after the last step of their
  // completion: the conditions along the edge strips set values alone.
  bool refreshEdgesOnce;
  // Whether a region holds the set's arrays.
  bool (*heldBy)(const Region& reg);
  // The coupling interface exchanges the set as its flow values (else as its
  // turbulence values).
  bool coupledAsFlow;
  // The multistage step updates the interior cells alone (else the dummy
  // cells too), so it starts from their values alone.
  bool stepsInterior;

  int components(const Level& l) const { return perLevel ? l.*perLevel : fixedComponents; }
  int gradientComponents(const Level& l) const { return gradientsPerLevel ? l.*gradientsPerLevel : fixedGradients; }
};

inline void flowRefresh(Region& reg, int first, int last, int viscFlag) {
  dependentVariables(reg, first, last, 0, viscFlag);
}
inline void turbulenceRefresh(Region& reg, int first, int last, int /*viscFlag*/) {
  turbEddyViscosity(reg, first, last);
}
inline bool heldByEveryRegion(const Region&) { return true; }
// The model lives in Navier-Stokes regions only: a region whose turbModel asks
// for it without viscous flow has no turbulence arrays.
inline bool holdsTurbulence(const Region& reg) {
  return reg.turbModel != TURB_NONE && reg.flowModel == FLOW_NAVIER_STOKES;
}

// The five conserved flow variables.
inline constexpr VariableSet kFlowVariables{.values = &Level::cv,
                                            .stageStart = &Level::cvOld,
                                            .levelN = &Level::cvn,
                                            .levelNm1 = &Level::cvnm1,
                                            .levelNm2 = &Level::cvnm2,
                                            .timeSource = &Level::timeSource,
                                            .residual = &Level::rhs,
                                            .fixedComponents = 5,
                                            .perLevel = nullptr,
                                            .gradients = &Level::grad,
                                            .fixedGradients = 12,
                                            .gradientsPerLevel = nullptr,
                                            .gradientLayout = GradientLayout::VelocityTemperature,
                                            .momentumTurns = true,
                                            .sendBuf = &Patch::sendBuf,
                                            .recvBuf = &Patch::recvBuf,
                                            .edgeBuf = &RegionExchange::buf,
                                            .refresh = flowRefresh,
                                            .refreshEdgesOnce = true,
                                            .heldBy = heldByEveryRegion,
                                            .coupledAsFlow = true,
                                            .stepsInterior = true};
// The turbulence model's working variables (none in a region without model):
// scalars, whose gradients turn as vectors.
inline constexpr VariableSet kTurbulenceVariables{.values = &Level::turbVar,
                                                  .stageStart = &Level::turbVarOld,
                                                  .levelN = &Level::turbVarN,
                                                  .levelNm1 = &Level::turbVarNm1,
                                                  .levelNm2 = &Level::turbVarNm2,
                                                  .timeSource = &Level::turbTimeSource,
                                                  .residual = &Level::turbRhs,
                                                  .fixedComponents = 0,
                                                  .perLevel = &Level::nTurbEq,
                                                  .gradients = &Level::turbGrad,
                                                  .fixedGradients = 0,
                                                  .gradientsPerLevel = &Level::nTurbGrad,
                                                  .gradientLayout = GradientLayout::PerVariable,
                                                  .momentumTurns = false,
                                                  .sendBuf = &Patch::turbSendBuf,
                                                  .recvBuf = &Patch::turbRecvBuf,
                                                  .edgeBuf = &RegionExchange::turbBuf,
                                                  .refresh = turbulenceRefresh,
                                                  .refreshEdgesOnce = false,
                                                  .heldBy = holdsTurbulence,
                                                  .coupledAsFlow = false,
                                                  .stepsInterior = false};

// The values of one cell (n components) across a rotational-periodic
// connection turned by the angle with cosine c and sine s; in and out may be
// the same.
inline void turnValues(const VariableSet& set, const double* in, double* out, int n, double c, double s) {
  if (set.momentumTurns) {
    rotateCellValues(in, out, c, s);
  } else {
    for (int m = 0; m < n; ++m) out[m] = in[m];
  }
}
// The same for the n gradient components of one cell.
inline void turnGradients(const VariableSet& set, const double* in, double* out, int n, double c, double s) {
  if (set.gradientLayout == GradientLayout::VelocityTemperature)
    rotateGradient(in, out, c, s);
  else
    rotateScalarGradients(in, out, n, c, s);
}

// The refresh of set over the cells of box b of the region's current level,
// one run along i at a time.
void refreshBox(Region& reg, const VariableSet& set, const Box& b, int viscFlag);

// ---- Multistage step, on the region's current level ----------------------------------
// The variables of the cells that the step updates (all cells, dummy cells
// included, unless stepsInterior) into stageStart, from which every stage of
// the step updates them.
void storeStageStart(Region& reg, const VariableSet& set);

// ---- Implicit residual smoothing, on the region's current level ---------------------
// Smoothing coefficients of the three index directions from the spectral
// radii, capped by smoocf; with viscous, at least a viscous estimate.
void smoothingCoefficients(Region& reg, double smoocf, bool viscous);
// Smooths the scaled increments of set in the interior cells in place, along
// i, then j, then k, with the coefficients of smoothingCoefficients.
void residualSmoothing(Region& reg, const VariableSet& set, RealArray& work1);

// ---- Time levels of dual time stepping, on the region's current level ---------------
// The variables of every owned region's current level into time level n
// (index 0), n-1 (1) or n-2 (any other index).
void storeTimeLevel(Global& g, const VariableSet& set, int index);
// n-2 := n-1, n-1 := n, n := the current iterate, dummy cells included.
void shiftTimeLevels(Region& reg, const VariableSet& set);
// The backward difference of a physical step of deltaT over the stored
// levels, timeLevelGap apart: (now w(n+1) - n w(n) + nm1 w(n-1)) / deltaT.
// Second order for the actual spacing of the levels (with equal spacing 1.5,
// 2 and 0.5); first order, from level n alone, in the steps that grow from
// the start-up and where the levels do not give the second order. The flow
// and the turbulence model take the same, so that on a moving grid the grid
// fluxes balance the volume change of both. The turbulence model's levels,
// which the start-up's explicit steps do not advance, hold the state read at
// its end: the model's first step starts from it.
struct BackwardDifference {
  double now, n, nm1;
};
// The largest ratio of a step to the spacing of its stored levels that takes
// the second-order difference: 1 + sqrt(2), the bound of zero-stability of
// the second-order backward difference of growing steps.
inline constexpr double kLargestStepRatio = 2.414213562373095;
BackwardDifference backwardDifference(const Global& g);
// The part of the backward difference that comes from the stored time
// levels; the step adds now vol w / deltaT of the current iterate. On a
// moving grid each level carries the volume of its own time: V(n) = volOld
// (the grid before this step's motion), V(n-1) = volNm1.
void unsteadySource(Global& g, Region& reg, const VariableSet& set);
// w := w(n) + 0.5 (3 w(n) - 4 w(n-1) + w(n-2)) in the interior cells.
void extrapolateTimeLevels(Region& reg, const VariableSet& set);
// The same for the flow, with the dependent variables of all cells.
void extrapolateTimeLevels(Region& reg);

}  // namespace vorn
