/*
 * Reports the current step's residuals or time data, wall forces and mass flows on the console and
 * in the convergence file. The console line goes out before the values are checked, so a
 * non-finite number is still seen there but never reaches the file. The result is empty on success
 * and otherwise names the bad quantity; processors other than 0 also return empty.
 */
#include <cmath>
#include <cstdio>

#include "ModError.h"
#include "Monitor.h"

namespace vorn {

// Writes one line of the console table (when verbose) and one line of the
// convergence file, both flushed. The force columns hold the total wall force;
// the file adds the viscous part when viscous forces are summed.
std::string writeConvergence(Global& g) {
  if (g.myProc != 0 || (g.flowType != FLOW_STEADY && g.flowType != FLOW_UNSTEADY)) return {};
  const bool steady = g.flowType == FLOW_STEADY;
  const bool turb = g.turbOn == 1;
  const bool thrust = g.thrustType != THRUST_NONE;

  double resDens = 0.0, resTurb = 0.0;
  // Iteration 1 sets the references in convergenceNorm, so its logarithms stay at zero, the level
  // later ones are measured from.
  if (steady && g.iter != 1) {
    resDens = logResidual(g.resDens, g.resDensRef);
    resTurb = logResidual(g.resTurb, g.resTurbRef);
  }
  const double fx = g.force[0] + g.forceVis[0];
  const double fy = g.force[1] + g.forceVis[1];
  const double fz = g.force[2] + g.forceVis[2];

  if (g.verbLevel != VERBOSITY_QUIET) {
    std::string line;
    if (steady) {
      line = iterationField(g.iter);
      if (turb && thrust)
        line += fortranFormat("(1PE13.4,10E13.4)", {resDens, resTurb, fx, fy, fz, g.massIn, g.massOut, g.thrustTotal});
      else if (turb)
        line += fortranFormat("(1PE13.4,9E13.4)", {resDens, resTurb, fx, fy, fz, g.massIn, g.massOut});
      else if (thrust)
        line += fortranFormat("(1PE13.4,9E13.4)", {resDens, fx, fy, fz, g.massIn, g.massOut, g.thrustTotal});
      else
        line += fortranFormat("(1PE13.4,8E13.4)", {resDens, fx, fy, fz, g.massIn, g.massOut});
    } else if (thrust) {
      line = fortranFormat("(1PE12.5,10E13.4)", {g.physTime, g.deltaT, fx, fy, fz, g.massIn, g.massOut, g.thrustTotal});
    } else {
      line = fortranFormat("(1PE12.5,9E13.4)", {g.physTime, g.deltaT, fx, fy, fz, g.massIn, g.massOut});
    }
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
  }

  std::vector<FmtValue> items;
  if (steady) {
    items.push_back(resDens);
    if (turb) items.push_back(resTurb);
  } else {
    items.push_back(g.physTime);
    items.push_back(g.deltaT);
  }
  // From here the order must match convergenceColumns; the iteration number is not an item and is
  // put in front of the line below.
  items.insert(items.end(), {fx, fy, fz});
  if (g.forcesType == FORCES_PRESSURE_VISCOUS) items.insert(items.end(), {g.forceVis[0], g.forceVis[1], g.forceVis[2]});
  items.insert(items.end(), {g.massIn, g.massOut});

  std::string line;
  if (steady)
    line = iterationField(g.iter) + fortranFormat(turb ? "(1PE13.4,9E13.4)" : "(1PE13.4,8E13.4)", items);
  else
    line = fortranFormat("(1PE12.5,9E13.4)", items);

  std::FILE* f = g.historyFiles.conver;
  // Residuals are tested first, so they are named even when the forces are non-finite too.
  if (!finiteItems(items)) {
    if (steady && !std::isfinite(resDens)) return "density residual";
    if (steady && turb && !std::isfinite(resTurb)) return "turbulence residual";
    return "forces or mass flows";
  }
  // A missing stream is treated like a failed write. Flushing each line makes a write error show
  // at the step that caused it.
  if (!f || std::fputs(line.c_str(), f) == EOF || std::fflush(f) != 0)
    historyWriteStop(g, historyFileName(g, "_rconv", g.converFormat), f);
  return {};
}

// Decimal logarithm of the residual relative to its reference: 2e-5 against 2e-2 gives -3. A zero
// ratio returns the floor, because log10(0) is minus infinity and would be rejected as non-finite.
double logResidual(double residual, double reference) {
  const double ratio = residual / reference;
  return ratio == 0.0 ? kLogResidualFloor : std::log10(ratio);
}

}  // namespace vorn
