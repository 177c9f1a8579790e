// Small helpers shared by the block readers of the boundary-condition file.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "Allocation.h"
#include "Global.h"
#include "ModError.h"
#include "readInputUtil.h"

namespace vorn {

// Calls fn(region, patch) for the level-1 patches firstPatch..min(lastPatch, nPatches)
// of the owned regions firstRegion..lastRegion whose type is bcType.
template <typename Fn>
void forEachBlockPatch(Global& g, int firstRegion, int lastRegion, int firstPatch, int lastPatch, int bcType, Fn fn) {
  for (int r = firstRegion; r <= std::min(lastRegion, g.nRegions); ++r) {
    Region& reg = regionOf(g, r);
    if (!isOwned(g, reg) || reg.level.empty()) continue;
    Level& lev = levelOf(reg, 1);
    for (int p = firstPatch; p <= std::min(lastPatch, reg.nPatches); ++p) {
      Patch& patch = patchOf(lev, p);
      if (patch.bcType == bcType) fn(reg, patch);
    }
  }
}

// The block just read and one level-1 patch it reaches, for messages:
// "File: <name>, block <header> of line <n>[, key <key>], region <r>, patch <p>".
inline std::string patchPlace(const InputFile& f, const Region& reg, const Patch& p, std::string_view key = {}) {
  const long long n = &p - reg.level.front().patch.data() + 1;
  return InputPlace{.file = f.name, .blockWord = f.blockWord, .block = f.block, .blockLine = f.blockLine, .key = key,
                    .region = reg.id, .patch = n}
      .text();
}

// The first key of `needed` that the block lacks (blockPlace with the key):
// error 32 when there is one.
inline void requireKeys(const Global& g, const InputFile& f, std::span<const std::string_view> keys,
                        std::span<const int> found, std::initializer_list<int> needed) {
  for (int i : needed)
    if (!found[static_cast<std::size_t>(i)]) errorStop(g, ERR_BC_VALUES_MISSING, blockPlace(f, keys[static_cast<std::size_t>(i)]));
}

// "EXTERNAL": compared in single precision, so that 0.1 counts as external.
inline bool isExternalValue(double v) { return v >= 0.1 || (v > 0.09 && static_cast<float>(v) >= 0.1f); }

// Creates bcSwitch(1..nBcSwitch).
inline void allocateBcSwitch(const Global& g, Patch& p) {
  allocateOrStop(g, [&] { p.bcSwitch.allocate(1, p.nBcSwitch); });
}

// First steps of every block on one of its patches: a patch takes its data from
// one block only; "EXTERNAL" is needed; an external patch gets its values per
// face (from the coupling interface; a slip wall has none), any other one takes
// the block's distribution flag; then the counts and the switch array.
inline void startPatchData(Global& g, const InputFile& f, Region& reg, Patch& p, std::string_view blockText,
                           bool externalFound, double externalValue, int distrib, bool hasValues, int nBcSwitch) {
  if (p.bcDefined != 0) errorStop(g, ERR_BC_ALREADY_DEFINED, withPlace(blockText, patchPlace(f, reg, p)));
  if (!externalFound) errorStop(g, ERR_BC_VALUES_MISSING, patchPlace(f, reg, p, "EXTERNAL"));
  if (isExternalValue(externalValue)) {
    p.external = 1;
    reg.external = 1;
    p.distrib = hasValues ? 1 : 0;
  } else {
    p.external = 0;
    p.distrib = hasValues ? distrib : 0;
  }
  p.nBcSwitch = nBcSwitch;
  p.nBcVar = 0;
  if (nBcSwitch > 0) allocateBcSwitch(g, p);
}

// Face counts of a patch along its first and second in-face direction.
inline int patchFaces1(const Patch& p) { return std::abs(p.end1 - p.beg1) + 1; }
inline int patchFaces2(const Patch& p) { return std::abs(p.end2 - p.beg2) + 1; }

// Creates values(1..nVar, columns) of a patch: one column per face
// (-N1 .. N1*(N2-1)-1) when the values are distributed, else the two columns
// 0 and 1.
inline void allocatePatchValues(const Global& g, const Patch& p, int distrib, int nVar, RealArray& values) {
  long long lo = 0, hi = 1;
  if (distrib == 1) {
    const long long n1 = patchFaces1(p), n2 = patchFaces2(p);
    lo = -n1;
    hi = n1 * (n2 - 1) - 1;
    if (n1 * n2 > INT_MAX) errorStop(g, ERR_CANNOT_ALLOCATE);
  }
  allocateOrStop(g, [&] { values.allocate(1, nVar, lo, hi); });
}

// Creates bcValues(1..nBcVar, columns).
inline void allocateBcValues(const Global& g, Patch& p) { allocatePatchValues(g, p, p.distrib, p.nBcVar, p.bcValues); }

// Sets row `row` of every column of bcValues.
inline void fillBcRow(Patch& p, int row, double value) {
  for (long long c = p.bcValues.lo2(); c <= p.bcValues.hi2(); ++c) p.bcValues(row, c) = value;
}

// Multiplies row `row` of every column by a factor (degrees to radians).
inline void scaleBcRow(Patch& p, int row, double factor) {
  for (long long c = p.bcValues.lo2(); c <= p.bcValues.hi2(); ++c) p.bcValues(row, c) *= factor;
}

// Block readers: the distribution file fills the values of a patch whose values
// are per face and not external.
inline bool valuesFromFile(const Patch& p) { return p.distrib == 1 && p.external == 0; }

// The flow type of an inflow or outflow ("TYPE"): 0 below 0.1, 2 above 1.9,
// else 1.
inline int flowTypeOf(double v) { return v < 0.1 ? 0 : (v > 1.9 ? 2 : 1); }

// The shape of a block whose patches carry one switch and at most one value:
// the no-slip wall, the outflow and the slip wall. Key positions index the
// block's key table; -1 marks a key the block does not have.
struct SwitchBlock {
  int bcType;
  std::string_view blockText;  // the extra text of error 508
  std::span<const std::string_view> keys;
  int externalKey;
  int switchKey;
  std::string_view switchMissing;  // the extra text of error 33
  int (*switchOf)(double);
  bool everyKeyNeeded = false;  // checked before any patch (error 32)
  int valueKey = -1;            // the one value (row 1 of bcValues)
  bool (*takesValue)(int bcSwitch) = nullptr;  // whether a patch with this switch has it
  int maxChangeKey = -1;
  int compForceKey = -1;  // needed on every patch the block reaches
};

// Reads the body of such a block and sets the data of the patches it covers:
// the switches and checks of every patch first, then the values.
void readSwitchBlock(Global& g, InputFile& f, const SwitchBlock& block);

}  // namespace vorn
