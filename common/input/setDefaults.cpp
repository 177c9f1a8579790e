/*
 * Gives Global and each of its regions the settings a case starts from. The section readers assign
 * only the keys they find, so this has to run before them: run later, it would undo their input.
 * What no key sets, such as the force sums and mass flows, starts here too.
 */
#include "CaseInput.h"

namespace vorn {

void setDefaults(Global& g) {
  // Formats.
  g.gridFormat = DATA_FORMAT_ASCII;
  g.solutionFormat = DATA_FORMAT_ASCII;
  g.converFormat = PLOT_FORMAT_TECPLOT;
  g.probeFormat = PLOT_FORMAT_TECPLOT;
  g.thrustFormat = PLOT_FORMAT_TECPLOT;

  // Reference values; reNum and mInfty follow from them.
  g.absVel = 100.0;
  g.press = 100000.0;
  g.dens = 1.225;
  g.cp = 1004.5;
  g.gamma = 1.4;
  g.length = 1.0;
  g.visc = 1.78e-5;
  g.prLam = 0.72;
  g.prTurb = 0.9;
  g.scnLam = 0.22;
  g.scnTurb = 0.9;
  // Density times velocity times length over viscosity: 1.225 * 100 * 1 / 1.78e-5 = 6882022.47. It
  // is stored as a number, so it must be changed along with those values.
  g.reNum = 6882022.4719101135;
  // Velocity over the speed of sound: 100 / sqrt(1.4 * 100000 / 1.225) = 100 / 338.06 = 0.2958.
  g.mInfty = 0.2958039891549808;

  // Acceleration terms.
  g.accelType = ACCEL_OFF;
  g.accelX = 0.0;
  g.accelY = 0.0;
  g.accelZ = 0.0;

  // Forces.
  g.forcesType = FORCES_NONE;

  // Grid motion.
  g.gridMotionType = GRID_MOTION_LOCAL;
  g.gridMotionNiter = 30;
  g.gridMotionWeight = 2.0;

  // Multigrid.
  g.startLevel = 1;
  g.mgCycle = MG_NONE;
  g.refine = 9999999;
  g.mgSmoocf = 0.10000000149011612;

  // Probes.
  g.nProbes = 0;
  g.probeWriTime = 0.0;
  g.probeWriIter = 1;
  g.probeOpenClose = 0;

  // Thrust.
  g.thrustType = THRUST_NONE;
  g.thrustPlane = THRUST_PLANE_X;
  g.thrustCoord = 0.0;
  g.thrustWriTime = 0.0;
  g.thrustWriIter = 1;
  g.thrustOpenClose = 0;
  g.pAmb = 100000.0;

  // Time stepping.
  g.flowType = FLOW_STEADY;
  g.timeStep = 1e-5;
  g.maxTime = 1e-4;
  g.wriTime = 5e-5;
  g.prnTime = 1e-5;
  g.maxIter = 10000;
  g.resTol = 1e-5;
  g.wriIter = 1000;
  g.prnIter = 1;
  g.startTime = 0.0;
  g.iter = 0;
  g.solverType = SOLVER_EXPLICIT;
  g.timeOrder = 2;
  g.maxSubIter = 50;
  g.tolSubIter = 0.01;
  g.precondOn = 0;
  g.precondCoef = 1.0;

  // Turbulence.
  g.turbIter = 5;
  g.turbOn = 0;

  // Settings that no key sets.
  g.curLevel = 1;
  // Matches what readTimestepSection derives for steady flow, so the defaults agree with each
  // other when that section is absent.
  g.timedis = TIMEDIS_HYBRID;
  g.dualTimeSource = 0;
  g.physTime = 0.0;
  g.resDensRef = 1.0;
  g.resTurbRef = 1.0;
  g.force = {0.0, 0.0, 0.0};
  g.forceVis = {0.0, 0.0, 0.0};
  g.massIn = 0.0;
  g.massOut = 0.0;

  // Only regions already in the list are reached, so it must have its final size by now.
  for (Region& reg : g.regions) {
    reg.flowModel = FLOW_EULER;
    reg.movingGrid = 0;

    reg.cfl = 3.0;
    // A negative coefficient means no residual smoothing.
    reg.smoocf = -1.0;
    reg.discr = SCHEME_CENTRAL;
    reg.order = ORDER_SECOND;
    reg.limfac = 5.0;
    reg.entropy = 0.05;
    reg.k2 = 0.5;
    reg.k4 = 0.0078125;
    reg.pswitch = PSWITCH_STANDARD;
    reg.pswOmega = 0.5;

    reg.turbModel = TURB_NONE;
    reg.turbCfl = 5.0;
    reg.turbSmoocf = 0.8;
    reg.entrLin = 20.0;

    reg.viscModel = VISC_SUTHERLAND;
    // laminarViscosity divides by this temperature, so it must not be zero.
    reg.refTemp = 288.16;
    reg.suthCoef = 110.0;

    reg.external = 0;
    reg.cp = 1004.5;
    reg.gamma = 1.4;
    reg.visc = 1.78e-5;
    reg.initU = 100.0;
    reg.initV = 0.0;
    reg.initW = 0.0;
    reg.initP = 1.0e5;
    reg.initRho = 1.2;
  }
}

}  // namespace vorn
