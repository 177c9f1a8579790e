// Multigrid: the residual of a grid level, the transfer of solution and
// residual to the next coarser level, the prolongation of the coarse-level
// corrections, the V- and W-cycles with the steady multigrid driver, and dual
// time stepping for unsteady flow with its stored time levels.
#pragma once

#include <array>

#include "Global.h"
#include "IndexHelpers.h"
#include "Lanes.h"
#include "TimeInt.h"
#include "VariableSet.h"

namespace vorn {

// curLevel of the Global record and of every region, owned or not.
void setCurrentLevel(Global& g, int lev);

// ---- Level transfers ---------------------------------------------------------
// Sum of value(n) over the eight fine cells n = 0..7 of a coarse cell, taken
// in the order (0,0,0), (1,0,0), (0,1,0), (1,1,0), then the same one layer up
// in k: added in pairs along i, then j, then k, so that a grid numbered
// backwards in any direction gives the same sum bit for bit.
template <typename Value>
inline double sumOfEight(Value&& value) {
  return ((value(0) + value(1)) + (value(2) + value(3))) + ((value(4) + value(5)) + (value(6) + value(7)));
}

// Full residual of the current state on each owned region's current level,
// left in rhs (zero in the dummy cells); on a level coarser than the start
// level the forcing term is added.
void levelResidual(Global& g);
// rhsRestricted of the next coarser level: the plain sum of rhs over the
// eight fine cells of each coarse cell, zero in the coarse dummy cells.
void restrictResiduals(Global& g);
// Solution of the current level carried to the next coarser one: volume-
// weighted means of cv (and tv) in the interior and the dummy cells, then the
// dependent variables, boundary conditions and completion there; the result
// is kept in cvTransferred as the base of the coarse level's corrections.
void injection(Global& g);
// Dummy cells of level lev + 1 behind the patches, along the block edges and
// at the block corners, from the dummy cells of level lev.
void injectPatchDummies(Region& reg, int lev);
void injectEdgeDummies(Region& reg, int lev);
void injectCornerDummies(Region& reg, int lev);
// Every cell (ic, jc, kc) of coarseBox on level lev + 1 takes the mean of cv
// (and tv) over nCells (1, 2 or 4) cells of level lev, weighted by their
// volumes: the cell at fineBox's first cell plus factor times (ic, jc, kc)
// less coarseBox's first cell, and that cell plus offset[1..nCells-1]
// (linear steps). A single cell is copied unchanged.
void injectDummyBox(Region& reg, int lev, const Box& coarseBox, const Box& fineBox, const Step& factor,
                    const std::array<int, 4>& offset, int nCells);

// ---- Prolongation ------------------------------------------------------------
// Adds the trilinearly interpolated corrections of the current (coarse) level
// (its change since the latest transfer onto it) to the next finer one and
// refreshes the finer level's dummy cells.
void prolongateCorrections(Global& g);
// Adds to the five values at out the correction interpolated from coarse
// cells by trilinear weights 27, 9, 3, 1 (over 64): the parent, whose values
// are at parent, its neighbours across i, j and k (values at parent + si,
// parent + sj, parent + sk: the steps towards the fine cell), across i and
// j, i and k, j and k, and across all three. Inline, as it runs once per
// fine cell.
inline void prolongateCellCorrection(double* out, const double* parent, long long si, long long sj, long long sk) {
  const double* c0 = parent;
  const double* ci = parent + si;
  const double* cj = parent + sj;
  const double* ck = parent + sk;
  const double* cij = parent + si + sj;
  const double* cik = parent + si + sk;
  const double* cjk = parent + sj + sk;
  const double* cijk = parent + si + sj + sk;
  overFiveComponents([&]<typename T>(int n) {
    auto at = [n](const double* c) { return lanesAt<T>(c + n); };
    storeLanes(out + n, at(out) + (27.0 * at(c0) + 9.0 * (at(ci) + at(cj) + at(ck)) +
                                   3.0 * (at(cij) + at(cik) + at(cjk)) + at(cijk)) *
                                      0.015625);
  });
}
// The corrections behind every symmetry patch and slip wall of the current
// level mirrored from the interior, as bcSymmetry mirrors the state.
void mirrorCorrections(Region& reg, RealArray& corrections);

// ---- Cycles and the steady driver ---------------------------------------------
// One V-cycle (mgCycle 1) or W-cycle (any other value) from startLevel down to
// nLevels; leaves every curLevel at startLevel.
void multigridCycle(Global& g);
// The same cycle as an inner iteration of dual time stepping: the density
// change of the iteration (convergenceNorm) is that of the start level's own
// step, before the coarse levels' corrections. The step alone changes nothing
// only where the start level's equations hold; the change over the whole
// cycle also vanishes where the corrections merely undo the step.
void dualTimeCycle(Global& g);
// The steps a cycle is made of.
struct CycleSteps {
  void (*smooth)(Global&, int& formForcing, int& addForcing);
  void (*turbulence)(Global&);
  void (*residual)(Global&);
  void (*transferSolution)(Global&);
  void (*restrictResidual)(Global&);
  void (*prolongate)(Global&);
};
// Where the cycle takes the convergence norm: nowhere (the caller does), or
// right after the first step on the start level.
enum class CycleNorm { None, AfterFinestStep };
void runMultigridCycle(Global& g, const CycleSteps& steps, CycleNorm norm = CycleNorm::None);
// The steps multigridCycle runs: the solver's own routines; tests may wrap
// them and restore them afterwards.
CycleSteps& cycleSteps();

// ---- Dual time stepping ---------------------------------------------------------

// The inner iteration of a dual-time driver.
enum class InnerIteration { MultistageStep, MultigridCycle };
// After the start-up of dual time stepping: the steps that grow from its
// last step to a multiple of timeStep, toLand ahead.
struct GrowingSteps {
  double toLand = 0.0;
  int steps = 0;
};
// Two explicit steps that fill the stored time levels; returns the physical
// time they advanced and leaves in growing the implicit steps that grow from
// them to a whole multiple of timeStep counted from the start of the run
// (and in deltaT the time to it).
double dualTimeStartUp(Global& g, double span, bool movingGrid, GrowingSteps& growing);
// The first of `steps` steps of dual time stepping that grow from a step of
// length before by one ratio and end toLand ahead.
double growingStep(double before, double toLand, int steps);
// Physical time steps with inner iterations until the span is done.
void advanceDualTime(Global& g, double span, DriverState& s, InnerIteration inner);

}  // namespace vorn
