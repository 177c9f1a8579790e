/*
 * Builds the cell counts and patches of every coarser level, region by region, each from the level
 * before it. A patch first gets its settings and ranges, then, where its type carries boundary
 * data, the data arrays. With fewer than two levels nothing is done.
 */
#include "Allocation.h"
#include "CoarseLevels.h"
#include "ModError.h"

namespace vorn {

namespace {

Patch coarsePatchOf(const Patch& f) {
  Patch c;
  c.bcType = f.bcType;
  c.external = f.external;
  c.srcRegion = f.srcRegion;
  c.srcPatch = f.srcPatch;
  c.face = f.face;
  c.srcFace = f.srcFace;
  c.aligned = f.aligned;
  c.compForce = f.compForce;
  c.thrust = f.thrust;
  c.angle = f.angle;
  c.bcDefined = f.bcDefined;
  c.distrib = f.distrib;
  c.nBcVar = f.nBcVar;
  c.nBcSwitch = f.nBcSwitch;
  c.maxChange = f.maxChange;
  c.turbBcDefined = f.turbBcDefined;
  c.turbDistrib = f.turbDistrib;
  c.nTurbBcVar = f.nTurbBcVar;
  c.nTurbBcSwitch = f.nTurbBcSwitch;

  // The finer ranges go in unchanged, and coarsenPatchRanges then converts them in place.
  c.beg1 = f.beg1;
  c.end1 = f.end1;
  c.beg2 = f.beg2;
  c.end2 = f.end2;
  c.srcBeg1 = f.srcBeg1;
  c.srcEnd1 = f.srcEnd1;
  c.srcBeg2 = f.srcBeg2;
  c.srcEnd2 = f.srcEnd2;
  coarsenPatchRanges(c);
  return c;
}

}  // namespace

void coarsenLevels(Global& g) {
  if (g.nLevels < 2) return;
  for (Region& reg : g.regions) {
    for (int l = 2; l <= g.nLevels; ++l) {
      const Level& fine = levelOf(reg, l - 1);
      Level& coarse = levelOf(reg, l);
      coarse.icells = fine.icells / 2;
      coarse.jcells = fine.jcells / 2;
      coarse.kcells = fine.kcells / 2;

      allocateOrStop(g, [&] { coarse.patch.assign(static_cast<std::size_t>(reg.nPatches), Patch{}); });
      for (int p = 1; p <= reg.nPatches; ++p) {
        const Patch& fp = patchOf(fine, p);
        Patch& cp = patchOf(coarse, p);
        cp = coarsePatchOf(fp);
        // This must follow coarsePatchOf, since the data arrays are sized from the counts and
        // ranges already in cp.
        if (patchType(fp.bcType).bcData) coarsenPatchData(g, fp, cp);
      }
    }
  }
}

}  // namespace vorn
