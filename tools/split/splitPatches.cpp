#include <algorithm>
#include <array>
#include <vector>

#include "Allocation.h"
#include "SplitTools.h"

namespace vorn {

namespace {

// Which half of the cut region a patch list belongs to.
enum class Half { Lower, Upper };

// Cuts the side patches of one half along direction d: the lower half keeps
// the cells 1..h of the uncut region, the upper half the cells h + 1..n as
// 1..n - h. A patch outside the half is dropped; a connection's source range
// that runs along the cut range is cut with it. Patches on the faces normal
// to d are kept as they are.
std::vector<Patch> cutSidePatches(const std::vector<Patch>& patches, int d, int h, Half half) {
  std::vector<Patch> kept;
  for (Patch p : patches) {
    const int pos = rangeAlong(p.face, d);
    if (pos == 0) {
      kept.push_back(p);
      continue;
    }
    const int b = ownBeg(p, pos), e = ownEnd(p, pos);
    const int o1 = half == Half::Lower ? b : std::max(b, h + 1);
    const int o2 = half == Half::Lower ? std::min(e, h) : e;
    if (o1 > o2) continue;
    if (isConnection(p.bcType)) {
      const RangeMap m = rangeMap(p, pos);
      const int srcPos = facingRange(p, pos);
      sourceBeg(p, srcPos) = m.sigma(o1);
      sourceEnd(p, srcPos) = m.sigma(o2);
    }
    const int shift = half == Half::Lower ? 0 : h;
    ownBeg(p, pos) = o1 - shift;
    ownEnd(p, pos) = o2 - shift;
    kept.push_back(p);
  }
  return kept;
}

// Replaces all patches of the face `face` by one connection over the whole
// face to face srcFace of region src, with the same ranges on both sides, at
// the place of the first of them (at the end when the face had none).
std::vector<Patch> connectCutFace(const std::vector<Patch>& patches, const Level& l, int face, int src, int srcFace) {
  Patch cut;
  cut.bcType = BC_CONNECT;
  cut.face = face;
  cut.beg1 = 1;
  cut.beg2 = 1;
  const int counts[3] = {l.icells, l.jcells, l.kcells};
  const int normal = (face + 1) / 2;
  cut.end1 = counts[normal % 3];
  cut.end2 = counts[(normal + 1) % 3];
  cut.srcRegion = src;
  cut.srcFace = srcFace;
  cut.srcBeg1 = cut.beg1;
  cut.srcEnd1 = cut.end1;
  cut.srcBeg2 = cut.beg2;
  cut.srcEnd2 = cut.end2;
  cut.aligned = 1;
  cut.angle = 0.0;

  std::vector<Patch> list;
  bool placed = false;
  for (const Patch& p : patches) {
    if (p.face != face) {
      list.push_back(p);
    } else if (!placed) {
      list.push_back(cut);
      placed = true;
    }
  }
  if (!placed) list.push_back(cut);
  return list;
}

void setPatches(Region& reg, std::vector<Patch> patches) {
  reg.nPatches = static_cast<int>(patches.size());
  levelOf(reg, 1).patch = std::move(patches);
}

}  // namespace

void splitPatches(Global& g, int d, int h, int r, int s) {
  allocateOrStop(g, [&] {
    for (const auto& [region, half] : {std::pair{r, Half::Lower}, std::pair{s, Half::Upper}}) {
      Region& reg = regionOf(g, region);
      setPatches(reg, cutSidePatches(levelOf(reg, 1).patch, d, h, half));
    }
  });

  retargetConnections(g, d, h, r, s);

  // The cut itself: r's high face and s's low face become a pair of connections.
  allocateOrStop(g, [&] {
    Region& lower = regionOf(g, r);
    Region& upper = regionOf(g, s);
    setPatches(lower, connectCutFace(levelOf(lower, 1).patch, levelOf(lower, 1), highFace(d), s, lowFace(d)));
    setPatches(upper, connectCutFace(levelOf(upper, 1).patch, levelOf(upper, 1), lowFace(d), r, highFace(d)));
  });
}

}  // namespace vorn
