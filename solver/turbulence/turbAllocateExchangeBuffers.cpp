#include <algorithm>

#include "Allocation.h"
#include "ModError.h"
#include "Routines.h"

namespace vorn {

namespace {

constexpr int NO_MESSAGE = -999999;  // message number of a receiving entry

int extent(int beg, int end) { return (end >= beg ? end - beg : beg - end) + 1; }

void allocateBuffers(Global& g, Region& reg) {
  for (int lev = 1; lev <= g.nLevels; ++lev) {
    Level& l = levelOf(reg, lev);
    for (int p = 1; p <= reg.nPatches; ++p) {
      Patch& pt = patchOf(l, p);
      const PatchTypeInfo& type = patchType(pt.bcType);
      if (type.stopsRun) errorStop(g, ERR_UNKNOWN_BC_TYPE);
      if (!type.copiesSource) continue;
      const Region& src = regionOf(g, pt.srcRegion);
      if (src.proc == g.myProc) continue;
      // The buffers also carry the turbulence gradients, hence nTurbGrad.
      pt.turbNRecv = extent(pt.beg1, pt.end1) * extent(pt.beg2, pt.end2) * l.nTurbGrad * reg.dumcells;
      pt.turbNSend =
          extent(pt.srcBeg1, pt.srcEnd1) * extent(pt.srcBeg2, pt.srcEnd2) * levelOf(src, lev).nTurbGrad * src.dumcells;
      pt.turbRecvBuf.allocate(1, pt.turbNRecv);
      pt.turbSendBuf.allocate(1, pt.turbNSend);
      pt.turbMsgId = ++g.turbMsgCount;
    }
  }

  if (g.nProcs <= 1) return;
  int maxEq = 0;
  for (const Region& other : g.regions)
    if (!other.level.empty()) maxEq = std::max(maxEq, levelOf(other, 1).nTurbEq);
  for (int lev = 1; lev <= g.nLevels; ++lev) {
    Level& l = levelOf(reg, lev);
    for (int k = 1; k <= g.nRegions; ++k) {
      const auto idx = static_cast<std::size_t>(k - 1);
      if (idx < l.sendList.size() && l.sendList[idx].nCells > 0) {
        l.sendList[idx].turbBuf.allocate(1, static_cast<long long>(l.sendList[idx].nCells) * maxEq);
        l.sendList[idx].turbMsgId = ++g.turbMsgCount;
      }
      if (idx < l.recvList.size() && l.recvList[idx].nCells > 0) {
        l.recvList[idx].turbBuf.allocate(1, static_cast<long long>(l.recvList[idx].nCells) * maxEq);
        l.recvList[idx].turbMsgId = NO_MESSAGE;
      }
    }
  }
}

}  // namespace

// Rejects the connection types 40 and 50 in a turbulent region and creates
// the turbulence buffers of connections to regions on other processors (none
// in a run on one processor).
void turbAllocateExchangeBuffers(Global& g, int r) {
  allocateOrStop(g, [&] { allocateBuffers(g, regionOf(g, r)); });
}

}  // namespace vorn
