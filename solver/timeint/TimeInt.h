// Time integration: the hybrid multistage step of steady runs, implicit
// smoothing of the multigrid corrections, the classical Runge-Kutta step of
// explicit time-accurate runs with its global time step, grid sequencing, and
// the single-grid driver with the output, stop-file and save handling that
// every driver shares.
#pragma once

#include "Global.h"
#include "LevelArrays.h"
#include "VariableSet.h"

namespace vorn {

// ---- Multistage step ------------------------------------------------------------
// One iteration of the explicit multistage scheme for every owned region on
// its current level. Non-zero formForcing forms the multigrid forcing term on
// the first stage (and is then cleared); non-zero addForcing adds it on every
// stage. The single-grid drivers pass 0 and 0.
void hybridMultistage(Global& g, int& formForcing, int& addForcing);
// The stage coefficients with which level lev of the region steps (times its
// CFL number): on the finest level in use alphaFinest, the damped set of
// multigrid cycles where it applies, on the coarse levels the region's own.
const std::array<double, 5>& levelStageCoefficients(const Global& g, const Region& reg, int lev);

// Gradients of the owned Navier-Stokes regions, completed in their dummy
// cells; once per step, from the state at its start.
void computeStepGradients(Global& g);

// ---- Implicit smoothing of the corrections ------------------------------------------
// Smooths a five-component correction array with one constant coefficient.
void smoothCorrections(Region& reg, RealArray& corrections, double eps, RealArray& work1);

// ---- Explicit time-accurate step --------------------------------------------------
// Global physical step: the smallest local step (deltaT at entry) times the
// CFL number, at most timeStep.
void globalTimeStep(Global& g);
// The physical step of an explicit step: the local steps of every owned region,
// then globalTimeStep.
void explicitTimeStep(Global& g);
// The explicit Runge-Kutta steps (explicit unsteady runs, the start-up of
// dual time stepping) integrate the physical equations: their residual is not
// preconditioned, so their time steps, dissipation and far-field states are
// not either. Low-Mach preconditioning is off while one of these lives.
struct WithoutPreconditioning {
  explicit WithoutPreconditioning(Global& g) : g(g), saved(g.precondOn) { g.precondOn = 0; }
  ~WithoutPreconditioning() { g.precondOn = saved; }
  WithoutPreconditioning(const WithoutPreconditioning&) = delete;
  WithoutPreconditioning& operator=(const WithoutPreconditioning&) = delete;
  Global& g;
  int saved;
};
// One physical time step of the classical four-stage Runge-Kutta scheme.
void rungeKutta(Global& g);
// Scales the face grid speeds of a moving region for the current stage, and
// returns them to their values before the step afterwards.
void rescaleGridFluxesStage(Global& g, Region& reg);
void rescaleGridFluxes(Global& g, Region& reg);

// ---- Grid sequencing -------------------------------------------------------------
// Makes the next finer level the finest level in use and starts it from the
// solution of the current one: the flow's variables and, with the turbulence
// model, the model's.
void refineGridLevel(Global& g);
// The variables of set on the current level of every owned region that holds
// them, from the next coarser level: every interior cell takes the values of
// the coarse cell covering it (a last odd layer that no coarse cell covers
// those of the nearest one), the dummy layers those of their boundary cells;
// then what follows from them in every cell, and refreshDummies(g) refills
// the dummy cells from the boundary conditions and the connections.
void refineVariables(Global& g, const VariableSet& set, void (*refreshDummies)(Global& g));

// ---- What the drivers share --------------------------------------------------------
// Each driver keeps a DriverState in the Global record of the run.

// Output events of one iteration or physical time step.
struct OutputFlags {
  bool print = false, save = false, probe = false, thrust = false;
  bool finished = false;
};

// Event flags by iteration counts (iter already incremented).
void iterationEvents(const Global& g, OutputFlags& f);
// Event flags by physical time (physTime after the step), advancing the
// driver's next event times.
void timeEvents(const Global& g, DriverState& s, OutputFlags& f);
// Events of unsteady runs fall on whole multiples of their interval: the
// first multiple after time t (one within a millionth of the interval after t
// counts as t itself); t itself for an interval of 0.
double eventTimeAfter(double t, double interval);
// stopFlag := 1.1 when the file "STOP.txt" exists in the working directory.
void pollStopFile(Global& g);
// Bounds of an unsteady run that could otherwise never end. checkStepCount:
// error 90 ("time step=") when a step of the given length is lost in the
// rounding of the end time or the rest of the run, (endTime - time) / step,
// would take more steps than the run's step counter holds beside the steps
// done. checkSaveInterval: error 90 ("time between saves=") when saves the
// given time apart, up to endTime, would no longer get time stamps of their
// own (the later would replace the earlier; it also bounds the saves of a run
// to about a million).
void checkStepCount(const Global& g, double time, double endTime, double step, int stepsDone);
void checkSaveInterval(const Global& g, double endTime, double interval);
// Ends the run (error 90) after writing the monitoring lines of this
// iteration when the density residual is not a finite number. `unsteady`
// names the physical time instead of the iteration in the message.
void checkDensityResidual(Global& g, OutputFlags& f, bool unsteady);
// Sums and history lines of one iteration; a stop file ends the run at an
// iteration that writes a convergence line (finished is then set). Sets the
// save flag of a finished iteration.
void writeMonitoring(Global& g, OutputFlags& f);
// Saves the grid (when a region moves) and the solution. The solution message
// is followed by an empty line unless `compactMessage` is set.
void saveFlowState(Global& g, bool movingGrid, bool compactMessage);
// At the end of a steady run that reached its last iteration: a WARNING when
// the density residual is above that of the first iteration (res-dens above
// 0), or more than two orders above the lowest the run reached (s).
void warnDivergedRun(const Global& g, const DriverState& s);
// At the end of a run of dual time stepping whose steps ended at MAXSUBITER
// with the density change above TOLSUBITER of its first value: a WARNING with
// their count and the largest of those ratios (s).
void warnUnconvergedSteps(const Global& g, const DriverState& s);
// End of a run: values sent back for external regions; with setStartTime,
// startTime := physTime.
void endRun(Global& g, bool setStartTime);
// Announces and performs the move to the next finer grid level.
void switchToFinerLevel(Global& g);

// How the iterations of a driver end.
struct IterationEnd {
  // Events by iteration counts, the density tolerance and grid sequencing;
  // otherwise events by physical time.
  bool steady = true;
  // The convergence norm and the check that it is a number (dual time
  // stepping forms the norm in its inner iterations).
  bool norm = true;
  bool movingGrid = false;      // a save writes the grid first
  bool compactMessage = false;  // no empty line after "Saving flow solution ..."
  bool setStartTime = true;     // the end of the run sets startTime := physTime
};
// The end of an iteration or physical time step whose counters the driver
// has advanced: event flags, stop-file poll, convergence norm, the test for
// the end of the run (the driver's own test `last`, or in steady runs on
// level 1 the density tolerance), monitoring, saves, the end of the run and
// grid sequencing. Returns true when the run has ended.
bool endIteration(Global& g, DriverState& s, const IterationEnd& how, bool last);

}  // namespace vorn
