#include <algorithm>
#include <vector>

#include "Allocation.h"
#include "SplitTools.h"

namespace vorn {

namespace {

// A connection whose source range along the cut runs over a side face of the
// cut region: the part of its own range facing source cells 1..h keeps its
// source in r, the part facing h + 1..n gets it in s at index - h. The parts
// come in the order of their own indices; a part that is the whole patch
// keeps its source bounds as they were (shifted by h in s).
void retargetAcrossSide(std::vector<Patch>& list, const Patch& p, int d, int h, int s) {
  const int srcPos = rangeAlong(p.srcFace, d);
  const int ownPos = facingRange(p, srcPos);
  const RangeMap m = rangeMap(p, ownPos);
  // The own indices ob..last face source cells in r when the source range
  // runs forwards and in s when it runs backwards; the others the other half.
  const int last = m.dir > 0 ? m.ob + (h - m.sb) : m.ob + (m.sb - h) - 1;
  const int lowEnd = std::clamp(last, m.ob - 1, m.oe);
  const bool lowInLower = m.dir > 0;

  auto part = [&](int o1, int o2, bool inUpper) {
    Patch c = p;
    if (o1 == m.ob && o2 == m.oe) {
      if (inUpper) {
        c.srcRegion = s;
        sourceBeg(c, srcPos) -= h;
        sourceEnd(c, srcPos) -= h;
      }
      list.push_back(c);
      return;
    }
    ownBeg(c, ownPos) = o1;
    ownEnd(c, ownPos) = o2;
    const int shift = inUpper ? h : 0;
    sourceBeg(c, srcPos) = m.sigma(o1) - shift;
    sourceEnd(c, srcPos) = m.sigma(o2) - shift;
    if (inUpper) c.srcRegion = s;
    list.push_back(c);
  };
  if (lowEnd >= m.ob) part(m.ob, lowEnd, !lowInLower);
  if (lowEnd < m.oe) part(lowEnd + 1, m.oe, lowInLower);
}

}  // namespace

void retargetConnections(Global& g, int d, int h, int r, int s) {
  allocateOrStop(g, [&] {
    for (int q = 1; q <= s; ++q) {
      Region& reg = regionOf(g, q);
      std::vector<Patch>& patches = levelOf(reg, 1).patch;
      std::vector<Patch> list;
      list.reserve(patches.size() + 1);
      for (const Patch& p : patches) {
        const bool cutFace = (q == r && p.face == highFace(d)) || (q == s && p.face == lowFace(d));
        if (!isConnection(p.bcType) || p.srcRegion != r || cutFace || p.srcFace == lowFace(d)) {
          list.push_back(p);
        } else if (p.srcFace == highFace(d)) {
          list.push_back(p);
          list.back().srcRegion = s;
        } else {
          retargetAcrossSide(list, p, d, h, s);
        }
      }
      reg.nPatches = static_cast<int>(list.size());
      patches = std::move(list);
    }
  });
}

}  // namespace vorn
