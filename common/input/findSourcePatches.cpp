#include <algorithm>
#include <cstdlib>

#include "CaseInput.h"
#include "FileNames.h"
#include "Format.h"
#include "InputPlace.h"
#include "ModError.h"
#include "PatchRanges.h"
#include "PatchTypes.h"

namespace vorn {

namespace {

std::string patchText(int r, int p, const Patch& patch) {
  return formatField("('Region ',I5,', patch ',I3,', BC type ',I3)", {r, p, patch.bcType});
}

[[noreturn]] void noMatchingPatch(const Global& g, int r, int p, const Patch& patch) {
  errorStop(g, ERR_NO_MATCHING_SOURCE_PATCH, patchText(r, p, patch));
}

// A connection whose partner has its source elsewhere: the topology file, the
// partner and where its source lies.
[[noreturn]] void notMutual(const Global& g, int r, int p, const Patch& patch, const Patch& partner) {
  auto range = [](int b, int e) { return std::to_string(std::min(b, e)) + ".." + std::to_string(std::max(b, e)); };
  errorStop(g, ERR_NO_MATCHING_SOURCE_PATCH,
            patchText(r, p, patch) + ". " + InputPlace{.file = caseFileName(g, g.inputDir, ".rtp")}.text() +
                ": its partner, region " + std::to_string(patch.srcRegion) + " patch " +
                std::to_string(patch.srcPatch) + ", has its source in region " + std::to_string(partner.srcRegion) +
                ", face " + std::to_string(partner.srcFace) + ", ranges " + range(partner.srcBeg1, partner.srcEnd1) +
                " and " + range(partner.srcBeg2, partner.srcEnd2) + ", not on this patch (face " +
                std::to_string(patch.face) + ", ranges " + range(patch.beg1, patch.end1) + " and " +
                range(patch.beg2, patch.end2) + ")");
}

// A connection whose own range runs backwards: no partner's source range
// can name it, so it is named itself, with the range.
void checkOwnRangesForwards(const Global& g, int r, int p, const Patch& patch) {
  for (int pos = 1; pos <= 2; ++pos) {
    const int b = ownBeg(patch, pos), e = ownEnd(patch, pos);
    if (b <= e) continue;
    errorStop(g, ERR_NO_MATCHING_SOURCE_PATCH,
              patchText(r, p, patch) + ". " + InputPlace{.file = caseFileName(g, g.inputDir, ".rtp")}.text() +
                  ": its own range " + directionName(rangeDirection(patch.face, pos)) + " " + std::to_string(b) +
                  ".." + std::to_string(e) +
                  " runs backwards; the ranges of a patch run forwards, only those of its source may run backwards");
  }
}

// A patch that is its own partner folds its face onto itself (the sheet
// beyond a wing tip, one index running backwards): a cell that it maps onto
// itself would be its own neighbour across the face. Error 503 naming the
// first such cell by its in-face indices.
void checkFold(const Global& g, int r, int p, const Patch& patch) {
  int a1, a2;
  if (!cellFacingItself(patch, a1, a2)) return;
  errorStop(g, ERR_NO_MATCHING_SOURCE_PATCH,
            patchText(r, p, patch) + ". " + InputPlace{.file = caseFileName(g, g.inputDir, ".rtp")}.text() +
                ": the patch is its own partner and maps its cell " + directionName(rangeDirection(patch.face, 1)) +
                "," + directionName(rangeDirection(patch.face, 2)) + "= " +
                std::to_string(a1) + " " + std::to_string(a2) +
                " onto itself, which cannot be its own neighbour across the face");
}

// Whether the connection cand has its source in region r on the face and
// over the ranges of patch (either way round).
bool pointsBackAt(const Patch& cand, int r, const Patch& patch) {
  auto sameRange = [](int b, int e, int beg, int end) {
    return std::min(b, e) == std::min(beg, end) && std::max(b, e) == std::max(beg, end);
  };
  return cand.srcRegion == r && cand.srcFace == patch.face &&
         sameRange(cand.srcBeg1, cand.srcEnd1, patch.beg1, patch.end1) &&
         sameRange(cand.srcBeg2, cand.srcEnd2, patch.beg2, patch.end2);
}

}  // namespace

// Pairs every connection patch of level 1 with the patch of its source region
// that covers the same source face and ranges; the last matching patch wins.
// A patch may be its own partner when it maps its face onto itself without
// a cell of its own. Once every connection has its partner, each partner's
// own source must be this region, face and range: a connection is mutual.
// The own ranges of every connection run forwards, else a partner's search
// would name the partner for them.
void findSourcePatches(Global& g) {
  for (int r = 1; r <= g.nRegions; ++r)
    for (int p = 1; p <= regionOf(g, r).nPatches; ++p) {
      const Patch& patch = patchOf(levelOf(regionOf(g, r), 1), p);
      if (isConnection(patch.bcType)) checkOwnRangesForwards(g, r, p, patch);
    }
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    Level& lev = levelOf(reg, 1);
    for (int p = 1; p <= reg.nPatches; ++p) {
      Patch& patch = patchOf(lev, p);
      if (!isConnection(patch.bcType)) continue;
      patch.srcPatch = NOT_CONNECTED;

      const int s = patch.srcRegion;
      const Region& src = regionOf(g, s);
      const Level& srcLev = levelOf(src, 1);
      const int lo1 = std::min(patch.srcBeg1, patch.srcEnd1), hi1 = std::max(patch.srcBeg1, patch.srcEnd1);
      const int lo2 = std::min(patch.srcBeg2, patch.srcEnd2), hi2 = std::max(patch.srcBeg2, patch.srcEnd2);
      for (int q = 1; q <= src.nPatches; ++q) {
        const Patch& cand = patchOf(srcLev, q);
        if (cand.bcType == patch.bcType && cand.face == patch.srcFace && cand.beg1 == lo1 && cand.end1 == hi1 &&
            cand.beg2 == lo2 && cand.end2 == hi2)
          patch.srcPatch = q;
      }
      if (patch.srcPatch < 0) noMatchingPatch(g, r, p, patch);

      // The copies across the patch walk both ranges in step, so the patch
      // must be as long as its source range in each direction.
      for (int pos = 1; pos <= 2; ++pos) {
        const RangeMap m = rangeMap(patch, pos);
        if (std::abs(m.oe - m.ob) != std::abs(m.se - m.sb)) noMatchingPatch(g, r, p, patch);
      }
      if (s == r && patch.srcPatch == p) checkFold(g, r, p, patch);
    }
  }

  // Every partner found: each must have its source on the connection that
  // found it, or the two would copy from different cells.
  for (int r = 1; r <= g.nRegions; ++r) {
    const Region& reg = regionOf(g, r);
    for (int p = 1; p <= reg.nPatches; ++p) {
      const Patch& patch = patchOf(levelOf(reg, 1), p);
      if (!isConnection(patch.bcType)) continue;
      const Patch& partner = patchOf(levelOf(regionOf(g, patch.srcRegion), 1), patch.srcPatch);
      if (!pointsBackAt(partner, r, patch)) notMutual(g, r, p, patch, partner);
    }
  }
}

}  // namespace vorn
