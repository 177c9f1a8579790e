#include <algorithm>
#include <array>
#include <utility>

#include "Allocation.h"
#include "IndexHelpers.h"
#include "ModError.h"
#include "SplitTools.h"

namespace vorn {

namespace {

// Copies the interior nodes of reg from the nodes of the uncut region, whose
// indices lie `shift` further along each direction.
void copyNodes(Region& reg, const RealArray& uncut, const Strides& uncutStrides, const std::array<int, 3>& shift) {
  const Box b = nodeRange(reg, 1);
  const Strides s = nodeStrides(reg, 1);
  RealArray& xyz = levelOf(reg, 1).xyz;
  for (int k = b.kbeg; k <= b.kend; ++k)
    for (int j = b.jbeg; j <= b.jend; ++j)
      for (int i = b.ibeg; i <= b.iend; ++i) {
        const double* from = uncut.at(linearIndex(i + shift[0], j + shift[1], k + shift[2], uncutStrides));
        std::copy(from, from + 3, xyz.at(linearIndex(i, j, k, s)));
      }
}

}  // namespace

void splitRegion(Global& g, int r) {
  std::array<int, 3> n;
  {
    const Level& l = levelOf(regionOf(g, r), 1);
    n = {l.icells, l.jcells, l.kcells};
  }
  if (n[0] <= 3 && n[1] <= 3 && n[2] <= 3) errorStop(g, ERR_REGION_TOO_SMALL_TO_SPLIT);
  const int d = n[2] >= std::max(n[0], n[1]) ? 3 : n[1] >= std::max(n[0], n[2]) ? 2 : 1;
  const int h = cutPosition(g, r, d);

  // The new region s, appended (vnsplit has made room for it beforehand).
  const int s = g.nRegions + 1;
  allocateOrStop(g, [&] {
    g.regions.resize(std::max<std::size_t>(g.regions.size(), static_cast<std::size_t>(s)));
    Region& old = regionOf(g, r);
    Region& added = regionOf(g, s);
    added = Region{};
    added.id = s;
    added.active = 1;
    added.proc = old.proc;
    added.curLevel = 1;
    added.nPatches = old.nPatches;
    added.dumcells = old.dumcells;
    added.level.resize(old.level.size());
    Level& from = levelOf(old, 1);
    Level& to = levelOf(added, 1);
    to.icells = from.icells;
    to.jcells = from.jcells;
    to.kcells = from.kcells;
    to.patch.resize(from.patch.size());
    for (std::size_t p = 0; p < from.patch.size(); ++p) copyPatch(from.patch[p], to.patch[p]);
  });
  Region& old = regionOf(g, r);
  Region& added = regionOf(g, s);

  // The uncut nodes move aside while both halves get their own.
  const Strides uncutStrides = nodeStrides(old, 1);
  const RealArray uncut = std::move(levelOf(old, 1).xyz);
  levelOf(old, 1).xyz = RealArray{};
  int* oldCount[3] = {&levelOf(old, 1).icells, &levelOf(old, 1).jcells, &levelOf(old, 1).kcells};
  int* newCount[3] = {&levelOf(added, 1).icells, &levelOf(added, 1).jcells, &levelOf(added, 1).kcells};
  *oldCount[d - 1] = h;
  *newCount[d - 1] = n[d - 1] - h;
  allocateRegionNodes(g, old);
  allocateRegionNodes(g, added);

  // The nodes of the cut plane (index h + 1 of the uncut region) belong to both.
  std::array<int, 3> shift{0, 0, 0};
  copyNodes(old, uncut, uncutStrides, shift);
  shift[static_cast<std::size_t>(d - 1)] = h;
  copyNodes(added, uncut, uncutStrides, shift);

  splitPatches(g, d, h, r, s);
  g.nRegions = s;
}

}  // namespace vorn
