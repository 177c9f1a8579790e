/*
 * Writes the settings of a run to standard output as a listing: first the values common to the
 * case, then one block for each region. Small helpers format a labelled line in Fortran style, and
 * the print functions choose which lines apply to the options in use. Some values, such as the
 * Reynolds number, the time order and the viscosity of a region, are set by deriveSettings, so
 * that has to run first. No test of ownership is made, so the process that prints needs the
 * settings of all regions.
 */
#include <cstdio>
#include <string>

#include "CaseInput.h"
#include "Format.h"
#include "ModError.h"

namespace vorn {

namespace {

// fputs adds no line end, so the line breaks must come from the formatted string.
void put(const std::string& s) { std::fputs(s.c_str(), stdout); }

void heading(std::string_view text) { put(fortranFormat("(/,A)", {text})); }
void text(std::string_view t) { put(fortranFormat("(A)", {t})); }
// The 1P scale puts one digit before the point: 1.4 prints as 1.40000E+00, with a blank in front
// to fill 12 columns.
void real(std::string_view label, double v) { put(fortranFormat("(A,' = ',1PE12.5)", {label, v})); }
void int8(std::string_view label, int v) { put(fortranFormat("(A,' = ',I8)", {label, v})); }
void int2(std::string_view label, int v) { put(fortranFormat("(A,' = ',I2)", {label, v})); }

void printRegionMapping(const Global& g) {
  heading("Region mapping:");
  // Processes count from 0 and regions from 1. A process without regions still gets its row, with
  // nothing after the colon.
  for (int p = 0; p < g.nProcs; ++p) {
    put(formatField("(/,A,I4,A)", {"  proc. ", p, ": "}));  // the line goes on
    for (int r = 1; r <= g.nRegions; ++r)
      if (regionOf(g, r).proc == p) put(formatField("(1X,I4)", {r}));
  }
  // The slash ends the row left open by the last process, and the end of the record adds a blank
  // line.
  put(fortranFormat("(/)"));
}

void printReferenceValues(const Global& g) {
  heading("Reference values:");
  real("  absvel ", g.absVel);
  real("  press  ", g.press);
  real("  dens   ", g.dens);
  real("  cp     ", g.cp);
  real("  gamma  ", g.gamma);
  real("  length ", g.length);
  real("  RE-num ", g.reNum);
  real("  visc   ", g.visc);
  real("  prlam  ", g.prLam);
  real("  prturb ", g.prTurb);
  real("  scnlam ", g.scnLam);
  real("  scnturb", g.scnTurb);
}

void printAcceleration(const Global& g) {
  heading("Acceleration terms:");
  if (g.accelType != ACCEL_OFF) {
    text("  terms on");
    real("  accel-x ", g.accelX);
    real("  accel-y ", g.accelY);
    real("  accel-z ", g.accelZ);
  } else {
    text("  terms off");
  }
}

void printTimeStepping(const Global& g) {
  heading("Time stepping:");
  if (g.solverType == SOLVER_EXPLICIT) {
    text("  explicit scheme");
    // For explicit runs that are not steady, deriveSettings has already replaced timedis by
    // Runge-Kutta, so the hybrid line appears here for steady runs.
    if (g.timedis == TIMEDIS_HYBRID) text("  timedis  = hybrid multistage");
    if (g.timedis == TIMEDIS_RUNGE_KUTTA) text("  timedis  = classical Runge-Kutta");
  } else {
    text("  implicit, dual time-stepping scheme");
    if (g.timedis == TIMEDIS_HYBRID) text("  timedis  = hybrid multistage");
  }
  // Unsteady runs are listed by physical times, the others by iteration counts.
  if (g.flowType == FLOW_UNSTEADY) {
    real("  timestep", g.timeStep);
    real("  time    ", g.startTime);
    real("  maxtime ", g.maxTime);
    real("  writime ", g.wriTime);
    real("  prntime ", g.prnTime);
    if (g.solverType == SOLVER_DUAL_TIME) {
      // This is the order in use, which deriveSettings sets to 2 for dual time stepping whatever
      // the input asked.
      int8("  order   ", g.timeOrder);
      int8("  subiter ", g.maxSubIter);
      real("  tolsub  ", g.tolSubIter);
    }
  } else {
    int8("  iter    ", g.iter);
    int8("  maxiter ", g.maxIter);
    real("  restol  ", g.resTol);
    int8("  turbiter", g.turbIter);
    int8("  wriiter ", g.wriIter);
    int8("  prniter ", g.prnIter);
  }
  if (g.precondOn != 0) {
    real("  K-prec  ", g.precondCoef);
    real("  M-infty ", g.mInfty);
  }
}

void printMultigrid(const Global& g) {
  heading("Multigrid:");
  // Without multigrid the start level and refine are still listed, while the level count and the
  // smoothing coefficient are left out.
  if (g.mgCycle == MG_NONE) {
    text("  none");
    int2("  start ", g.startLevel);
    int8("  refine", g.refine);
    return;
  }
  // Any cycle other than none or V is listed as a W-cycle.
  text(g.mgCycle == MG_V_CYCLE ? "  type   = V-cycle" : "  type   = W-cycle");
  int2("  levels", g.nLevels);
  int2("  start ", g.startLevel);
  int8("  refine", g.refine);
  real("  smoocf", g.mgSmoocf);
}

void printGridMotion(const Global& g) {
  heading("Grid motion:");
  if (g.gridMotionType == GRID_MOTION_LOCAL) {
    text("  local scheme");
  } else {
    text("  global scheme");
    int8("  niter ", g.gridMotionNiter);
    real("  weight", g.gridMotionWeight);
  }
}

// reg is not const because the turbulence callback takes a Region it may change.
void printRegion(const Global& g, int r, Region& reg, void (*turbulenceListing)(Region&)) {
  put(fortranFormat("(/,'************ Region ',I6,':')", {r}));

  const Level& l1 = levelOf(reg, 1);
  heading("  Dimensions:");
  int8("    icells  ", l1.icells);
  int8("    jcells  ", l1.jcells);
  int8("    kcells  ", l1.kcells);
  int2("    dumcells", reg.dumcells);

  heading("  Flow type, turbulence:");
  text(reg.flowModel == FLOW_EULER ? "    flow model  = Euler" : "    flow model  = Navier-Stokes");
  text(reg.movingGrid != 0 ? "    moving grid = yes" : "    moving grid = no");

  if (reg.flowModel == FLOW_NAVIER_STOKES) {
    if (reg.turbModel == TURB_NONE) {
      text("    turb. model = none");
    } else {
      // A null callback is accepted as long as no Navier-Stokes region has a turbulence model; the
      // first that has one stops the run here.
      if (!turbulenceListing)
        errorStop(g, ERR_OPTION_UNKNOWN, "turbulent flow (listing of the turbulence model settings)");
      turbulenceListing(reg);
    }

    heading("  Viscosity model:");
    // The reference temperature and Sutherland coefficient are listed for that model alone. The
    // viscosity is the copy deriveSettings made of the global one, so it matches the reference
    // values above.
    if (reg.viscModel == VISC_SUTHERLAND) {
      text("    viscosity model        = Sutherland");
      real("    reference viscosity   ", reg.visc);
      real("    reference temperature ", reg.refTemp);
      real("    Sutherland coefficient", reg.suthCoef);
    } else if (reg.viscModel == VISC_FIXED) {
      text("    viscosity model  = Fixed");
      real("    viscosity value ", reg.visc);
    } else if (reg.viscModel == VISC_ANTIBES) {
      text("    viscosity model  = Antibes");
      real("    reference viscosity", reg.visc);
    }
  }

  heading("  Numerics:");
  real("    CFL     ", reg.cfl);
  // The finest level of multigrid cycles without smoothing steps at another.
  if (reg.cflFinest != reg.cfl) real("    CFL fine", reg.cflFinest);
  real("    smoocf  ", reg.smoocf);
  int2("    discr   ", reg.discr);
  // The order, limiter and entropy settings are listed for schemes other than central, the k2, k4
  // and switch settings for the central one.
  if (reg.discr != SCHEME_CENTRAL) {
    int2("    order   ", reg.order);
    real("    limfac  ", reg.limfac);
    real("    entropy ", reg.entropy);
  } else {
    real("    k2      ", reg.k2);
    // The stored k4 is inverted for the listing: 0.015625 prints as 64.
    real("    1/k4    ", 1.0 / reg.k4);
    if (reg.pswitch == PSWITCH_STANDARD) {
      text("    pswitch  = standard");
    } else {
      text("    pswitch  = mixed TVD and standard");
      real("    pswOmega", reg.pswOmega);
    }
  }
  // Flushing after each region keeps its block visible even if a later region stops the run.
  std::fflush(stdout);
}

}  // namespace

// printUserInput does not call this; the caller passes in the bound and decides when it is listed.
void printPrecondBound(double urMin) {
  heading("Preconditioning, dual time stepping:");
  real("  Ur-min  ", urMin);
}

void printUserInput(Global& g, void (*turbulenceListing)(Region&)) {
  put(fortranFormat("(/,80('-'))"));
  printRegionMapping(g);
  printReferenceValues(g);
  printAcceleration(g);
  printTimeStepping(g);
  printMultigrid(g);
  printGridMotion(g);
  // The common part is flushed before the regions, where a missing turbulence listing can still
  // end the run.
  std::fflush(stdout);

  for (int r = 1; r <= g.nRegions; ++r) printRegion(g, r, regionOf(g, r), turbulenceListing);

  put(fortranFormat("(/,80('-'),/)"));
}

}  // namespace vorn
