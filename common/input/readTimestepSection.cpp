/*
 * Reads the time-stepping settings and derives from them which multistage scheme runs. Keys that
 * were found overwrite their fields in Global and the others keep earlier values. The solver type
 * and timedis are settled last, since they depend on the flow type and solver type that result
 * from both sources.
 */
#include <cmath>

#include "CaseInput.h"
#include "readInputUtil.h"

namespace vorn {

void readTimestepSection(Global& g, InputFile& f) {
  // These enumerators index keys, v and found, so their order must match the key strings below; N,
  // being last, is the number of keys.
  enum {
    FLOWTYPE, TIMESTEP, MAXTIME, WRITIME, PRNTIME, MAXITER, RESTOL, WRIITER, PRNITER, STARTTIME, STARTITER,
    SOLVERTYPE, ORDER, MAXSUBITER, TOLSUBITER, TIMESCHEME, PRECONDON, PRECONDCOEF, N
  };
  constexpr std::string_view keys[N] = {"FLOWTYPE",   "TIMESTEP",  "MAXTIME",    "WRITIME",   "PRNTIME",
                                        "MAXITER",    "RESTOL",    "WRIITER",    "PRNITER",   "STARTTIME",
                                        "STARTITER",  "SOLVERTYPE", "ORDER",     "MAXSUBITER", "TOLSUBITER",
                                        "TIMESCHEME", "PRECONDON", "PRECONDCOEF"};
  double v[N] = {};
  int found[N] = {};
  readSectionValues(g, f, N, keys, v, found);

  // Codes are compared with a margin because they are read as reals: 1 passes the 0.9 test and 0
  // does not.
  if (found[FLOWTYPE]) g.flowType = v[FLOWTYPE] > 0.9 ? FLOW_UNSTEADY : FLOW_STEADY;
  if (found[TIMESTEP]) g.timeStep = std::fabs(v[TIMESTEP]);
  if (found[MAXTIME]) g.maxTime = std::fabs(v[MAXTIME]);
  if (found[WRITIME]) g.wriTime = std::fabs(v[WRITIME]);
  if (found[PRNTIME]) g.prnTime = std::fabs(v[PRNTIME]);
  if (found[MAXITER]) g.maxIter = nintAbs(g, v[MAXITER], withPlace(keys[MAXITER], blockPlace(f)));
  if (found[RESTOL]) g.resTol = std::fabs(v[RESTOL]);
  if (found[WRIITER]) g.wriIter = nintAbsAtLeast1(g, v[WRIITER], withPlace(keys[WRIITER], blockPlace(f)));
  if (found[PRNITER]) g.prnIter = nintAbsAtLeast1(g, v[PRNITER], withPlace(keys[PRNITER], blockPlace(f)));
  if (found[STARTTIME]) g.startTime = std::fabs(v[STARTTIME]);
  // The start iteration goes straight into the running counter g.iter.
  if (found[STARTITER]) g.iter = nintAbs(g, v[STARTITER], withPlace(keys[STARTITER], blockPlace(f)));
  // The input gives the scheme's code: 1 explicit, 2 dual time stepping.
  if (found[SOLVERTYPE]) g.solverType = v[SOLVERTYPE] > 1.9 ? SOLVER_DUAL_TIME : SOLVER_EXPLICIT;
  if (found[ORDER]) {
    int order = nintAbs(g, v[ORDER], withPlace(keys[ORDER], blockPlace(f)));
    // Orders 0 and 1 are raised to 2; an input of 3 stays 3.
    g.timeOrder = order <= 1 ? 2 : order;
  }
  if (found[MAXSUBITER]) g.maxSubIter = nintAbsAtLeast1(g, v[MAXSUBITER], withPlace(keys[MAXSUBITER], blockPlace(f)));
  if (found[TOLSUBITER]) g.tolSubIter = std::fabs(v[TOLSUBITER]);
  if (found[PRECONDON]) g.precondOn = v[PRECONDON] > 0.9 ? 1 : 0;
  if (found[PRECONDCOEF]) g.precondCoef = std::fabs(v[PRECONDCOEF]);

  // Steady flow always uses the explicit hybrid multistage scheme; unsteady
  // explicit time stepping the classical Runge-Kutta scheme.
  if (g.flowType == FLOW_STEADY) {
    // This overrides SOLVERTYPE, so it must come after the keys are stored: FLOWTYPE 0 with
    // SOLVERTYPE 2 still ends as explicit.
    g.solverType = SOLVER_EXPLICIT;
    g.timedis = TIMEDIS_HYBRID;
  } else {
    // Dual time stepping shares the hybrid scheme with steady flow.
    g.timedis = g.solverType == SOLVER_EXPLICIT ? TIMEDIS_RUNGE_KUTTA : TIMEDIS_HYBRID;
  }
}

}  // namespace vorn
