#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "Allocation.h"
#include "CaseInput.h"
#include "PatchTypes.h"
#include "SplitTools.h"

namespace vorn {

namespace {

// The regions that a cut of region r changes, r first: r and every region
// with a connection whose source lies in r.
std::vector<int> changedRegions(const Global& g, int r) {
  std::vector<int> list{r};
  for (int q = 1; q <= g.nRegions; ++q) {
    if (q == r) continue;
    const Region& reg = regionOf(g, q);
    for (int p = 1; p <= reg.nPatches; ++p) {
      const Patch& patch = patchOf(levelOf(reg, 1), p);
      if (isConnection(patch.bcType) && patch.srcRegion == r) {
        list.push_back(q);
        break;
      }
    }
  }
  return list;
}

// The changed regions of the case as a case of their own (regions 1..m in
// the order of `changed`, cell counts and level-1 patches), with room for
// the upper half as region m + 1: a connection's source region is renumbered
// among them, or 0 when it lies outside them (no cut touches it then).
struct TrialCase {
  Global g;
  std::vector<int> changed;

  TrialCase(const Global& whole, int r) : changed(changedRegions(whole, r)) {
    const int m = static_cast<int>(changed.size());
    g.nLevels = whole.nLevels;
    g.regions.resize(static_cast<std::size_t>(m + 1));
  }

  int number(int region) const {
    const auto at = std::find(changed.begin(), changed.end(), region);
    return at == changed.end() ? 0 : static_cast<int>(at - changed.begin()) + 1;
  }

  // The regions as they are before the cut.
  void reset(const Global& whole) {
    const int m = static_cast<int>(changed.size());
    g.nRegions = m;
    for (int t = 1; t <= m; ++t) {
      const Region& from = regionOf(whole, changed[static_cast<std::size_t>(t - 1)]);
      Region& to = regionOf(g, t);
      to = Region{};
      to.id = t;
      to.nPatches = from.nPatches;
      to.level.resize(1);
      const Level& a = levelOf(from, 1);
      Level& b = levelOf(to, 1);
      b.icells = a.icells;
      b.jcells = a.jcells;
      b.kcells = a.kcells;
      b.patch.resize(static_cast<std::size_t>(from.nPatches));
      for (int p = 1; p <= from.nPatches; ++p) {
        Patch& patch = patchOf(b, p);
        copyPatch(patchOf(a, p), patch);
        if (isConnection(patch.bcType)) patch.srcRegion = number(patch.srcRegion);
      }
    }
    Region& upper = regionOf(g, m + 1);
    upper = regionOf(g, 1);
    upper.id = m + 1;
  }
};

// The grid levels, at most `want`, that the changed regions allow after the
// cut at h: every one holds them in a run and keeps every patch boundary
// that they need on every level.
int levelsAfterCut(const Global& whole, TrialCase& trial, int d, int h, int want) {
  trial.reset(whole);
  Global& g = trial.g;
  const int r = 1, s = g.nRegions + 1;
  const Level& l = levelOf(regionOf(g, r), 1);
  const std::array<int, 3> n = {l.icells, l.jcells, l.kcells};
  int* lower[3] = {&levelOf(regionOf(g, r), 1).icells, &levelOf(regionOf(g, r), 1).jcells,
                   &levelOf(regionOf(g, r), 1).kcells};
  int* upper[3] = {&levelOf(regionOf(g, s), 1).icells, &levelOf(regionOf(g, s), 1).jcells,
                   &levelOf(regionOf(g, s), 1).kcells};
  *lower[d - 1] = h;
  *upper[d - 1] = n[static_cast<std::size_t>(d - 1)] - h;
  splitPatches(g, d, h, r, s);
  g.nRegions = s;
  int levels = want;
  for (int q = 1; q <= g.nRegions && levels > 1; ++q) {
    levels = std::min(levels, gridLevelsOfRegion(regionOf(g, q)));
    const LevelBoundaryFault f = findLevelBoundaryFault(g, q, levels);
    if (f.region != 0) levels = f.level - 1;
  }
  return levels;
}

}  // namespace

int cutPosition(const Global& g, int r, int d) {
  const Level& l = levelOf(regionOf(g, r), 1);
  const int n = d == 1 ? l.icells : d == 2 ? l.jcells : l.kcells;
  const int want = std::clamp(g.nLevels, 1, MAX_LEVELS);
  if (want == 1 || n < 2) return n / 2;
  int best = n / 2, most = 0;
  allocateOrStop(g, [&] {
    TrialCase trial(g, r);
    // The cuts from the half outwards, the lower of two as near first.
    std::vector<int> cuts;
    for (int h = 1; h < n; ++h) cuts.push_back(h);
    std::stable_sort(cuts.begin(), cuts.end(),
                     [n](int a, int b) { return std::abs(2 * a - n) < std::abs(2 * b - n); });
    for (int h : cuts) {
      const int levels = levelsAfterCut(g, trial, d, h, want);
      if (levels > most) {
        best = h;
        most = levels;
      }
      if (most == want) break;
    }
  });
  return best;
}

}  // namespace vorn
