// Test helpers for the input readers: cases built by hand (regions with their
// level-1 cell counts and patches, as the topology file would give them),
// text read from memory, and error stops caught as exceptions.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Global.h"
#include "ModError.h"

namespace vorn::test {

struct PatchSpec {
  int bcType = BC_NOSLIP;
  int face = 1;
  int beg1 = 1, end1 = 1, beg2 = 1, end2 = 1;
};

struct RegionSpec {
  int ni = 4, nj = 4, nk = 4;
  std::vector<PatchSpec> patches;
};

// A patch with the boundary-data defaults of a freshly read topology.
inline Patch topologyPatch(const PatchSpec& s) {
  Patch p;
  p.bcType = s.bcType;
  p.face = s.face;
  p.beg1 = s.beg1;
  p.end1 = s.end1;
  p.beg2 = s.beg2;
  p.end2 = s.end2;
  p.maxChange = 1.0;
  p.turbMaxChange = 1.0;
  const int t = s.bcType;
  p.bcDefined = (t == BC_INFLOW || t == BC_OUTFLOW || t == BC_SLIPW || t == BC_NOSLIP || t == BC_FARF ||
                 t == BC_INJECT)
                    ? 0
                    : 1;
  p.turbBcDefined = (t == BC_INFLOW || t == BC_FARF || t == BC_INJECT) ? 0 : 1;
  return p;
}

// The regions of a case on one processor, each with nLevels levels.
inline void buildCase(Global& g, const std::vector<RegionSpec>& regions, int nLevels = 1) {
  g.nLevels = nLevels;
  g.nRegions = static_cast<int>(regions.size());
  g.regions.assign(regions.size(), Region{});
  for (int r = 1; r <= g.nRegions; ++r) {
    const RegionSpec& s = regions[static_cast<std::size_t>(r - 1)];
    Region& reg = regionOf(g, r);
    reg.id = r;
    reg.localIndex = r;
    reg.proc = 0;
    reg.active = 1;
    reg.nPatches = static_cast<int>(s.patches.size());
    reg.level.assign(static_cast<std::size_t>(nLevels), Level{});
    Level& l1 = levelOf(reg, 1);
    l1.icells = s.ni;
    l1.jcells = s.nj;
    l1.kcells = s.nk;
    for (const PatchSpec& p : s.patches) l1.patch.push_back(topologyPatch(p));
  }
}

// An open stream holding the text, positioned at its start.
using FilePtr = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
inline FilePtr textStream(const std::string& text) {
  std::FILE* f = std::tmpfile();
  std::fputs(text.c_str(), f);
  std::rewind(f);
  return FilePtr(f, &std::fclose);
}

// Fixture whose error stops throw ErrorStopException.
class ErrorStopTest : public ::testing::Test {
 protected:
  void SetUp() override { setErrorStopThrows(true); }
  void TearDown() override { setErrorStopThrows(false); }
};

struct Stop {
  int code = 0;
  std::string text;
};

// Runs fn and returns the error stop it ends with (code 0 when it returns normally).
inline Stop stopOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const ErrorStopException& e) {
    return {e.code, e.text};
  }
  return {};
}

}  // namespace vorn::test
