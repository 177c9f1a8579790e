// Test-only case files: grid blocks (built in code or read from PLOT3D),
// laid out as regions with their patches, written as topology, grid,
// solution, user input and boundary input files; the bundled bump channel
// and a box in uniform flow as cases; and readers of the files the programs
// write (solution files, plot files, records of text and binary files, the
// convergence and error lines of the console).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Format.h"
#include "Routines.h"
#include "TestUtil.h"

namespace vorn::test {

// ---- Grid blocks ----------------------------------------------------------------

// Grid points of one block, (ni+1) x (nj+1) x (nk+1), i fastest.
struct GridBlock {
  int ni = 0, nj = 0, nk = 0;
  std::vector<double> c[3];                  // x, y, z
  long long at(int i, int j, int k) const {  // 0-based point indices
    return i + static_cast<long long>(ni + 1) * (j + static_cast<long long>(nj + 1) * k);
  }
  void resize(int a, int b, int d) {
    ni = a;
    nj = b;
    nk = d;
    for (auto& v : c) v.assign(static_cast<std::size_t>(ni + 1) * (nj + 1) * (nk + 1), 0.0);
  }
};

// A block from a point function f(i, j, k) -> {x, y, z} (0-based indices).
inline GridBlock makeBlock(int ni, int nj, int nk, const std::function<std::array<double, 3>(int, int, int)>& f) {
  GridBlock b;
  b.resize(ni, nj, nk);
  for (int k = 0; k <= nk; ++k)
    for (int j = 0; j <= nj; ++j)
      for (int i = 0; i <= ni; ++i) {
        const auto p = f(i, j, k);
        for (int d = 0; d < 3; ++d) b.c[d][b.at(i, j, k)] = p[d];
      }
  return b;
}

// A Cartesian box of ni x nj x nk cells of size h, shifted by x0 along x.
inline GridBlock boxBlock(int ni, int nj, int nk, double h = 0.1, double x0 = 0.0) {
  return makeBlock(ni, nj, nk,
                   [h, x0](int i, int j, int k) -> std::array<double, 3> { return {x0 + h * i, h * j, h * k}; });
}

// A box of about 1 x 0.7 x 0.6 m of ni x nj x nk cells whose points are
// displaced at random by up to a fifth of a cell.
inline GridBlock distortedBox(int ni, int nj, int nk, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> d(-0.2, 0.2);
  const double h = 1.0 / ni;
  return makeBlock(ni, nj, nk, [&](int i, int j, int k) -> std::array<double, 3> {
    return {h * (i + d(rng)), h * (j + d(rng)), h * (k + d(rng))};
  });
}

// The same points numbered backwards in i and in k (still right-handed):
// point (i, j, k) of the copy is point (ni - i, j, nk - k) of b.
inline GridBlock reversedIK(const GridBlock& b) {
  return makeBlock(b.ni, b.nj, b.nk, [&b](int i, int j, int k) -> std::array<double, 3> {
    const long long n = b.at(b.ni - i, j, b.nk - k);
    return {b.c[0][static_cast<std::size_t>(n)], b.c[1][static_cast<std::size_t>(n)],
            b.c[2][static_cast<std::size_t>(n)]};
  });
}

// Blocks of a formatted PLOT3D file (block count, point counts, then x, y, z
// of each block).
inline std::vector<GridBlock> readPlot3d(const std::filesystem::path& path) {
  std::ifstream f(path);
  int n = 0;
  if (!(f >> n)) throw std::runtime_error("cannot read " + path.string());
  std::vector<GridBlock> blocks(static_cast<std::size_t>(n));
  for (auto& b : blocks) {
    int pi = 0, pj = 0, pk = 0;
    f >> pi >> pj >> pk;
    b.resize(pi - 1, pj - 1, pk - 1);
  }
  for (auto& b : blocks)
    for (auto& v : b.c)
      for (double& x : v) f >> x;
  if (!f) throw std::runtime_error("short PLOT3D file " + path.string());
  return blocks;
}

inline void appendReal(std::string& s, double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, " %.16E", v);
  s += buf;
}

// Writes blocks as a formatted multi-block PLOT3D file. With mixedSeparators
// the numbers are separated in turn by blanks, line ends, commas and tabs,
// and every third one has the exponent letter D, as other programs write them.
inline void writePlot3d(const std::filesystem::path& path, const std::vector<GridBlock>& blocks,
                        bool mixedSeparators = false) {
  static const char* separators[] = {" ", "\n", ", ", "\t", "  \n  ", ","};
  std::string t = std::to_string(blocks.size()) + "\n";
  for (const GridBlock& b : blocks)
    t += std::to_string(b.ni + 1) + " " + std::to_string(b.nj + 1) + " " + std::to_string(b.nk + 1) + "\n";
  std::size_t count = 0;
  for (const GridBlock& b : blocks) {
    for (const auto& v : b.c)
      for (double x : v) {
        if (!mixedSeparators) {
          appendReal(t, x);
          continue;
        }
        char num[40];
        std::snprintf(num, sizeof num, "%.17g", x);
        std::string n = num;
        if (count % 3 == 1) std::replace(n.begin(), n.end(), 'e', 'D');
        t += n + separators[count++ % std::size(separators)];
      }
    t += "\n";
  }
  writeFile(path, t);
}

// Cells i0..i1, j0..j1, k0..k1 (1-based, inclusive) of a block.
inline GridBlock subBlock(const GridBlock& b, int i0, int i1, int j0, int j1, int k0, int k1) {
  GridBlock s;
  s.resize(i1 - i0 + 1, j1 - j0 + 1, k1 - k0 + 1);
  for (int k = 0; k <= s.nk; ++k)
    for (int j = 0; j <= s.nj; ++j)
      for (int i = 0; i <= s.ni; ++i)
        for (int d = 0; d < 3; ++d) s.c[d][s.at(i, j, k)] = b.c[d][b.at(i0 - 1 + i, j0 - 1 + j, k0 - 1 + k)];
  return s;
}

// ---- Regions and their patches ----------------------------------------------------

// One patch line of the topology file.
struct TopologyPatch {
  int type = 0, face = 0, r1 = 0, r2 = 0, r3 = 0, r4 = 0;
  int src = 0, srcFace = 0, s1 = 0, s2 = 0, s3 = 0, s4 = 0;
  double angle = 0.0;  // type 120: the rotation angle [rad], on a line of its own
};

struct CaseGrid {
  std::vector<GridBlock> blocks;                    // region r at blocks[r-1]
  std::vector<std::vector<TopologyPatch>> patches;  // patches of region r
};

// Connection type of a face joined with the opposite face of its own region.
constexpr int PERIODIC_FACES = 110;

// Adds a region of the whole block with one patch per face of the given
// types; a face of type PERIODIC_FACES connects with the opposite face.
inline void addBlock(CaseGrid& cg, const GridBlock& b, const std::array<int, 6>& types) {
  const int r = static_cast<int>(cg.blocks.size()) + 1;
  cg.blocks.push_back(b);
  std::vector<TopologyPatch> ps;
  const int n1[6] = {b.nj, b.nj, b.nk, b.nk, b.ni, b.ni};
  const int n2[6] = {b.nk, b.nk, b.ni, b.ni, b.nj, b.nj};
  for (int f = 1; f <= 6; ++f) {
    const int t = types[static_cast<std::size_t>(f - 1)];
    const int a = n1[f - 1], c = n2[f - 1];
    if (t == PERIODIC_FACES)
      ps.push_back({t, f, -1, -a, 1, c, r, f % 2 == 1 ? f + 1 : f - 1, -1, -a, 1, c});
    else
      ps.push_back({t, f, 1, a, 1, c});
  }
  cg.patches.push_back(ps);
}

inline CaseGrid singleRegion(const GridBlock& b, const std::array<int, 6>& types) {
  CaseGrid cg;
  addBlock(cg, b, types);
  return cg;
}

// Cuts a block into partsI x partsJ regions (equal cell counts; region
// number 1 + pi + partsI * pj), one patch per face: a connection where the
// face borders another region, otherwise the type faceType[face - 1].
inline CaseGrid cutBlock(const GridBlock& b, int partsI, int partsJ, const std::array<int, 6>& faceType) {
  CaseGrid cg;
  const int ci = b.ni / partsI, cj = b.nj / partsJ;
  auto region = [&](int pi, int pj) { return 1 + pi + partsI * pj; };
  for (int pj = 0; pj < partsJ; ++pj)
    for (int pi = 0; pi < partsI; ++pi) {
      GridBlock s = subBlock(b, pi * ci + 1, (pi + 1) * ci, pj * cj + 1, (pj + 1) * cj, 1, b.nk);
      std::vector<TopologyPatch> ps;
      const int ni = s.ni, nj = s.nj, nk = s.nk;
      // In-face pairs: (j, k) on faces 1-2, (k, i) on 3-4, (i, j) on 5-6;
      // a connection marks its first pair on both sides (aligned).
      auto side = [&](int face, bool connected, int other, int otherFace, int n1, int n2) {
        if (connected)
          ps.push_back({30, face, -1, -n1, 1, n2, other, otherFace, -1, -n1, 1, n2});
        else
          ps.push_back({faceType[face - 1], face, 1, n1, 1, n2});
      };
      side(1, pi > 0, pi > 0 ? region(pi - 1, pj) : 0, 2, nj, nk);
      side(2, pi < partsI - 1, pi < partsI - 1 ? region(pi + 1, pj) : 0, 1, nj, nk);
      side(3, pj > 0, pj > 0 ? region(pi, pj - 1) : 0, 4, nk, ni);
      side(4, pj < partsJ - 1, pj < partsJ - 1 ? region(pi, pj + 1) : 0, 3, nk, ni);
      side(5, false, 0, 0, ni, nj);
      side(6, false, 0, 0, ni, nj);
      cg.blocks.push_back(std::move(s));
      cg.patches.push_back(std::move(ps));
    }
  return cg;
}

// ---- Cases for region splitting ---------------------------------------------------------
// Cartesian grids of spacing h whose regions lie in one block of cells with
// the node (bi, bj, bk) at h (bi, bj, bk); farfield at the two ends of the
// flow direction x, slip walls elsewhere.

// Region 1 of 16 x 8 x 8 cells and beyond its i-max face region 2 of 8 x 8 x
// 8 cells, turned a quarter about k: region 2's i runs backwards along region
// 1's j and its j along region 1's i. Region 1's connection pairs its first
// range with region 2's second (aligned 0), which runs backwards.
inline CaseGrid turnedPairCase(double h = 0.1) {
  CaseGrid cg;
  cg.blocks.push_back(boxBlock(16, 8, 8, h));
  cg.blocks.push_back(makeBlock(8, 8, 8, [h](int a, int b, int c) -> std::array<double, 3> {
    return {h * (16 + b), h * (8 - a), h * c};
  }));
  cg.patches.push_back({{80, 1, 1, 8, 1, 8},
                        {30, 2, -1, -8, 1, 8, 2, 3, 1, 8, -8, -1},
                        {60, 3, 1, 8, 1, 16},
                        {60, 4, 1, 8, 1, 16},
                        {60, 5, 1, 16, 1, 8},
                        {60, 6, 1, 16, 1, 8}});
  cg.patches.push_back({{60, 1, 1, 8, 1, 8},
                        {60, 2, 1, 8, 1, 8},
                        {30, 3, -1, -8, 1, 8, 1, 2, 8, 1, -1, -8},
                        {80, 4, 1, 8, 1, 8},
                        {60, 5, 1, 8, 1, 8},
                        {60, 6, 1, 8, 1, 8}});
  return cg;
}

// Region 2 of 8 x 8 x 8 cells stands on the j-max face of region 1 (16 x 8 x
// 8 cells) over its cells i 5..12, turned half a turn about j (its i and k run
// backwards): region 1's j-max face carries a wall, the connection and a wall.
inline CaseGrid sideFaceCase(double h = 0.1) {
  CaseGrid cg;
  cg.blocks.push_back(boxBlock(16, 8, 8, h));
  cg.blocks.push_back(makeBlock(8, 8, 8, [h](int a, int b, int c) -> std::array<double, 3> {
    return {h * (12 - a), h * (8 + b), h * (8 - c)};
  }));
  cg.patches.push_back({{80, 1, 1, 8, 1, 8},
                        {80, 2, 1, 8, 1, 8},
                        {60, 3, 1, 8, 1, 16},
                        {60, 4, 1, 8, 1, 4},
                        {30, 4, -1, -8, 5, 12, 2, 3, -8, -1, 8, 1},
                        {60, 4, 1, 8, 13, 16},
                        {60, 5, 1, 16, 1, 8},
                        {60, 6, 1, 16, 1, 8}});
  cg.patches.push_back({{60, 1, 1, 8, 1, 8},
                        {60, 2, 1, 8, 1, 8},
                        {30, 3, -1, -8, 1, 8, 1, 4, -8, -1, 12, 5},
                        {60, 4, 1, 8, 1, 8},
                        {60, 5, 1, 8, 1, 8},
                        {60, 6, 1, 8, 1, 8}});
  return cg;
}

// One region of 8 x 8 x 16 cells, periodic in k (faces 5 and 6) and in j
// (faces 3 and 4).
inline CaseGrid periodicCase(double h = 0.1) {
  return singleRegion(boxBlock(8, 8, 16, h), {80, 80, PERIODIC_FACES, PERIODIC_FACES, PERIODIC_FACES, PERIODIC_FACES});
}

// An annular duct about the x axis, x from 0 to 3, between the hub of radius
// 1, which carries an axisymmetric bump of height 0.1 between x = 1 and 2,
// and the casing of radius 2: the sector from theta0 to theta0 + dtheta
// (theta turning from y towards z) in ni x nj x nk cells, i along x, j
// outward, k along theta.
inline GridBlock annularSector(int ni, int nj, int nk, double theta0, double dtheta) {
  return makeBlock(ni, nj, nk, [=](int i, int j, int k) -> std::array<double, 3> {
    const double x = 3.0 * i / ni;
    const double s = x > 1.0 && x < 2.0 ? std::sin(3.141592653589793 * (x - 1.0)) : 0.0;
    const double hub = 1.0 + 0.1 * s * s;
    const double r = hub + (2.0 - hub) * j / nj;
    const double theta = theta0 + dtheta * k / nk;
    return {x, r * std::cos(theta), r * std::sin(theta)};
  });
}

// The sector as a case: farfield at both ends, slip walls on hub and casing,
// and its two theta faces rotational periodic with each other: the patch on
// the theta0 face (5) turns its partner's cells by +dtheta, the one on the
// other face (6) by -dtheta; `angle5` and `angle6` put other angles there.
inline CaseGrid annularSectorCase(int ni, int nj, int nk, double theta0, double dtheta, double angle5, double angle6) {
  CaseGrid cg;
  cg.blocks.push_back(annularSector(ni, nj, nk, theta0, dtheta));
  cg.patches.push_back({{80, 1, 1, nj, 1, nk},
                        {80, 2, 1, nj, 1, nk},
                        {60, 3, 1, nk, 1, ni},
                        {60, 4, 1, nk, 1, ni},
                        {120, 5, -1, -ni, 1, nj, 1, 6, -1, -ni, 1, nj, angle5},
                        {120, 6, -1, -ni, 1, nj, 1, 5, -1, -ni, 1, nj, angle6}});
  return cg;
}

inline CaseGrid annularSectorCase(int ni, int nj, int nk, double theta0, double dtheta) {
  return annularSectorCase(ni, nj, nk, theta0, dtheta, dtheta, -dtheta);
}

// A finite wing on a C-H grid in parabolic coordinates, x + i y = (xi + i
// eta)^2: i runs around the C from the lower outflow plane past the leading
// edge to the upper one (xi from -2 to 2), j outward (eta to 2, the cells
// growing by 1.3), k along the span z from the root at 0 to 2. Over the
// chord, |xi| < 1 (cells i ni/4 + 1 .. 3 ni/4), the j-min face is the wing
// up to the tip (cells k 1..kTip; tip at z = 2 kTip / nk); its thickness
// falls elliptically along the span to nothing at the tip. Behind the wing
// the wake cut joins node i of the j-min face to node ni - i (0-based);
// beyond the tip the section is a sheet whose halves meet the same way over
// the whole face. Node (i, j, k) is node (ni - i, j, k) with y turned.
inline GridBlock wingSheetGrid(int ni, int nj, int nk, int kTip) {
  return makeBlock(ni, nj, nk, [=](int i, int j, int k) -> std::array<double, 3> {
    const double xi = 2.0 * (2 * i - ni) / ni;
    const double z = 2.0 * k / nk, tip = 2.0 * kTip / nk;
    const double span = z < tip ? std::sqrt(1.0 - (z / tip) * (z / tip)) : 0.0;
    const double body = std::abs(xi) < 1.0 ? 0.1 * span * (1.0 - xi * xi) * (1.0 - xi * xi) : 0.0;
    const double s = (std::pow(1.3, j) - 1.0) / (std::pow(1.3, nj) - 1.0);
    const double eta = body + (2.0 - body) * s;
    return {xi * xi - eta * eta, 2.0 * xi * eta, z};
  });
}

// The wing as a case: far field at the outflow planes (faces 1, 2), the far
// C (4) and beyond the tip (6), a symmetry plane at the root (5), the wing a
// slip wall, the wake cut as two patches each the other's partner, and the
// sheet beyond the tip as one patch that is its own partner (i joined to
// ni + 1 - i) or, with sheetHalves, as two halves each the other's partner.
inline CaseGrid wingSheetCase(int ni, int nj, int nk, int kTip, bool sheetHalves) {
  CaseGrid cg;
  cg.blocks.push_back(wingSheetGrid(ni, nj, nk, kTip));
  const int w = ni / 4, h = ni / 2, k1 = kTip + 1;
  std::vector<TopologyPatch> ps = {{80, 1, 1, nj, 1, nk},
                                   {80, 2, 1, nj, 1, nk},
                                   {30, 3, -1, -kTip, 1, w, 1, 3, -1, -kTip, ni, ni - w + 1},
                                   {60, 3, 1, kTip, w + 1, ni - w},
                                   {30, 3, -1, -kTip, ni - w + 1, ni, 1, 3, -1, -kTip, w, 1}};
  if (sheetHalves) {
    ps.push_back({30, 3, -k1, -nk, 1, h, 1, 3, -k1, -nk, ni, h + 1});
    ps.push_back({30, 3, -k1, -nk, h + 1, ni, 1, 3, -k1, -nk, h, 1});
  } else {
    ps.push_back({30, 3, -k1, -nk, 1, ni, 1, 3, -k1, -nk, ni, 1});
  }
  ps.push_back({80, 4, 1, nk, 1, ni});
  ps.push_back({100, 5, 1, ni, 1, nj});
  ps.push_back({80, 6, 1, ni, 1, nj});
  cg.patches.push_back(ps);
  return cg;
}

// ---- Topology, grid and solution files ------------------------------------------------

inline std::string topologyText(const CaseGrid& cg, int levels) {
  std::string t = "# topology written by a test\n#\n";
  char buf[200];
  std::snprintf(buf, sizeof buf, "%4zu%2d\n", cg.blocks.size(), levels);
  t += buf;
  for (std::size_t r = 0; r < cg.blocks.size(); ++r) {
    const GridBlock& b = cg.blocks[r];
    std::snprintf(buf, sizeof buf, "%4zu\n%3zu%5d%5d%5d\n", r + 1, cg.patches[r].size(), b.ni, b.nj, b.nk);
    t += buf;
    for (const TopologyPatch& p : cg.patches[r]) {
      std::snprintf(buf, sizeof buf, "%3d %2d %5d %5d %5d %5d %4d %2d %5d %5d %5d %5d\n", p.type, p.face, p.r1, p.r2,
                    p.r3, p.r4, p.src, p.srcFace, p.s1, p.s2, p.s3, p.s4);
      t += buf;
      if (p.type == 120) {
        std::snprintf(buf, sizeof buf, "%.17g\n", p.angle);
        t += buf;
      }
    }
  }
  return t;
}

// Text grid file: the time, then per region its number, cell counts and the
// x, y, z of all points, one record per line.
inline std::string gridText(const CaseGrid& cg, double time = 0.0) {
  std::string t;
  appendReal(t, time);
  t += "\n";
  for (std::size_t r = 0; r < cg.blocks.size(); ++r) {
    const GridBlock& b = cg.blocks[r];
    t += " " + std::to_string(r + 1) + " " + std::to_string(b.ni) + " " + std::to_string(b.nj) + " " +
         std::to_string(b.nk) + "\n";
    for (const auto& v : b.c)
      for (double x : v) appendReal(t, x);
    t += "\n";
  }
  return t;
}

// One record of a binary file: its bytes framed by their 4-byte length.
inline std::string binaryRecord(const void* data, std::int32_t bytes) {
  std::string r(reinterpret_cast<const char*>(&bytes), 4);
  r.append(static_cast<const char*>(data), static_cast<std::size_t>(bytes));
  return r + std::string(reinterpret_cast<const char*>(&bytes), 4);
}

// Binary grid file: the records of the text file, numbers in their binary form.
inline std::string gridBinary(const CaseGrid& cg, double time = 0.0) {
  std::string t = binaryRecord(&time, 8);
  for (std::size_t r = 0; r < cg.blocks.size(); ++r) {
    const GridBlock& b = cg.blocks[r];
    const std::int32_t counts[4] = {static_cast<std::int32_t>(r + 1), b.ni, b.nj, b.nk};
    t += binaryRecord(counts, 16);
    std::vector<double> xyz;
    for (const auto& v : b.c) xyz.insert(xyz.end(), v.begin(), v.end());
    t += binaryRecord(xyz.data(), static_cast<std::int32_t>(8 * xyz.size()));
  }
  return t;
}

// A uniform flow state.
struct FlowState {
  double rho = 1.2, u = 100.0, v = 0.0, w = 0.0, p = 1.0e5, gamma = 1.4;
  std::array<double, 5> cv() const {
    return {rho, rho * u, rho * v, rho * w, p / (gamma - 1.0) + 0.5 * rho * (u * u + v * v + w * w)};
  }
};

// The conservative variables of cell (i, j, k) of region r (dummy cells too).
using CellState = std::function<std::array<double, 5>(int r, int i, int j, int k)>;

inline CellState uniformState(const FlowState& s) {
  const auto cv = s.cv();
  return [cv](int, int, int, int) { return cv; };
}

// The records of a text solution file besides the flow state: the first
// header value (iteration or time), the grid level and dummy layers of the
// cell counts; with turbulence a third header value, the number of
// turbulence equations in each region record, and a record of the working
// variable nuTilde in the regions flagged in saRegion. region1Record, when
// its first value is not 0, replaces the integer record of region 1.
struct SolutionLayout {
  double header = 0.0;
  int level = 1;
  int dumcells = 2;
  bool turbulence = false;
  std::vector<bool> saRegion{};
  double nuTilde = 0.0;
  std::array<int, 5> region1Record{};
};

inline std::string solutionText(const CaseGrid& cg, const CellState& state, const SolutionLayout& o = {}) {
  std::string t;
  appendReal(t, o.header);
  appendReal(t, 1.0);
  if (o.turbulence) appendReal(t, 1.0);
  t += "\n";
  const int nd = o.dumcells;
  for (std::size_t r = 0; r < cg.blocks.size(); ++r) {
    const int ni = cg.blocks[r].ni >> (o.level - 1), nj = cg.blocks[r].nj >> (o.level - 1),
              nk = cg.blocks[r].nk >> (o.level - 1);
    std::array<int, 5> rec = {static_cast<int>(r) + 1, ni, nj, nk, nd};
    if (r == 0 && o.region1Record[0] != 0) rec = o.region1Record;
    const bool sa = o.turbulence && r < o.saRegion.size() && o.saRegion[r];
    for (const int v : rec) t += " " + std::to_string(v);
    if (o.turbulence) t += sa ? " 1" : " 0";
    t += "\n";
    std::vector<std::array<double, 5>> cells;
    for (int k = 1 - nd; k <= nk + nd; ++k)
      for (int j = 1 - nd; j <= nj + nd; ++j)
        for (int i = 1 - nd; i <= ni + nd; ++i) cells.push_back(state(static_cast<int>(r) + 1, i, j, k));
    for (std::size_t m = 0; m < 5; ++m)
      for (const auto& q : cells) appendReal(t, q[m]);
    t += "\n";
    if (sa) {
      for (std::size_t n = 0; n < cells.size(); ++n) appendReal(t, o.nuTilde);
      t += "\n";
    }
  }
  return t;
}

// Writes <name>.rtp and the text grid <name>.rgra of a case into dir.
inline void writeTopologyAndGrid(const std::filesystem::path& dir, const std::string& name, const CaseGrid& cg,
                                 int levels) {
  writeFile(dir / (name + ".rtp"), topologyText(cg, levels));
  writeFile(dir / (name + ".rgra"), gridText(cg));
}

// Writes <name>.rtp, <name>.rgra and the initial solution of a case into dir
// (<name>.rsoa_000000 on grid level startLevel, or, for an unsteady case,
// <name>.rsoa_0.00000E+00).
inline void writeCaseGrid(const std::filesystem::path& dir, const std::string& name, const CaseGrid& cg, int levels,
                          const FlowState& initial, int startLevel = 1, bool unsteady = false) {
  writeTopologyAndGrid(dir, name, cg, levels);
  SolutionLayout layout;
  layout.level = startLevel;
  writeFile(dir / (name + (unsteady ? ".rsoa_0.00000E+00" : ".rsoa_000000")),
            solutionText(cg, uniformState(initial), layout));
}

// ---- User and boundary input ---------------------------------------------------------

// One section of a user or boundary input file: its header line and its key
// lines (key, value).
struct InputSection {
  std::string header;
  std::vector<std::pair<std::string, std::string>> keys;
};

// The key lines "KEY value" of a text, one per line.
inline std::vector<std::pair<std::string, std::string>> keyLines(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> keys;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const std::size_t blank = line.find(' ');
    const std::size_t value = line.find_first_not_of(' ', blank);
    keys.emplace_back(line.substr(0, blank), value == std::string::npos ? "" : line.substr(value));
  }
  return keys;
}

inline std::string keyLine(const std::string& key, const std::string& value) {
  std::string line = key;
  line.resize(std::max<std::size_t>(key.size() + 1, 11), ' ');
  return line + value;
}

// A title paragraph, then each section closed by "#".
inline std::string inputText(const std::string& title, const std::vector<InputSection>& sections) {
  std::string t = title + "\n\n";
  for (const InputSection& s : sections) {
    t += s.header + "\n";
    for (const auto& [key, value] : s.keys) t += keyLine(key, value) + "\n";
    t += "#\n";
  }
  return t;
}

// Sets the value of the first line of an input text that begins with the key
// (followed by a blank).
inline void setInputKey(std::string& text, const std::string& key, const std::string& value) {
  std::size_t pos = text.rfind(key + " ", 0) == 0 ? 0 : text.find("\n" + key + " ");
  if (pos == std::string::npos) throw std::runtime_error("no key " + key);
  if (pos != 0) ++pos;
  const std::size_t end = text.find('\n', pos);
  text.replace(pos, end - pos, keyLine(key, value));
}

// Adds a key line right after a section header of an input text.
inline void addInputKey(std::string& text, const std::string& header, const std::string& key,
                        const std::string& value) {
  const std::size_t pos = text.find("\n" + header + "\n");
  if (pos == std::string::npos) throw std::runtime_error("no section " + header);
  text.insert(pos + header.size() + 2, keyLine(key, value) + "\n");
}

// Applies edits to the input file of a case: each pair is a key and its new
// value.
inline void editInput(const std::filesystem::path& file,
                      std::initializer_list<std::pair<const char*, std::string>> keys) {
  std::string text = readFile(file);
  for (const auto& [key, value] : keys) setInputKey(text, key, value);
  writeFile(file, text);
}

inline void editInput(const std::filesystem::path& file,
                      const std::vector<std::pair<std::string, std::string>>& keys) {
  std::string text = readFile(file);
  for (const auto& [key, value] : keys) setInputKey(text, key, value);
  writeFile(file, text);
}

inline std::string number(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// ---- Sections of the input files ---------------------------------------------------------

// Reference values of a case of air (cp 1004.5) at the free stream f.
inline InputSection referenceSection(const FlowState& f) {
  return {"# REFERENCE",
          {{"ABSVEL", number(f.u)},
           {"PRESS", number(f.p)},
           {"DENS", number(f.rho)},
           {"CP", number(1004.5)},
           {"GAMMA", number(f.gamma)},
           {"LENGTH", number(1.0)}}};
}

inline const InputSection kEulerSection{"# FLOWMODEL", {{"MODEL", "0"}, {"MOVEGRID", "0"}}};
inline const InputSection kTextFormatsSection{"# FORMATS", {{"GRID", "0"}, {"SOLUTION", "0"}, {"CONVER", "0"}}};

// Farfield patches at a free stream along x.
inline InputSection farfieldSection(double mach, double press, double temp) {
  return {"# BC_FARF",
          {{"MACH", number(mach)},
           {"ATTACK", number(0.0)},
           {"SLIP", number(0.0)},
           {"PRESS", number(press)},
           {"TEMP", number(temp)},
           {"EXTERNAL", "0"}}};
}

// Slip walls that extrapolate nothing, in the force sums or not; the
// patches "first last" of the block, or all.
inline InputSection slipWallSection(bool forces = false, const std::string& patches = "") {
  InputSection s{"# BC_SLIPW",
                 {{"EXTRAPOL", "0"}, {"MAXCHANGE", number(1.0)}, {"COMPFORCE", forces ? "1" : "0"}, {"EXTERNAL", "0"}}};
  if (!patches.empty()) s.keys.insert(s.keys.begin(), {"PATCH", patches});
  return s;
}

// ---- Inviscid Mach 0.5 flow of air -------------------------------------------------

constexpr double AIR_GAMMA = 1.4;
constexpr double AIR_CP = 1004.5;
constexpr double AIR_R = (AIR_GAMMA - 1.0) * AIR_CP / AIR_GAMMA;
constexpr double FREE_PRESS = 1.0e5;
constexpr double FREE_TEMP = 288.15;
constexpr double FREE_MACH = 0.5;

inline FlowState freeStream() {
  const double rho = FREE_PRESS / (AIR_R * FREE_TEMP);
  const double u = FREE_MACH * std::sqrt(AIR_GAMMA * AIR_R * FREE_TEMP);
  return {rho, u, 0.0, 0.0, FREE_PRESS, AIR_GAMMA};
}

// The free stream of the bump channel and the box cases, as their input
// files give it.
inline const FlowState kBumpFreeStream{1.2092037332956065, 170.13132427627778, 0.0, 0.0, 100000.0, 1.4};

// Settings of the user input that the tests vary.
struct RunSettings {
  int discr = 0;  // 0 central, 1 upwind
  int order = 2;
  double cfl = 2.5;
  double smoocf = 0.6;
  int cycle = 1;  // 0 single grid, 1 V, 2 W
  int start = 1;
  int refine = 0;  // 0: no REFINE line
  double mgSmoocf = -1.0;
  int maxIter = 100;
  double resTol = 1e-12;
  int prnIter = 10;
  int wriIter = 100000;
  // Unsteady runs (flowType 1).
  int flowType = 0;
  int solverType = 2;
  double timeStep = 1e-5, maxTime = 1e-4, wriTime = 1.0, prnTime = 0.0;
  int maxSubIter = 50;
  double tolSubIter = 0.01;
};

// User input of the free stream freeStream() with the settings.
inline std::string userInputText(const RunSettings& s) {
  std::vector<std::pair<std::string, std::string>> timestep = {
      {"FLOWTYPE", number(s.flowType)}, {"MAXITER", number(s.maxIter)}, {"RESTOL", number(s.resTol)},
      {"WRIITER", number(s.wriIter)},   {"PRNITER", number(s.prnIter)}, {"STARTITER", number(0)}};
  if (s.flowType == 1)
    timestep.insert(timestep.end(), {{"SOLVERTYPE", number(s.solverType)},
                                     {"TIMESTEP", number(s.timeStep)},
                                     {"MAXTIME", number(s.maxTime)},
                                     {"WRITIME", number(s.wriTime)},
                                     {"PRNTIME", number(s.prnTime)},
                                     {"STARTTIME", number(0.0)},
                                     {"MAXSUBITER", number(s.maxSubIter)},
                                     {"TOLSUBITER", number(s.tolSubIter)}});
  std::vector<std::pair<std::string, std::string>> multigrid = {{"START", number(s.start)},
                                                                {"CYCLE", number(s.cycle)}};
  if (s.refine > 0) multigrid.emplace_back("REFINE", number(s.refine));
  multigrid.emplace_back("SMOOCF", number(s.mgSmoocf));
  return inputText("User input written by a test.",
                   {referenceSection(freeStream()),
                    kEulerSection,
                    {"# NUMERICS",
                     {{"CFL", number(s.cfl)},
                      {"SMOOCF", number(s.smoocf)},
                      {"DISCR", number(s.discr)},
                      {"ORDER", number(s.order)},
                      {"K2", number(0.5)},
                      {"LIMFAC", number(5.0)},
                      {"ENTROPY", number(0.05)}}},
                    {"# TIMESTEP", timestep},
                    {"# MULTIGRID", multigrid},
                    kTextFormatsSection});
}

// Farfield patches carry the free stream freeStream(); slip walls
// extrapolate nothing.
inline std::string boundaryInputText() {
  return inputText("Boundary input written by a test.",
                   {farfieldSection(FREE_MACH, FREE_PRESS, FREE_TEMP), slipWallSection()});
}

// ---- The box in uniform flow ---------------------------------------------------------

// User input of the box case: uniform flow at Mach 0.5, steady, single grid,
// 100 iterations; numerics holds the key lines of the "# NUMERICS" section.
inline std::string boxInput(const std::string& numerics) {
  return inputText("Box in uniform flow.",
                   {referenceSection(kBumpFreeStream),
                    kEulerSection,
                    {"# NUMERICS", keyLines(numerics)},
                    {"# TIMESTEP",
                     {{"FLOWTYPE", "0"},
                      {"MAXITER", "100"},
                      {"RESTOL", "1.0e-30"},
                      {"WRIITER", "100000"},
                      {"PRNITER", "10"},
                      {"STARTITER", "0"},
                      {"TIMESTEP", "1.0e-5"},
                      {"MAXTIME", "1.0e-4"},
                      {"WRITIME", "5.0e-5"},
                      {"PRNTIME", "1.0e-5"},
                      {"SOLVERTYPE", "0"}}},
                    {"# MULTIGRID", {{"START", "1"}, {"CYCLE", "0"}}},
                    kTextFormatsSection});
}

// Farfield all round, at Mach `mach`.
inline std::string boxBoundaryInput(double mach = 0.5) {
  return inputText("Farfield all round.", {farfieldSection(mach, 1.0e5, 288.15)});
}

inline const char* kCentralNumerics = "CFL        3.0\nSMOOCF     -1.0\nDISCR      0\n";

// Layout of a box case: its grid, the number of regions along i, the grid
// levels and the level of the initial solution, steady or unsteady, the
// initial state and the farfield Mach number.
struct BoxOptions {
  GridBlock grid = distortedBox(12, 8, 8, 4711u);
  int parts = 1;
  int levels = 1;
  int startLevel = 1;
  bool unsteady = false;
  FlowState initial = kBumpFreeStream;
  double mach = 0.5;
};

// The box case "box" in dir: farfield all round, one state everywhere.
inline void writeBoxCase(const std::filesystem::path& dir, const std::string& numerics, const BoxOptions& o) {
  const CaseGrid cg = cutBlock(o.grid, o.parts, 1, {80, 80, 80, 80, 80, 80});
  writeCaseGrid(dir, "box", cg, o.levels, o.initial, o.startLevel, o.unsteady);
  writeFile(dir / "box.rin", boxInput(numerics));
  writeFile(dir / "box.rbc", boxBoundaryInput(o.mach));
  if (o.unsteady) editInput(dir / "box.rin", {{"FLOWTYPE", "1"}});
  if (o.startLevel > 1) editInput(dir / "box.rin", {{"START", std::to_string(o.startLevel)}});
}

// The distorted 12 x 8 x 8 box in uniform flow at Mach 0.5, cut into `parts`
// regions along i.
inline void writeBoxCase(const std::filesystem::path& dir, int parts, const std::string& numerics,
                         bool unsteady = false) {
  BoxOptions o;
  o.parts = parts;
  o.unsteady = unsteady;
  writeBoxCase(dir, numerics, o);
}

// The box of two regions in uniform flow with every kind of text input a
// program reads: text grid and solution, a farfield patch from a
// distribution file, a probe, three iterations with a solution saved (and
// `edits` of the user input), a control file of every kind of entry and the
// PLOT3D grid of the box ("box.x").
inline void writeBoxEveryInputCase(const std::filesystem::path& dir,
                                   const std::vector<std::pair<std::string, std::string>>& edits = {}) {
  BoxOptions o;
  o.parts = 2;
  o.grid = distortedBox(8, 4, 4, 4711u);
  writeBoxCase(dir, kCentralNumerics, o);
  editInput(dir / "box.rin", {{"MAXITER", "3"}, {"WRIITER", "2"}, {"PRNITER", "1"}});
  editInput(dir / "box.rin", edits);
  std::string rin = readFile(dir / "box.rin");
  rin += "# PROBE\nNUMBER 1\n1 2 2 2\n#\nWRIITER 1\n#\n";
  writeFile(dir / "box.rin", rin);
  // Region 1, patch 1 (face 1, 4 x 4 faces) from far.dat; the rest as before.
  std::string far = "4 4\n";
  for (double v : {0.5, 0.0, 0.0, 1.0e5, 288.15})
    for (int n = 0; n < 16; ++n) far += number(v) + "\n";
  writeFile(dir / "far.dat", far);
  const std::string rest = "MACH 0.5\nATTACK 0\nSLIP 0\nPRESS 1e5\nTEMP 288.15\nEXTERNAL 0\n#\n";
  writeFile(dir / "box.rbc", "Farfield all round.\n\n# BC_FARF\nREGION 1 1\nPATCH 1 1\nDISTRIB 1\nFILE\nfar.dat\n" + rest +
                                 "# BC_FARF\nREGION 1 1\nPATCH 2 6\n" + rest + "# BC_FARF\nREGION 2 2\n" + rest);
  writeFile(dir / "plots.ctl",
            "# VOLUME\nREGION 1 2\n#\n# SURFACE\nREGION 1 2\nPATCH 1 6\nCFRICT 1\nYPLUS 1\n#\n"
            "# LINE\nREGION 1 2\nDIRECT 1\nINDEX1 2\nINDEX2 2\nCPCOEF 1\n#\n"
            "# COORDLINE\nREGION 1 2\nCOORD 1\nCOORDVAL 0.35\nDIRECT 2\nSURFACE 3\nINDEX 2\nCPCOEF 1\n#\n");
  writePlot3d(dir / "box.x", cutBlock(o.grid, 2, 1, {80, 80, 80, 80, 80, 80}).blocks);
}

// The box case as a turbulent case prepared by vnprep: Navier-Stokes with a
// fixed viscosity and the Spalart-Allmaras model, "TURBSA1" turbsa1 on the
// farfield (5, the ratio nu~ / nu of vnprep's initial solution, by default),
// the initial solution of "# INITFLOW" (the state o.initial) and a
// wall-coordinates file without wall points.
inline void writeTurbulentBoxCase(const std::filesystem::path& dir, const std::string& numerics, const BoxOptions& o,
                                  double turbsa1 = 5.0) {
  writeBoxCase(dir, numerics, o);
  std::filesystem::remove(dir / (o.unsteady ? "box.rsoa_0.00000E+00" : "box.rsoa_000000"));
  std::string rin = readFile(dir / "box.rin");
  setInputKey(rin, "MODEL", "1");  // the flow model
  addInputKey(rin, "# REFERENCE", "VISCLAM", "1.8e-5");
  const FlowState& f = o.initial;
  rin += inputText("", {{"# VISCMODEL", {{"MODEL", "1"}}},
                        {"# TURBULENCE", {{"TURBMODEL", "2"}}},
                        {"# INITFLOW",
                         {{"VELX", number(f.u)},
                          {"VELY", number(f.v)},
                          {"VELZ", number(f.w)},
                          {"PRESS", number(f.p)},
                          {"DENS", number(f.rho)}}}});
  writeFile(dir / "box.rin", rin);
  InputSection farfield = farfieldSection(o.mach, 1.0e5, 288.15);
  farfield.keys.emplace_back("TURBSA1", number(turbsa1));
  writeFile(dir / "box.rbc", inputText("Farfield all round.", {farfield}));
  const RunResult prep = run(program("vnprep") + " box 1", dir);
  if (prep.status != 0 || !std::filesystem::exists(dir / "box.rwall"))
    throw std::runtime_error("cannot prepare the turbulent box case:\n" + prep.out);
}

// ---- The bump channel ------------------------------------------------------------------

inline std::filesystem::path bumpDir() { return std::filesystem::path(VORN_SOURCE_DIR) / "examples" / "bump"; }

// User input of the bump channel as the tests run it, whatever the bundled
// example sets: Mach 0.5, central scheme on the single grid at CFL 6, at
// most 3000 iterations down to a density residual ratio of 1e-5, forces on
// the walls, and the free stream as the initial solution.
inline std::string bumpInput() {
  const FlowState f = kBumpFreeStream;
  return inputText("Bump channel: inviscid subsonic flow at Mach 0.5 through a channel whose lower\n"
                   "wall carries a three-dimensional bump.",
                   {referenceSection(f),
                    kEulerSection,
                    {"# NUMERICS",
                     {{"CFL", "6.0"}, {"SMOOCF", "0.6"}, {"DISCR", "0"}, {"K2", "0.5"}, {"K4INV", "64.0"}}},
                    {"# TIMESTEP",
                     {{"FLOWTYPE", "0"},
                      {"MAXITER", "3000"},
                      {"RESTOL", "1.0e-5"},
                      {"WRIITER", "1000"},
                      {"PRNITER", "50"},
                      {"STARTITER", "0"}}},
                    {"# MULTIGRID", {{"START", "1"}, {"CYCLE", "0"}}},
                    {"# FORCES", {{"TYPE", "1"}}},
                    kTextFormatsSection,
                    {"# INITFLOW",
                     {{"VELX", number(f.u)},
                      {"VELY", number(f.v)},
                      {"VELZ", number(f.w)},
                      {"PRESS", number(f.p)},
                      {"DENS", number(f.rho)}}}});
}

// Boundary input of the bump channel: the free stream at both channel ends;
// the bump wall (patch 3) in the force sums, the upper and side walls
// (patches 4 to 6) plain slip walls.
inline std::string bumpBoundaryInput() {
  return inputText("Bump channel: free stream at the channel ends, slip walls.",
                   {farfieldSection(0.5, 1.0e5, 288.15), slipWallSection(true, "3 3"), slipWallSection(false, "4 6")});
}

// The bump channel in dir as case "bump" on `levels` grid levels (three
// unless given), prepared as a
// user would: the grid block (cut into partsI x partsJ regions, i
// along the channel, j across it, written as a PLOT3D file of that many
// blocks, with the topology of the cut) converted by plt3dvorn3d, the input
// of bumpInput() and bumpBoundaryInput(), and the initial solution of level
// startLevel from vnprep.
inline void writeBumpCase(const std::filesystem::path& dir, const GridBlock& block, int partsI = 1, int partsJ = 1,
                          int startLevel = 1, int levels = 3) {
  const CaseGrid cg = cutBlock(block, partsI, partsJ, {80, 80, 60, 60, 60, 60});
  writePlot3d(dir / "bump.x", cg.blocks);
  writeFile(dir / "bump.rtp", topologyText(cg, levels));
  writeFile(dir / "bump.rin", bumpInput());
  writeFile(dir / "bump.rbc", bumpBoundaryInput());
  const RunResult grid = run(program("plt3dvorn3d"), dir, "bump.x\nbump.rgra\n");
  const RunResult prep = run(program("vnprep") + " bump " + std::to_string(startLevel), dir);
  if (grid.status != 0 || prep.status != 0 || !std::filesystem::exists(dir / "bump.rsoa_000000"))
    throw std::runtime_error("cannot prepare the bump case:\n" + grid.out + prep.out);
}

// The same on the example's grid of 32 x 16 x 8 cells.
inline void writeBumpCase(const std::filesystem::path& dir, int partsI = 1, int partsJ = 1, int startLevel = 1) {
  writeBumpCase(dir, readPlot3d(bumpDir() / "bump.x").at(0), partsI, partsJ, startLevel);
}

// The bump channel grid of ni x nj x nk cells, written by the example's grid
// generator (python3) in dir.
inline GridBlock bumpGrid(const std::filesystem::path& dir, int ni, int nj, int nk) {
  const std::filesystem::path file = dir / "bump_grid.x";
  const RunResult r = run("python3 '" + (bumpDir() / "make_grid.py").string() + "' --out '" + file.string() +
                              "' --cells " + std::to_string(ni) + " " + std::to_string(nj) + " " + std::to_string(nk),
                          dir);
  if (r.status != 0) throw std::runtime_error("cannot write the bump grid:\n" + r.out);
  return readPlot3d(file).at(0);
}

// The bump channel as a turbulent case "bump" in dir, prepared by vnprep:
// Navier-Stokes with a fixed viscosity and the Spalart-Allmaras model, the
// bump (patch 3) a no-slip wall, "TURBSA1" turbsa1 at both channel ends;
// cells ni x nj x nk, 3 iterations at most.
inline void writeTurbulentBumpCase(const std::filesystem::path& dir, int ni = 16, int nj = 8, int nk = 4,
                                   double turbsa1 = 3.0) {
  const CaseGrid cg = singleRegion(boxBlock(ni, nj, nk, 0.1), {80, 80, 70, 60, 60, 60});
  writePlot3d(dir / "bump.x", cg.blocks);
  writeFile(dir / "bump.rtp", topologyText(cg, 2));
  std::string rin = bumpInput();
  setInputKey(rin, "MODEL", "1");  // the flow model
  addInputKey(rin, "# REFERENCE", "VISCLAM", "1.8e-5");
  rin += inputText("", {{"# VISCMODEL", {{"MODEL", "1"}}},
                        {"# TURBULENCE", {{"TURBMODEL", "2"}}}});
  setInputKey(rin, "MAXITER", "3");
  writeFile(dir / "bump.rin", rin);
  InputSection farfield = farfieldSection(0.5, 1.0e5, 288.15);
  farfield.keys.emplace_back("TURBSA1", number(turbsa1));
  writeFile(dir / "bump.rbc",
            inputText("Turbulent bump channel.",
                      {farfield,
                       {"# BC_NOSLIP", {{"PATCH", "3 3"}, {"ADIABAT", "1"}, {"COMPFORCE", "1"}, {"EXTERNAL", "0"}}},
                       slipWallSection(false, "4 6")}));
  const RunResult grid = run(program("plt3dvorn3d"), dir, "bump.x\nbump.rgra\n");
  const RunResult prep = run(program("vnprep") + " bump 1", dir);
  if (grid.status != 0 || prep.status != 0 || !std::filesystem::exists(dir / "bump.rwall"))
    throw std::runtime_error("cannot prepare the turbulent bump case:\n" + grid.out + prep.out);
}

// Makes the steady bump case prepared in dir (by writeBumpCase or
// writeTurbulentBumpCase) an explicit unsteady one from time 0: global time
// steps of the CFL number `cfl` without residual smoothing, a solution every
// 2e-5 s, a convergence line after every step, up to 1e-4 s.
inline void makeExplicitUnsteady(const std::filesystem::path& dir, const std::string& cfl) {
  std::string rin = readFile(dir / "bump.rin");
  setInputKey(rin, "FLOWTYPE", "1");
  setInputKey(rin, "CFL", cfl);
  setInputKey(rin, "SMOOCF", "-1.0");
  for (const auto& [key, value] : {std::pair{"SOLVERTYPE", "1"}, std::pair{"STARTTIME", "0.0"},
                                   std::pair{"PRNTIME", "0.0"}, std::pair{"WRITIME", "2.0e-5"},
                                   std::pair{"MAXTIME", "1.0e-4"}, std::pair{"TIMESTEP", "1.0"}})
    addInputKey(rin, "# TIMESTEP", key, value);
  writeFile(dir / "bump.rin", rin);
  std::filesystem::rename(dir / "bump.rsoa_000000", dir / "bump.rsoa_0.00000E+00");
}

// ---- Flat plates -------------------------------------------------------------------------

// Length of n cells from the spacing `first`, each next cell `ratio` times
// the one before; n need not be a whole number (a refined grid takes its
// nodes at fractions of the coarse cells).
inline double geometricLength(double first, double ratio, double n) {
  return ratio == 1.0 ? first * n : first * (std::pow(ratio, n) - 1.0) / (ratio - 1.0);
}

// The growth ratio (at least 1) of n cells from the spacing `first` that
// span `length`.
inline double geometricRatio(double first, double length, int n) {
  double lo = 1.0, hi = 2.0;
  while (geometricLength(first, hi, n) < length) hi *= 2.0;
  for (int it = 0; it < 200; ++it) {
    const double mid = 0.5 * (lo + hi);
    (geometricLength(first, mid, n) < length ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

// Grid of a flat plate in the plane y = 0, its leading edge at x = 0: nAhead
// cells ahead of it, nPlate cells on it, nj cells above, nk cells of width
// spanCell across the span. The cells grow geometrically: along the plate
// from leSpacing at the leading edge by plateRatio per cell, ahead of it from
// leSpacing by aheadRatio, above it from wallSpacing by normalRatio.
// Refinement r divides every cell of the (x, y) plane into r x r, nested in
// the coarse grid (so the spacings at the leading edge and the wall fall to
// about 1/r). Ahead of the plate, where no boundary layer needs it, the
// first spacing above the symmetry plane may grow by aheadWallRatio per cell
// away from the leading edge (each column keeping its top), which spares the
// iteration the slow passage of the flow through many flat cells.
struct FlatPlateGrid {
  int nAhead = 0, nPlate = 0, nj = 0, nk = 2, refine = 1;
  double leSpacing = 0.0, plateRatio = 1.0, aheadRatio = 1.0;
  double wallSpacing = 0.0, normalRatio = 1.0, spanCell = 0.05;
  double aheadWallRatio = 1.0;
  int ni() const { return refine * (nAhead + nPlate); }
  double width() const { return spanCell * nk; }
};

inline GridBlock flatPlateBlock(const FlatPlateGrid& p) {
  const double r = p.refine;
  const double top = geometricLength(p.wallSpacing, p.normalRatio, p.nj);
  return makeBlock(p.ni(), p.refine * p.nj, p.nk, [&](int i, int j, int k) -> std::array<double, 3> {
    const double s = i / r - p.nAhead;  // continuous index of the coarse grid, 0 at the leading edge
    const double x =
        s >= 0.0 ? geometricLength(p.leSpacing, p.plateRatio, s) : -geometricLength(p.leSpacing, p.aheadRatio, -s);
    if (s >= 0.0 || p.aheadWallRatio == 1.0)
      return {x, geometricLength(p.wallSpacing, p.normalRatio, j / r), p.spanCell * k};
    const double h = p.wallSpacing * std::pow(p.aheadWallRatio, -s);
    return {x, geometricLength(h, geometricRatio(h, top, p.nj), j / r), p.spanCell * k};
  });
}

// Patch types of a flat-plate case; the sides are the two span faces.
struct FlatPlatePatches {
  int entry, exit, ahead, plate, top, sides;
};

// One region with the patches 1 entry (face 1), 2 exit (face 2), 3 the plane
// ahead of the plate and 4 the plate (face 3), 5 top (face 4), 6 and 7 the
// sides (faces 5 and 6). Cut at the leading edge, two regions: the part
// ahead of the plate and the plate, joined by a connection.
inline CaseGrid flatPlateCase(const FlatPlateGrid& p, const FlatPlatePatches& t, bool cutAtLeadingEdge = false) {
  CaseGrid cg;
  const int ahead = p.refine * p.nAhead;
  if (cutAtLeadingEdge) {
    const GridBlock b = flatPlateBlock(p);
    const int nj = b.nj, nk = b.nk, plate = b.ni - ahead;
    cg.blocks.push_back(subBlock(b, 1, ahead, 1, nj, 1, nk));
    cg.blocks.push_back(subBlock(b, ahead + 1, b.ni, 1, nj, 1, nk));
    cg.patches.push_back({{t.entry, 1, 1, nj, 1, nk},
                          {30, 2, -1, -nj, 1, nk, 2, 1, -1, -nj, 1, nk},
                          {t.ahead, 3, 1, nk, 1, ahead},
                          {t.top, 4, 1, nk, 1, ahead},
                          {t.sides, 5, 1, ahead, 1, nj},
                          {t.sides, 6, 1, ahead, 1, nj}});
    cg.patches.push_back({{30, 1, -1, -nj, 1, nk, 1, 2, -1, -nj, 1, nk},
                          {t.exit, 2, 1, nj, 1, nk},
                          {t.plate, 3, 1, nk, 1, plate},
                          {t.top, 4, 1, nk, 1, plate},
                          {t.sides, 5, 1, plate, 1, nj},
                          {t.sides, 6, 1, plate, 1, nj}});
    return cg;
  }
  cg.blocks.push_back(flatPlateBlock(p));
  const GridBlock& b = cg.blocks[0];
  cg.patches.push_back({{t.entry, 1, 1, b.nj, 1, b.nk},
                        {t.exit, 2, 1, b.nj, 1, b.nk},
                        {t.ahead, 3, 1, b.nk, 1, ahead},
                        {t.plate, 3, 1, b.nk, ahead + 1, b.ni},
                        {t.top, 4, 1, b.nk, 1, b.ni},
                        {t.sides, 5, 1, b.ni, 1, b.nj},
                        {t.sides, 6, 1, b.ni, 1, b.nj}});
  return cg;
}

// The turbulent flat plate of the Spalart-Allmaras verification case: air at
// Mach 0.2, 300 K and Reynolds number 5e6 per metre (Sutherland's law,
// reference 300 K); adiabatic plate from x = 0 to 2 with a symmetry plane
// from x = -1/3 ahead of it, top at y = 1; inflow by total pressure and
// temperature at the entry, the free-stream static pressure at the exit and
// the top; symmetry planes at the two sides, two cells apart; "TURBSA1" 3
// (nu~ three times the laminar kinematic viscosity) at the inflow.
constexpr double TURB_PLATE_MACH = 0.2, TURB_PLATE_TEMP = 300.0, TURB_PLATE_PRESS = 1.0e5;
constexpr double TURB_PLATE_REYNOLDS = 5.0e6;  // per metre
inline const FlowState kTurbPlateStream = [] {
  const double rho = TURB_PLATE_PRESS / (AIR_R * TURB_PLATE_TEMP);
  const double u = TURB_PLATE_MACH * std::sqrt(AIR_GAMMA * AIR_R * TURB_PLATE_TEMP);
  return FlowState{rho, u, 0.0, 0.0, TURB_PLATE_PRESS, AIR_GAMMA};
}();
inline const double kTurbPlateViscosity = kTurbPlateStream.rho * kTurbPlateStream.u / TURB_PLATE_REYNOLDS;

// A grid of the verification domain (from x = -1/3 to the plate's end at
// x = 2, up to y = 1) of the given cell counts, the cells on the plate
// growing by plateRatio from the leading edge, the first cell above the
// plate wallSpacing high.
inline FlatPlateGrid verificationPlateGrid(int nAhead, int nPlate, int nj, int nk, double plateRatio,
                                           double wallSpacing) {
  FlatPlateGrid p;
  p.nAhead = nAhead;
  p.nPlate = nPlate;
  p.nj = nj;
  p.nk = nk;
  p.plateRatio = plateRatio;
  p.leSpacing = 2.0 / geometricLength(1.0, p.plateRatio, p.nPlate);
  p.aheadRatio = geometricRatio(p.leSpacing, 1.0 / 3.0, p.nAhead);
  p.wallSpacing = wallSpacing;
  p.normalRatio = geometricRatio(p.wallSpacing, 1.0, p.nj);
  return p;
}

// The plate grid: 16 + 52 cells along x (refine 1: 68 x 48 x 2 cells; refine
// 2: 136 x 96 x 2), the cells on the plate growing by 7 % from the leading
// edge, 16 ahead of it over 1/3 m, 48 above it up to y = 1 from the wall
// spacing 5e-6 m (refine 1), for which the first cell is 0.92 wall units
// high at x = 0.97 with the skin friction 0.00271 there.
inline FlatPlateGrid turbulentPlateGrid(int refine = 1) {
  FlatPlateGrid p = verificationPlateGrid(16, 52, 48, 2, 1.07, 5.0e-6);
  p.refine = refine;
  p.spanCell = 0.01;
  return p;
}

// A second plate grid, made as a user would make it: the same cells along x,
// 44 above the plate from the wall spacing 4e-6 m (the first cell below one
// wall unit), that spacing carried ahead of the leading edge over the
// symmetry plane.
inline FlatPlateGrid carriedSpacingPlateGrid() {
  FlatPlateGrid p = verificationPlateGrid(16, 52, 44, 2, 1.07, 4.0e-6);
  p.spanCell = 0.01;
  return p;
}

// What a turbulent plate run varies: the grid refinement, the key lines of
// "# NUMERICS" (by default second-order upwind without the flow's entropy
// fix), low-Mach preconditioning, "TURBMODEL" (2 Spalart-Allmaras, 1 a
// laminar run of the same case), "TURBITER", the residual tolerance, the
// iteration limit and the interval of the console lines.
struct TurbulentPlateSettings {
  int refine = 1;
  std::string numerics = "CFL        4.0\nSMOOCF     0.6\nDISCR      1\nORDER      2\nENTROPY    0.0\n";
  bool precond = true;
  int turbModel = 2;
  int turbIter = 1;
  double resTol = 1.0e-6;
  int maxIter = 20000;
  int prnIter = 100;
  std::string turbulence;  // further key lines of "# TURBULENCE"
  int cycle = 0;           // of "# MULTIGRID"; a cycle runs over two grid levels
};

inline std::string turbulentPlateInput(const TurbulentPlateSettings& s) {
  const FlowState& f = kTurbPlateStream;
  InputSection reference = referenceSection(f);
  reference.keys.insert(reference.keys.end(), {{"VISCLAM", number(kTurbPlateViscosity)}, {"PRLAM", "0.72"},
                                               {"PRTURB", "0.9"}});
  std::vector<std::pair<std::string, std::string>> turbulence = {{"TURBMODEL", number(s.turbModel)},
                                                                 {"TURBITER", number(s.turbIter)}};
  for (const auto& key : keyLines(s.turbulence)) turbulence.push_back(key);
  return inputText(
      "Turbulent flat plate, Mach 0.2, Reynolds number 5e6 per metre, 300 K.",
      {reference,
       {"# FLOWMODEL", {{"MODEL", "1"}, {"MOVEGRID", "0"}}},
       {"# VISCMODEL", {{"MODEL", "0"}, {"REFTEMP", number(TURB_PLATE_TEMP)}, {"SUTHCOEF", "110.4"}}},
       {"# TURBULENCE", turbulence},
       {"# NUMERICS", keyLines(s.numerics)},
       {"# TIMESTEP",
        {{"FLOWTYPE", "0"},
         {"MAXITER", number(s.maxIter)},
         {"RESTOL", number(s.resTol)},
         {"WRIITER", "1000000"},
         {"PRNITER", number(s.prnIter)},
         {"STARTITER", "0"},
         {"PRECONDON", s.precond ? "1" : "0"}}},
       {"# MULTIGRID", {{"START", "1"}, {"CYCLE", number(s.cycle)}}},
       {"# FORCES", {{"TYPE", "2"}}},
       kTextFormatsSection,
       {"# INITFLOW",
        {{"VELX", number(f.u)}, {"VELY", "0.0"}, {"VELZ", "0.0"}, {"PRESS", number(f.p)}, {"DENS", number(f.rho)}}}});
}

inline std::string turbulentPlateBoundaries() {
  const double m2 = TURB_PLATE_MACH * TURB_PLATE_MACH;
  const double ttot = TURB_PLATE_TEMP * (1.0 + 0.5 * (AIR_GAMMA - 1.0) * m2);
  const double ptot = TURB_PLATE_PRESS * std::pow(ttot / TURB_PLATE_TEMP, AIR_GAMMA / (AIR_GAMMA - 1.0));
  return inputText("Total conditions at the entry, static pressure at the exit and the top; adiabatic plate.",
                   {{"# BC_INFLOW",
                     {{"TYPE", "1"},
                      {"PTOT", number(ptot)},
                      {"TTOT", number(ttot)},
                      {"BETAH", "0.0"},
                      {"BETAV", "0.0"},
                      {"TURBSA1", "3.0"},
                      {"EXTERNAL", "0"}}},
                    {"# BC_OUTFLOW", {{"TYPE", "1"}, {"PRESS", number(TURB_PLATE_PRESS)}, {"EXTERNAL", "0"}}},
                    {"# BC_NOSLIP", {{"ADIABAT", "1"}, {"COMPFORCE", "1"}, {"EXTERNAL", "0"}}}});
}

// The patch types of the turbulent plate.
constexpr FlatPlatePatches TURB_PLATE_PATCHES{10, 20, 100, 70, 20, 100};

// The turbulent plate on the regions cg as case `name` in dir, prepared as a
// user would: its topology (two grid levels when the settings run a cycle),
// text grid, user and boundary input, then vnprep for the initial solution
// (and, with "TURBMODEL" 2, the wall-coordinates file). Returns the grid.
inline CaseGrid writeTurbulentPlateCase(const std::filesystem::path& dir, const std::string& name,
                                        const TurbulentPlateSettings& s, const CaseGrid& cg) {
  writeTopologyAndGrid(dir, name, cg, s.cycle == 0 ? 1 : 2);
  writeFile(dir / (name + ".rin"), turbulentPlateInput(s));
  writeFile(dir / (name + ".rbc"), turbulentPlateBoundaries());
  const RunResult prep = run(program("vnprep") + " " + name + " 1", dir);
  if (prep.status != 0 || !std::filesystem::exists(dir / (name + ".rsoa_000000")))
    throw std::runtime_error("cannot prepare the turbulent plate:\n" + prep.out);
  return cg;
}

// The same on the verification grid of the settings' refinement.
inline CaseGrid writeTurbulentPlateCase(const std::filesystem::path& dir, const std::string& name,
                                        const TurbulentPlateSettings& s = {}) {
  return writeTurbulentPlateCase(dir, name, s, flatPlateCase(turbulentPlateGrid(s.refine), TURB_PLATE_PATCHES));
}

// ---- vnpost's cases and plot files ------------------------------------------------------

// The topology, user input and grid of a case of the given regions (grid time gridTime).
inline void writeCaseInput(const std::filesystem::path& dir, const std::string& name, const CaseGrid& regions,
                           const std::string& rin, double gridTime = 0.0) {
  writeFile(dir / (name + ".rtp"), topologyText(regions, 1));
  writeFile(dir / (name + ".rin"), rin);
  writeFile(dir / (name + ".rgra"), gridText(regions, gridTime));
}

// The same with a text solution of the cell state at iteration 0 of a steady run.
inline void writePlotCase(const std::filesystem::path& dir, const std::string& name, const CaseGrid& regions,
                          const std::string& rin, const CellState& state) {
  writeCaseInput(dir, name, regions, rin);
  writeFile(dir / (name + ".rsoa_000000"), solutionText(regions, state));
}

// Plot files and unfinished files (".part") in dir, sorted by name.
inline std::vector<std::string> plotFilesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string ext = e.path().extension().string();
    if (ext == ".tec" || ext == ".l2d" || ext == ".l3d" || ext == ".part") names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The last line that is not empty: the error line of a run that stopped.
inline std::string errorLine(const std::string& out) {
  const std::vector<std::string> lines = linesOf(out);
  for (auto it = lines.rbegin(); it != lines.rend(); ++it)
    if (!it->empty()) return *it;
  return {};
}

// A data line of a plot file: values of 13 columns, one digit before the
// point, each after a blank.
inline bool isDataLine(const std::string& line) {
  if (line.empty() || line.size() % 14 != 0) return false;
  for (std::size_t n = 0; n < line.size(); n += 14)
    if (line[n] != ' ' || line[n + 3] != '.' || line[n + 10] != 'E') return false;
  return true;
}

// The values of a data line as written, each 13 characters.
inline std::vector<std::string> dataFields(const std::string& line) {
  std::vector<std::string> fields;
  for (std::size_t n = 0; n + 14 <= line.size(); n += 14) fields.push_back(line.substr(n + 1, 13));
  return fields;
}

// The lines of a plot file with each run of data lines of one length
// replaced by "<n x m>" (n lines of m values): what the headers and zone
// lines frame.
inline std::vector<std::string> plotSkeleton(const std::string& text) {
  std::vector<std::string> out;
  std::size_t run = 0, width = 0;
  auto endRun = [&] {
    if (run > 0) out.push_back("<" + std::to_string(run) + " x " + std::to_string(width) + ">");
    run = 0;
  };
  for (const std::string& line : linesOf(text)) {
    if (!isDataLine(line)) {
      endRun();
      out.push_back(line);
      continue;
    }
    if (run > 0 && line.size() / 14 != width) endRun();
    width = line.size() / 14;
    ++run;
  }
  endRun();
  return out;
}

// Columns 4 to 10 of a data line at a node of a uniform state, each after a
// blank; the temperature follows from the gas constant 287 of the default cp
// and gamma.
inline std::string flowColumns(const FlowState& s) {
  const double temp = s.p / (s.rho * 287.0);
  const double mach = std::sqrt(s.u * s.u + s.v * s.v + s.w * s.w) / std::sqrt(1.4 * s.p / s.rho);
  std::string flow;
  for (const double v : {s.rho, s.u, s.v, s.w, s.p, temp, mach}) flow += " " + formatE(v, 13, 6, 1);
  return flow;
}

// ---- Runs and readers of what the programs write ------------------------------------------

// Runs vnsolv on the case `name` in dir.
inline RunResult vnsolv(const std::filesystem::path& dir, const std::string& name, int verbosity = 1) {
  return run(program("vnsolv") + " " + name + " " + std::to_string(verbosity), dir);
}

// The iteration a run names when its density residual is no longer a
// number ("quantity out of range"), -1 when it names none.
inline int divergedIteration(const std::string& out) {
  const std::string error = "ERROR (proc. 00000) - quantity out of range: density residual, iteration=";
  const std::size_t at = out.find(error);
  return at == std::string::npos ? -1 : std::stoi(out.substr(at + error.size(), 8));
}

// The conservative variables of a text solution file, region by region,
// dummy cells included: cells i fastest from 1-nd, then j, then k.
struct RegionSolution {
  int ni = 0, nj = 0, nk = 0, nd = 0;
  std::vector<double> cv[5];
  std::vector<double> turb;  // the working variable of a turbulent solution
  long long cell(int i, int j, int k) const {  // 1-based interior indices
    const long long di = ni + 2 * nd, dj = nj + 2 * nd;
    return (i - 1 + nd) + di * ((j - 1 + nd) + dj * (k - 1 + nd));
  }
};

// A turbulent solution (one Spalart-Allmaras equation) has a third header
// value, the equation count after the region's counts and the working
// variable after cv.
inline std::vector<RegionSolution> readSolutionText(const std::filesystem::path& path, int nRegions,
                                                    bool turbulent = false) {
  std::ifstream f(path);
  if (!f) throw std::runtime_error("cannot open " + path.string());
  double h1 = 0, h2 = 0, h3 = 0;
  f >> h1 >> h2;
  if (turbulent) f >> h3;
  std::vector<RegionSolution> out(static_cast<std::size_t>(nRegions));
  for (auto& s : out) {
    int r = 0, nTurbEq = 0;
    f >> r >> s.ni >> s.nj >> s.nk >> s.nd;
    if (turbulent) f >> nTurbEq;
    const long long nc = static_cast<long long>(s.ni + 2 * s.nd) * (s.nj + 2 * s.nd) * (s.nk + 2 * s.nd);
    for (auto& v : s.cv) {
      v.resize(static_cast<std::size_t>(nc));
      for (double& x : v) f >> x;
    }
    s.turb.resize(static_cast<std::size_t>(nc * nTurbEq));
    for (double& x : s.turb) f >> x;
  }
  if (!f) throw std::runtime_error("short solution file " + path.string());
  return out;
}

// Largest change of the interior cells of a solution against a uniform
// state, relative to its density, momentum and energy (a flow at rest: to
// momentumScale instead of its momentum).
inline double largestRelativeChange(const std::vector<RegionSolution>& sol, const FlowState& s,
                                    double momentumScale = 0.0) {
  const auto cv0 = s.cv();
  const double m = momentumScale != 0.0 ? momentumScale : cv0[1];
  const double scale[5] = {cv0[0], m, m, m, cv0[4]};
  double worst = 0.0;
  for (const RegionSolution& r : sol)
    for (int k = 1; k <= r.nk; ++k)
      for (int j = 1; j <= r.nj; ++j)
        for (int i = 1; i <= r.ni; ++i)
          for (int c = 0; c < 5; ++c) worst = std::max(worst, std::abs(r.cv[c][r.cell(i, j, k)] - cv0[c]) / scale[c]);
  return worst;
}

// The inner lines of a dual-time run at verbosity 1, one per physical step:
// the number of inner iterations and the residual's ratio to the step's first.
struct InnerLine {
  int iterations;
  double ratio;
};
inline std::vector<InnerLine> innerLines(const std::string& out) {
  std::vector<InnerLine> lines;
  std::istringstream in(out);
  for (std::string s; std::getline(in, s);) {
    std::istringstream w(s);
    int n = 0;
    double ratio = 0.0, res = 0.0;
    std::string rest;
    if (s.size() != 34 || !(w >> n >> ratio >> res) || (w >> rest)) continue;
    lines.push_back({n, ratio});
  }
  return lines;
}

// The steady convergence lines of a console output: iteration and the
// logarithm of the density residual ratio.
struct ConvergenceLine {
  int iter = 0;
  double logRes = 0.0;
  std::vector<double> values;  // the columns after the iteration
};

inline std::vector<ConvergenceLine> convergenceLines(const std::string& out) {
  std::vector<ConvergenceLine> lines;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    // I6 iteration field, then the E13.4 columns (NaN included).
    if (line.size() < 19 || line[5] < '0' || line[5] > '9' || line.find_first_not_of(" 0123456789") < 6) continue;
    ConvergenceLine c;
    c.iter = std::stoi(line.substr(0, 6));
    std::istringstream ls(line.substr(6));
    std::string tok;
    bool numbers = true;
    while (ls >> tok) {
      char* end = nullptr;
      const double v = std::strtod(tok.c_str(), &end);
      if (*end != '\0') numbers = false;
      c.values.push_back(v);
    }
    if (!numbers || c.values.empty()) continue;
    c.logRes = c.values[0];
    lines.push_back(c);
  }
  return lines;
}

// The numbers of every line of a text file, one vector per line.
inline std::vector<std::vector<double>> textRecords(const std::filesystem::path& p) {
  std::vector<std::vector<double>> records;
  std::istringstream in(readFile(p));
  for (std::string line; std::getline(in, line);) {
    std::istringstream items(line);
    std::vector<double> values;
    for (std::string item; items >> item;) values.push_back(std::stod(item));
    records.push_back(values);
  }
  return records;
}

// The bodies of the records of a binary file, each framed by its 4-byte
// little-endian length; a broken frame throws (and so fails the test).
inline std::vector<std::string> binaryRecords(const std::filesystem::path& p) {
  const std::string bytes = readFile(p);
  std::vector<std::string> records;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::int32_t head = -1, tail = -1;
    if (pos + 4 <= bytes.size()) std::memcpy(&head, bytes.data() + pos, 4);
    const std::size_t end = pos + 4 + static_cast<std::size_t>(head);
    if (head >= 0 && end + 4 <= bytes.size()) std::memcpy(&tail, bytes.data() + end, 4);
    if (head < 0 || tail != head)
      throw std::runtime_error("broken record at byte " + std::to_string(pos) + " of " + p.string());
    records.push_back(bytes.substr(pos + 4, static_cast<std::size_t>(head)));
    pos = end + 4;
  }
  return records;
}

template <typename T>
std::vector<double> decode(const std::string& record) {
  std::vector<double> values(record.size() / sizeof(T));
  for (std::size_t i = 0; i < values.size(); ++i) {
    T v;
    std::memcpy(&v, record.data() + i * sizeof(T), sizeof(T));
    values[i] = static_cast<double>(v);
  }
  return values;
}

// Starts the flow solver in this process on the case `casename` in dir, as
// vnsolv would with the given verbosity.
inline void startFlowSolver(Global& g, const std::filesystem::path& dir, const std::string& casename,
                            int verbLevel = 0) {
  g.inputDir = dir.string() + "/";
  g.outputDir = g.inputDir;
  g.casename = casename;
  g.verbLevel = verbLevel;
  initFlowSolver(g);
}

// ---- Split cases against the uncut case --------------------------------------------------

// The first node of every region of a text grid file, one record per line
// as vnsplit writes it.
struct RegionCorners {
  std::vector<std::array<double, 3>> firstNode;
};

inline RegionCorners readRegionCorners(const std::filesystem::path& file) {
  const auto records = textRecords(file);
  RegionCorners g;
  for (std::size_t n = 1; n + 1 < records.size(); n += 2) {
    const auto& xyz = records[n + 1];
    const std::size_t m = xyz.size() / 3;
    g.firstNode.push_back({xyz[0], xyz[m], xyz[2 * m]});
  }
  return g;
}

// Where the first node of each region of the split grid lies in the uncut
// block (0-based node indices), {-1, -1, -1} where no node lies there; where
// nodes of the block coincide (a C-grid's wake cut), the first of them.
inline std::vector<std::array<int, 3>> placesInUncut(const GridBlock& uncut, const RegionCorners& split) {
  std::vector<std::array<int, 3>> places;
  for (const auto& p : split.firstNode) {
    std::array<int, 3> place{-1, -1, -1};
    for (int k = 0; k <= uncut.nk; ++k)
      for (int j = 0; j <= uncut.nj; ++j)
        for (int i = 0; i <= uncut.ni; ++i) {
          const long long n = uncut.at(i, j, k);
          double d = 0.0;
          for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(uncut.c[c][static_cast<std::size_t>(n)] - p[c]));
          if (d < 1e-12 && place[0] < 0) place = {i, j, k};
        }
    places.push_back(place);
  }
  return places;
}

// The solution of a split case against that of the uncut block in every
// cell: the largest difference relative to scale[m] for variable m, the
// cells compared, and the first region (1-based) that lies nowhere in the
// uncut block (0: none).
struct SplitDifference {
  double worst = 0.0;
  long long cells = 0;
  int lostRegion = 0;
};

inline SplitDifference splitDifference(const GridBlock& uncut, const RegionCorners& splitGrid,
                                       const RegionSolution& whole, const std::vector<RegionSolution>& split,
                                       const std::array<double, 5>& scale) {
  SplitDifference d;
  const auto places = placesInUncut(uncut, splitGrid);
  for (std::size_t r = 0; r < places.size() && r < split.size(); ++r) {
    if (places[r][0] < 0) {
      d.lostRegion = static_cast<int>(r) + 1;
      return d;
    }
    const RegionSolution& part = split[r];
    for (int k = 1; k <= part.nk; ++k)
      for (int j = 1; j <= part.nj; ++j)
        for (int i = 1; i <= part.ni; ++i, ++d.cells) {
          const long long a = part.cell(i, j, k);
          const long long b = whole.cell(places[r][0] + i, places[r][1] + j, places[r][2] + k);
          for (int m = 0; m < 5; ++m)
            d.worst = std::max(d.worst, std::abs(part.cv[m][a] - whole.cv[m][b]) / scale[static_cast<std::size_t>(m)]);
        }
  }
  return d;
}

}  // namespace vorn::test
