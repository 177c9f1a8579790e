// Test-only helpers for the run-monitoring tests: box regions built in memory
// with their geometry, uniform flow states, stdout capture, working-directory
// switching and the error-stop hook.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "Global.h"
#include "IndexHelpers.h"
#include "ModError.h"
#include "Monitor.h"

namespace vorn::test {

using NodeFn = std::function<std::array<double, 3>(int i, int j, int k)>;

// Nodes of an axis-aligned box with spacings dx, dy, dz; node (1,1,1) at the origin.
inline NodeFn boxNodes(double dx, double dy, double dz) {
  return [=](int i, int j, int k) { return std::array<double, 3>{(i - 1) * dx, (j - 1) * dy, (k - 1) * dz}; };
}

// Face vector of the quad p, p+e1, p+e1+e2, p+e2: half the cross product of its
// diagonals, oriented towards the lower index of the face's normal direction.
inline void faceVector(const RealArray& xyz, int p, int e1, int e2, double* s) {
  double d1[3], d2[3];
  for (int c = 0; c < 3; ++c) {
    d1[c] = xyz(c + 1, p + e1 + e2) - xyz(c + 1, p);
    d2[c] = xyz(c + 1, p + e2) - xyz(c + 1, p + e1);
  }
  s[0] = 0.5 * (d2[1] * d1[2] - d2[2] * d1[1]);
  s[1] = 0.5 * (d2[2] * d1[0] - d2[0] * d1[2]);
  s[2] = 0.5 * (d2[0] * d1[1] - d2[1] * d1[0]);
}

// Appends an active region of ni x nj x nk cells on level 1 (and coarser
// levels with half the cells, nodes taken from every other fine node), two
// dummy layers, nodes from fn (dummy nodes included), face vectors, and zeroed
// cv, cvOld, dv and tv. Returns its region number.
inline int addBoxRegion(Global& g, int ni, int nj, int nk, const NodeFn& fn, int nLevels = 1) {
  Region reg;
  reg.active = 1;
  reg.proc = g.myProc;
  reg.dumcells = 2;
  reg.curLevel = 1;
  reg.flowModel = 1;
  reg.level.resize(static_cast<std::size_t>(nLevels));
  for (int lev = 1; lev <= nLevels; ++lev) {
    const int f = 1 << (lev - 1);
    Level& l = levelOf(reg, lev);
    l.icells = ni / f;
    l.jcells = nj / f;
    l.kcells = nk / f;
    const Box nb = nodeRangeWithDummies(reg, lev);
    const Strides ns = nodeStrides(reg, lev);
    const int n0 = linearIndex(nb.ibeg, nb.jbeg, nb.kbeg, ns), n1 = linearIndex(nb.iend, nb.jend, nb.kend, ns);
    l.xyz.allocate(1, 3, n0, n1);
    l.si.allocate(1, 3, n0, n1);
    l.sj.allocate(1, 3, n0, n1);
    l.sk.allocate(1, 3, n0, n1);
    for (int k = nb.kbeg; k <= nb.kend; ++k)
      for (int j = nb.jbeg; j <= nb.jend; ++j)
        for (int i = nb.ibeg; i <= nb.iend; ++i) {
          const auto x = fn(f * (i - 1) + 1, f * (j - 1) + 1, f * (k - 1) + 1);
          for (int c = 0; c < 3; ++c) l.xyz(c + 1, linearIndex(i, j, k, ns)) = x[c];
        }
    for (int k = nb.kbeg; k < nb.kend; ++k)
      for (int j = nb.jbeg; j < nb.jend; ++j)
        for (int i = nb.ibeg; i < nb.iend; ++i) {
          const int p = linearIndex(i, j, k, ns);
          faceVector(l.xyz, p, ns.di, ns.dij, l.si.at(p));
          faceVector(l.xyz, p, ns.dij, 1, l.sj.at(p));
          faceVector(l.xyz, p, 1, ns.di, l.sk.at(p));
        }
    const Box cb = cellRangeWithDummies(reg, lev);
    const Strides cs = cellStrides(reg, lev);
    const int c0 = linearIndex(cb.ibeg, cb.jbeg, cb.kbeg, cs), c1 = linearIndex(cb.iend, cb.jend, cb.kend, cs);
    l.cv.allocate(1, 5, c0, c1);
    l.cvOld.allocate(1, 5, c0, c1);
    l.dv.allocate(1, 6, c0, c1);
    l.tv.allocate(1, 2, c0, c1);
  }
  g.regions.push_back(std::move(reg));
  g.nRegions = static_cast<int>(g.regions.size());
  return g.nRegions;
}

// Adds a patch covering the whole block face on every level; returns its number.
inline int addFacePatch(Region& reg, int face, int bcType, int compForce = 0) {
  for (std::size_t lev = 1; lev <= reg.level.size(); ++lev) {
    Level& l = levelOf(reg, static_cast<int>(lev));
    Patch p;
    p.face = face;
    p.bcType = bcType;
    p.compForce = compForce;
    const int n[3] = {l.icells, l.jcells, l.kcells};
    const int d = (face - 1) / 2;  // normal direction 0..2
    const int e1 = (d + 1) % 3, e2 = (d + 2) % 3;
    p.beg1 = 1;
    p.end1 = n[e1];
    p.beg2 = 1;
    p.end2 = n[e2];
    l.patch.push_back(p);
  }
  reg.nPatches = static_cast<int>(levelOf(reg, 1).patch.size());
  return reg.nPatches;
}

// Sets every cell (dummy layers included) of the current level to one state.
inline void setUniformState(Region& reg, double rho, double u, double v, double w, double p, double t = 300.0,
                            double c = 340.0) {
  Level& l = levelOf(reg, reg.curLevel);
  for (long long n = l.cv.lo2(); n <= l.cv.hi2(); ++n) {
    const double cv[5] = {rho, rho * u, rho * v, rho * w, p / 0.4 + 0.5 * rho * (u * u + v * v + w * w)};
    const double dv[6] = {u, v, w, t, p, c};
    for (int k = 0; k < 5; ++k) l.cv(k + 1, n) = cv[k];
    for (int k = 0; k < 6; ++k) l.dv(k + 1, n) = dv[k];
  }
}

// Linear cell index of (i, j, k) on the region's current level.
inline int cellIndex(const Region& reg, int i, int j, int k) {
  return linearIndex(i, j, k, cellStrides(reg, reg.curLevel));
}

// Standard output written while fn runs.
template <class Fn>
std::string captureStdout(Fn&& fn) {
  std::fflush(stdout);
  std::FILE* tmp = std::tmpfile();
  const int saved = dup(1);
  dup2(fileno(tmp), 1);
  auto restore = [&] {
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
  };
  try {
    fn();
  } catch (...) {
    restore();
    std::fclose(tmp);
    throw;
  }
  restore();
  std::string out;
  std::rewind(tmp);
  char buf[4096];
  std::size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, tmp)) > 0) out.append(buf, got);
  std::fclose(tmp);
  return out;
}

// Runs the test body in a directory and returns to the previous one after.
struct InDirectory {
  std::filesystem::path previous;
  explicit InDirectory(const std::filesystem::path& dir) : previous(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~InDirectory() { std::filesystem::current_path(previous); }
};

// Makes errorStop throw while the object lives.
struct ErrorStopThrows {
  ErrorStopThrows() { setErrorStopThrows(true); }
  ~ErrorStopThrows() { setErrorStopThrows(false); }
};

// Closes and forgets every open history file.
inline void closeAllHistoryFiles() {
  HistoryFiles& h = historyFiles();
  if (h.conver) std::fclose(h.conver);
  if (h.thrust) std::fclose(h.thrust);
  for (std::FILE* f : h.probe)
    if (f) std::fclose(f);
  h = HistoryFiles{};
}

}  // namespace vorn::test
