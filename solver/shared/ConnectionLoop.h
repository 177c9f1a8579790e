// The walk over the connection patches of a region's current level that the
// exchange drivers of the flow and of the turbulence model share.
#pragma once

#include "Global.h"

namespace vorn {

// Which connections a walk visits: those whose source region this processor
// owns, or those whose source region lies on another processor.
enum class SourceOn { ThisProc, OtherProc };

// Calls f(patch, source region) for every connection patch (types 30, 40,
// 50, 110, 120) of the current level of reg whose source region lies where
// `where` says, in ascending patch order.
template <typename F>
inline void forEachConnection(Global& g, Region& reg, SourceOn where, F&& f) {
  Level& l = levelOf(reg, reg.curLevel);
  for (int ip = 1; ip <= reg.nPatches; ++ip) {
    Patch& p = patchOf(l, ip);
    if (!isConnection(p.bcType)) continue;
    Region& src = regionOf(g, p.srcRegion);
    if ((src.proc == g.myProc) == (where == SourceOn::ThisProc)) f(p, src);
  }
}

}  // namespace vorn
