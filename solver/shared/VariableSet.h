// A set of conserved variables that a routine works on the same way for the
// flow and for the turbulence model: which arrays of a level hold them and
// how many components each cell has.
#pragma once

#include "Global.h"
#include "LevelArrays.h"

namespace vorn {

struct VariableSet {
  RealArray Level::*values;      // the current iterate
  RealArray Level::*levelN;      // time level n of dual time stepping
  RealArray Level::*levelNm1;    // n-1
  RealArray Level::*levelNm2;    // n-2
  RealArray Level::*timeSource;  // the stored levels' part of the time term
  int fixedComponents;           // components per cell; 0: those of perLevel
  int Level::*perLevel;          // components per cell read from the level

  int components(const Level& l) const { return perLevel ? l.*perLevel : fixedComponents; }
};

// The five conserved flow variables.
inline constexpr VariableSet kFlowVariables{&Level::cv,     &Level::cvn, &Level::cvnm1, &Level::cvnm2,
                                            &Level::timeSource, 5,       nullptr};
// The turbulence model's working variables (none in a region without model).
inline constexpr VariableSet kTurbulenceVariables{&Level::turbVar,        &Level::turbVarN, &Level::turbVarNm1,
                                                  &Level::turbVarNm2,     &Level::turbTimeSource, 0,
                                                  &Level::nTurbEq};

// ---- Time levels of dual time stepping, on the region's current level ---------------
// The variables of every owned region's current level into time level n
// (index 0), n-1 (1) or n-2 (any other index).
void storeTimeLevel(Global& g, const VariableSet& set, int index);
// n-2 := n-1, n-1 := n, n := the current iterate, dummy cells included.
void shiftTimeLevels(Region& reg, const VariableSet& set);
// The part of the second-order backward difference that comes from the
// stored time levels; the step adds 1.5 vol w / deltaT of the current
// iterate. On a moving grid each level carries the volume of its own time:
// V(n) = volOld (the grid before this step's motion), V(n-1) = volNm1.
void unsteadySource(Global& g, Region& reg, const VariableSet& set);
// w := w(n) + 0.5 (3 w(n) - 4 w(n-1) + w(n-2)) in the interior cells.
void extrapolateTimeLevels(Region& reg, const VariableSet& set);
// The same for the flow, with the dependent variables of all cells.
void extrapolateTimeLevels(Region& reg);

}  // namespace vorn
