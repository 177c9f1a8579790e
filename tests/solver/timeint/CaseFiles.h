// Test-only writers and readers of solver case files: structured grid blocks
// (read from PLOT3D or built in code), cut into regions along i and j with
// connection patches at the cuts, written as topology, text grid and a
// uniform initial solution; and a reader of text solution files.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace vorn::test::cases {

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

// Writes blocks as a formatted multi-block PLOT3D file.
inline void writePlot3d(const std::filesystem::path& path, const std::vector<GridBlock>& blocks) {
  std::string t = std::to_string(blocks.size()) + "\n";
  for (const GridBlock& b : blocks)
    t += std::to_string(b.ni + 1) + " " + std::to_string(b.nj + 1) + " " + std::to_string(b.nk + 1) + "\n";
  for (const GridBlock& b : blocks) {
    for (const auto& v : b.c)
      for (double x : v) appendReal(t, x);
    t += "\n";
  }
  std::ofstream(path) << t;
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

// One patch line of the topology file.
struct TopologyPatch {
  int type = 0, face = 0, r1 = 0, r2 = 0, r3 = 0, r4 = 0;
  int src = 0, srcFace = 0, s1 = 0, s2 = 0, s3 = 0, s4 = 0;
};

struct CaseGrid {
  std::vector<GridBlock> blocks;                // region r at blocks[r-1]
  std::vector<std::vector<TopologyPatch>> patches;  // patches of region r
};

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
    }
  }
  return t;
}

// Text grid file: time 0, then per region its number, cell counts and the
// x, y, z of all points.
inline std::string gridText(const CaseGrid& cg) {
  std::string t;
  appendReal(t, 0.0);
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

struct FlowState {
  double rho, u, v, w, p, gamma;
  std::array<double, 5> cv() const {
    return {rho, rho * u, rho * v, rho * w, p / (gamma - 1.0) + 0.5 * rho * (u * u + v * v + w * w)};
  }
};

// Text solution file of iteration or time 0 holding one state in every cell
// of every region (dummy layers included), on grid level `level`.
inline std::string uniformSolutionText(const CaseGrid& cg, int dumcells, const FlowState& s, int level = 1) {
  std::string t;
  appendReal(t, 0.0);
  appendReal(t, 1.0);
  t += "\n";
  const auto cv = s.cv();
  for (std::size_t r = 0; r < cg.blocks.size(); ++r) {
    const int ni = cg.blocks[r].ni >> (level - 1), nj = cg.blocks[r].nj >> (level - 1),
              nk = cg.blocks[r].nk >> (level - 1);
    const long long nc = static_cast<long long>(ni + 2 * dumcells) * (nj + 2 * dumcells) * (nk + 2 * dumcells);
    t += " " + std::to_string(r + 1) + " " + std::to_string(ni) + " " + std::to_string(nj) + " " + std::to_string(nk) +
         " " + std::to_string(dumcells) + "\n";
    for (double v : cv)
      for (long long n = 0; n < nc; ++n) appendReal(t, v);
    t += "\n";
  }
  return t;
}

// Writes <name>.rtp, <name>.rgra and the initial solution of a case into dir
// (<name>.rsoa_000000 on grid level startLevel, or, for an unsteady case,
// <name>.rsoa_0.00000E+00).
inline void writeCaseGrid(const std::filesystem::path& dir, const std::string& name, const CaseGrid& cg, int levels,
                          const FlowState& initial, int startLevel = 1, bool unsteady = false) {
  std::ofstream(dir / (name + ".rtp")) << topologyText(cg, levels);
  std::ofstream(dir / (name + ".rgra")) << gridText(cg);
  std::ofstream(dir / (name + (unsteady ? ".rsoa_0.00000E+00" : ".rsoa_000000")))
      << uniformSolutionText(cg, 2, initial, startLevel);
}

// The conservative variables of a text solution file, region by region,
// dummy cells included: cells i fastest from 1-nd, then j, then k.
struct RegionSolution {
  int ni = 0, nj = 0, nk = 0, nd = 0;
  std::vector<double> cv[5];
  long long cell(int i, int j, int k) const {  // 1-based interior indices
    const long long di = ni + 2 * nd, dj = nj + 2 * nd;
    return (i - 1 + nd) + di * ((j - 1 + nd) + dj * (k - 1 + nd));
  }
};

inline std::vector<RegionSolution> readSolutionText(const std::filesystem::path& path, int nRegions) {
  std::ifstream f(path);
  if (!f) throw std::runtime_error("cannot open " + path.string());
  double h1 = 0, h2 = 0;
  f >> h1 >> h2;
  std::vector<RegionSolution> out(static_cast<std::size_t>(nRegions));
  for (auto& s : out) {
    int r = 0;
    f >> r >> s.ni >> s.nj >> s.nk >> s.nd;
    const long long nc = static_cast<long long>(s.ni + 2 * s.nd) * (s.nj + 2 * s.nd) * (s.nk + 2 * s.nd);
    for (auto& v : s.cv) {
      v.resize(static_cast<std::size_t>(nc));
      for (double& x : v) f >> x;
    }
  }
  if (!f) throw std::runtime_error("short solution file " + path.string());
  return out;
}

// Sets the value of the first line of a user-input text that begins with
// the key (followed by a blank).
inline void setInputKey(std::string& text, const std::string& key, const std::string& value) {
  std::size_t pos = text.rfind(key + " ", 0) == 0 ? 0 : text.find("\n" + key + " ");
  if (pos == std::string::npos) throw std::runtime_error("no key " + key);
  if (pos != 0) ++pos;
  const std::size_t end = text.find('\n', pos);
  std::string line = key;
  line.resize(std::max<std::size_t>(key.size() + 1, 11), ' ');
  text.replace(pos, end - pos, line + value);
}

// Adds a key line right after a section header of a user-input text.
inline void addInputKey(std::string& text, const std::string& header, const std::string& key,
                        const std::string& value) {
  const std::size_t pos = text.find("\n" + header + "\n");
  if (pos == std::string::npos) throw std::runtime_error("no section " + header);
  std::string line = key;
  line.resize(std::max<std::size_t>(key.size() + 1, 11), ' ');
  text.insert(pos + header.size() + 2, line + value + "\n");
}

inline std::string readText(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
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

}  // namespace vorn::test::cases

// The helpers are types of their own (another test helper has a struct of
// the same name in vorn::test); code in vorn::test finds them all the same.
namespace vorn::test {
using namespace cases;
}  // namespace vorn::test
