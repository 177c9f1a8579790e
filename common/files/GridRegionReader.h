// Region-by-region reader of a case's grid file, shared by vnprep, vnsplit and
// vnpost: a tool holds the coordinates of one region at a time.
#pragma once

#include "Global.h"

namespace vorn {

// Reads the level-1 node coordinates of region r into the interior nodes of
// its level-1 xyz, which the caller has allocated over all nodes including
// the dummy nodes. The call for region 1 opens the grid file (the time-stamped
// name for an unsteady case with a moving region and startTime above 0) and
// sets physTime from its header; the call for region nRegions closes it, so
// the calls must come for r = 1, 2, ..., nRegions in this order. The region
// number and the cell counts of the file are checked against the topology.
void readGridRegion(Global& g, int r);

}  // namespace vorn
