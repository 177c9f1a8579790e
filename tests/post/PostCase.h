// Small cases for the vnpost tests: topology, user input, text grid and text
// solution files in the system's layouts, written into a test directory.
#pragma once

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Format.h"
#include "TestUtil.h"

namespace vorn::test {

// One region of ni x nj x nk unit cells, shifted by x0 along x; its six
// faces are patches of type bcType, face 1 of type face1Type when not 0.
struct PostRegion {
  int ni = 1, nj = 1, nk = 1;
  double x0 = 0.0;
  int bcType = 60;
  int face1Type = 0;
};

// A uniform flow state.
struct PostFlowState {
  double rho = 1.2, u = 100.0, v = 0.0, w = 0.0, p = 1.0e5;
};

inline std::string realText(double v) {
  char s[40];
  std::snprintf(s, sizeof s, " %.17e", v);
  return s;
}

inline void writeTopology(const std::filesystem::path& dir, const std::string& name,
                          const std::vector<PostRegion>& regions, int nLevels = 1) {
  std::string t = "# topology for: " + name + "\n#\n";
  t += fortranFormat("(I4,I2)", {static_cast<int>(regions.size()), nLevels});
  int r = 0;
  for (const PostRegion& reg : regions) {
    t += fortranFormat("(I4)", {++r});
    t += fortranFormat("(I3,3I5)", {6, reg.ni, reg.nj, reg.nk});
    const int end1[6] = {reg.nj, reg.nj, reg.nk, reg.nk, reg.ni, reg.ni};
    const int end2[6] = {reg.nk, reg.nk, reg.ni, reg.ni, reg.nj, reg.nj};
    for (int f = 1; f <= 6; ++f)
      t += fortranFormat("(I3,I2,4I6,6I2)", {f == 1 && reg.face1Type != 0 ? reg.face1Type : reg.bcType, f, 1,
                                             end1[f - 1], 1, end2[f - 1], 0, 0, 0, 0, 0, 0});
  }
  writeFile(dir / (name + ".rtp"), t);
}

// Text grid file: the time, then per region its counts and x, y, z of all
// nodes (i fastest), one record per line.
inline void writeGrid(const std::filesystem::path& dir, const std::string& name,
                      const std::vector<PostRegion>& regions, double time = 0.0) {
  std::string t = realText(time) + "\n";
  int r = 0;
  for (const PostRegion& reg : regions) {
    t += " " + std::to_string(++r) + " " + std::to_string(reg.ni) + " " + std::to_string(reg.nj) + " " +
         std::to_string(reg.nk) + "\n";
    for (int c = 0; c < 3; ++c)
      for (int k = 0; k <= reg.nk; ++k)
        for (int j = 0; j <= reg.nj; ++j)
          for (int i = 0; i <= reg.ni; ++i) t += realText(c == 0 ? reg.x0 + i : (c == 1 ? j : k));
    t += "\n";
  }
  writeFile(dir / (name + ".rgra"), t);
}

// Text solution file of a uniform state in every cell, two dummy layers
// included. headerTime is the first header value (0 for steady runs);
// region1Record, when its region number is not 0, replaces the integer
// record of region 1 (region number, ni, nj, nk, dummy layers). With
// turbulence the header has three values, the integer records the number of
// turbulence equations, and the regions flagged in saRegion (1..4) a record
// of the working variable nuTilde.
struct SolutionOptions {
  double headerTime = 0.0;
  double gamma = 1.4;
  std::array<int, 5> region1Record{};
  bool turbulence = false;
  std::array<bool, 4> saRegion{};
  double nuTilde = 0.0;
};

inline void writeSolution(const std::filesystem::path& dir, const std::string& fileName,
                          const std::vector<PostRegion>& regions, const PostFlowState& s,
                          const SolutionOptions& o = {}) {
  const double e = s.p / ((o.gamma - 1.0) * s.rho) + 0.5 * (s.u * s.u + s.v * s.v + s.w * s.w);
  const double cv[5] = {s.rho, s.rho * s.u, s.rho * s.v, s.rho * s.w, s.rho * e};
  std::string t = realText(o.headerTime) + realText(1.0) + (o.turbulence ? realText(1.0) : "") + "\n";
  int r = 0;
  for (const PostRegion& reg : regions) {
    ++r;
    std::array<int, 5> rec = {r, reg.ni, reg.nj, reg.nk, 2};
    if (r == 1 && o.region1Record[0] != 0) rec = o.region1Record;
    const bool sa = o.turbulence && o.saRegion[static_cast<std::size_t>(r - 1)];
    for (const int v : rec) t += " " + std::to_string(v);
    if (o.turbulence) t += sa ? " 1" : " 0";
    t += "\n";
    const long long nc = static_cast<long long>(reg.ni + 4) * (reg.nj + 4) * (reg.nk + 4);
    for (const double c : cv) {
      const std::string value = realText(c);
      for (long long n = 0; n < nc; ++n) t += value;
    }
    t += "\n";
    if (sa) {
      const std::string value = realText(o.nuTilde);
      for (long long n = 0; n < nc; ++n) t += value;
      t += "\n";
    }
  }
  writeFile(dir / fileName, t);
}

}  // namespace vorn::test
