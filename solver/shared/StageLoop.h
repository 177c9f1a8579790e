// The stage loop of a multistage step, the same for the flow and for the
// turbulence model: each stage runs on every owned region that holds the
// variable set, then the dummy cells of all of them are refilled, so that the
// next stage reads the new values of the neighbours.
#pragma once

#include "Global.h"
#include "VariableSet.h"

namespace vorn {

// stage(r, s) for the stages s = 1..nStages on every owned region r that
// holds set, refreshDummies(g) after each stage.
template <typename Stage>
inline void runStages(Global& g, const VariableSet& set, int nStages, Stage&& stage, void (*refreshDummies)(Global& g)) {
  for (int s = 1; s <= nStages; ++s) {
    for (int r = 1; r <= g.nRegions; ++r) {
      const Region& reg = regionOf(g, r);
      if (isOwned(g, reg) && set.heldBy(reg)) stage(r, s);
    }
    refreshDummies(g);
  }
}

}  // namespace vorn
