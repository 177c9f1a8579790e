#include "Routines.h"

namespace vorn {

// Consecutive blocks of regions per processor: the first nRegions mod nProcs
// processors take one region more than the others.
void distributeRegions(Global& g) {
  if (g.nRegions < 1 || g.nProcs < 1) return;
  int q = g.nRegions / g.nProcs;
  if (q < 1) q = 1;
  const int m = g.nRegions % g.nProcs;
  int proc = 0;
  int count = 0;
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    reg.proc = proc;
    reg.localIndex = ++count;
    if (count == (proc < m ? q + 1 : q)) {
      ++proc;
      count = 0;
    }
  }
}

}  // namespace vorn
