// Body grids of a second family, built by marching out from the body: O-grids
// and C-grids around a circular cylinder of diameter 1 m and a NACA 0012
// section of chord 1 m with a sharp trailing edge, each a single region one
// slab thick between two symmetry planes.
//
// O-grid: i runs clockwise around the body from its rear point (the trailing
// edge of the section), where i-min and i-max are joined by a type-30 pair;
// j runs outward to the far field, k across the slab.
// C-grid: the j-min face holds, in i, the lower side of the wake cut (from
// the outflow plane to the rear point), the body clockwise, and the upper
// side of the wake cut back to the outflow plane; the two sides of the cut
// are a connection of the region with itself (j-min joined to j-min, the i
// ranges running opposite ways). i-min and i-max are the outflow plane
// (far field), j-max the far-field C.
//
// Each j-line leaves the body along the wall normal; layer by layer the front
// moves outward by a distance growing geometrically (the ratio per cell, or
// the height of the wall cells), its normals averaged where it bends towards
// the fluid and its points evened out along it, so the grid stays smooth and
// near-orthogonal and spreads around the trailing edge; the last layer lies
// at the far-field distance from the body.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "CaseFiles.h"
#include "OGridCases.h"
#include "TestUtil.h"

namespace vorn::test {

enum class BodyShape { Cylinder, Naca0012 };
enum class BodyTopology { OGrid, CGrid };

struct BodyGridOptions {
  BodyShape body = BodyShape::Naca0012;
  BodyTopology topology = BodyTopology::OGrid;
  int around = 96;         // cells along the body (the whole i-range of an O-grid)
  int wake = 16;           // C-grid: cells along each side of the wake cut
  int outward = 24;        // cells from the body to the far field
  int across = 4;          // cells across the slab (three levels: one on the coarsest)
  double farfield = 12.0;  // distance of the far field from the body [m]; the C-grid's wake cut as long
  double ratio = 0.0;      // growth of the cell height from layer to layer; 0: from wallSpacing
  double wallSpacing = 0.0;  // height of the wall cells [m] when ratio is 0
  double slab = 0.0;       // thickness of the slab [m]; 0: the largest edge of a far-field cell
  int levels = 3;
  int wallType = 60;       // patch type of the body: 60 slip wall, 70 no-slip wall

  int ni() const { return topology == BodyTopology::OGrid ? around : around + 2 * wake; }
  int nj() const { return outward; }
  int nk() const { return across; }
};

// The cylinder of the family: 64 x 24 x 4 cells, growing by 1.27 per cell to
// 12 m from the wall.
inline BodyGridOptions cylinderOGrid() {
  BodyGridOptions o;
  o.body = BodyShape::Cylinder;
  o.around = 64;
  o.ratio = 1.27;
  return o;
}

// The section on an O-grid: 96 x 24 x 4 cells, growing by 1.27 per cell to
// 12 chords.
inline BodyGridOptions sectionOGrid() {
  BodyGridOptions o;
  o.ratio = 1.27;
  return o;
}

// The section on a C-grid: 64 cells along the body, 16 along each side of
// the wake cut, 24 outward growing by 1.27 per cell to 12 chords.
inline BodyGridOptions sectionCGrid() {
  BodyGridOptions o;
  o.topology = BodyTopology::CGrid;
  o.around = 64;
  o.ratio = 1.27;
  return o;
}

// A grid of the family for laminar flow: the body a no-slip wall whose cells
// are `wallSpacing` high, the layers growing from there to the far field.
inline BodyGridOptions laminarGrid(BodyGridOptions o, double wallSpacing) {
  o.ratio = 0.0;
  o.wallSpacing = wallSpacing;
  o.wallType = 70;
  return o;
}

// The section of the turbulent cases (Reynolds number 6 million): a C-grid
// of 225 x 65 nodes (128 cells along the body, 48 along each side of the
// wake cut, 64 outward), a no-slip wall whose cells are 4e-6 chords high (a
// wall unit or less), the far field at 500 chords.
inline BodyGridOptions turbulentSectionCGrid() {
  BodyGridOptions o;
  o.topology = BodyTopology::CGrid;
  o.around = 128;
  o.wake = 48;
  o.outward = 64;
  o.farfield = 500.0;
  o.wallSpacing = 4.0e-6;
  o.wallType = 70;
  return o;
}

namespace bodygrid {

using ogrid::Point;

// Half thickness of the NACA 0012 closed with a sharp trailing edge at x = 1.
inline double naca0012(double x) {
  const double s = std::sqrt(std::max(x, 0.0));
  return 0.594689181 *
         (0.298222773 * s - 0.127125232 * x - 0.357907906 * x * x + 0.291984971 * x * x * x - 0.105174606 * x * x * x * x);
}

// around + 1 wall points, clockwise from the rear point (the last equals the
// first): the cylinder evenly; the section from its densely sampled outline,
// gathered at the leading and trailing edges.
inline std::vector<Point> wallPoints(const BodyGridOptions& o) {
  std::vector<Point> w;
  if (o.body == BodyShape::Cylinder) {
    for (int i = 0; i <= o.around; ++i) {
      const double t = -2.0 * ogrid::kPi * i / o.around;
      w.push_back({0.5 * std::cos(t), 0.5 * std::sin(t)});
    }
    w.back() = w.front();
    return w;
  }
  const int n = 20000;
  std::vector<Point> loop;
  for (int m = 0; m <= n; ++m) {  // lower side, rear to front
    const double x = 0.5 * (1.0 + std::cos(ogrid::kPi * m / n));
    loop.push_back({x, -naca0012(x)});
  }
  for (int m = n - 1; m >= 0; --m) {  // upper side, front to rear
    const double x = 0.5 * (1.0 + std::cos(ogrid::kPi * m / n));
    loop.push_back({x, naca0012(x)});
  }
  w = ogrid::distribute(loop, o.around, 0.35, 40);
  // The two sides mirror each other exactly (an even count puts a point on
  // the leading edge), so that a symmetric flow has a symmetric grid.
  for (int i = 0; 2 * i <= o.around; ++i) {
    Point& a = w[static_cast<std::size_t>(i)];
    Point& b = w[static_cast<std::size_t>(o.around - i)];
    const double x = 2 * i == o.around ? 0.0 : 0.5 * (a.x + b.x);
    a = {x, -naca0012(x)};
    b = {x, naca0012(x)};
  }
  w.front() = w.back() = {1.0, 0.0};
  return w;
}

// Distances s_1..s_n of n points from the origin of a line of length len
// whose spacing starts with h and grows geometrically (s_n = len).
inline std::vector<double> geometricSpacing(int n, double h, double len) {
  auto total = [&](double q) { return std::abs(q - 1.0) < 1e-12 ? h * n : h * (std::pow(q, n) - 1.0) / (q - 1.0); };
  double lo = 0.2, hi = 4.0;
  for (int it = 0; it < 200; ++it) {
    const double mid = 0.5 * (lo + hi);
    (total(mid) < len ? lo : hi) = mid;
  }
  const double q = 0.5 * (lo + hi);
  std::vector<double> s(static_cast<std::size_t>(n + 1), 0.0);
  double step = h;
  for (int m = 1; m <= n; ++m, step *= q) s[static_cast<std::size_t>(m)] = s[static_cast<std::size_t>(m - 1)] + step;
  for (double& v : s) v *= len / s.back();
  return s;
}

// The j-min line of the grid, i = 0..ni.
inline std::vector<Point> innerLine(const BodyGridOptions& o) {
  const std::vector<Point> wall = wallPoints(o);
  if (o.topology == BodyTopology::OGrid) return wall;
  const Point rear = wall.front();
  const double h = std::hypot(wall[1].x - rear.x, wall[1].y - rear.y);
  const std::vector<double> s = geometricSpacing(o.wake, h, o.farfield);
  std::vector<Point> line;
  for (int m = o.wake; m >= 1; --m) line.push_back({rear.x + s[static_cast<std::size_t>(m)], rear.y});
  line.insert(line.end(), wall.begin(), wall.end());
  for (int m = 1; m <= o.wake; ++m) line.push_back({rear.x + s[static_cast<std::size_t>(m)], rear.y});
  return line;
}

// Heights of the layers, j = 1..nj: geometric growth by the ratio, or from
// the height of the wall cells, summing to the far-field distance.
inline std::vector<double> layerHeights(const BodyGridOptions& o) {
  double h = o.wallSpacing;
  if (o.ratio > 0.0)
    h = std::abs(o.ratio - 1.0) < 1e-12 ? o.farfield / o.outward
                                        : o.farfield * (o.ratio - 1.0) / (std::pow(o.ratio, o.outward) - 1.0);
  const std::vector<double> s = geometricSpacing(o.outward, h, o.farfield);
  std::vector<double> d;
  for (int j = 1; j <= o.outward; ++j) d.push_back(s[static_cast<std::size_t>(j)] - s[static_cast<std::size_t>(j - 1)]);
  return d;
}

// Points (i, j) of the two-dimensional grid, i fastest.
inline std::vector<Point> marchedGrid(const BodyGridOptions& o) {
  const bool closed = o.topology == BodyTopology::OGrid;
  std::vector<Point> front = innerLine(o);
  const int ni = static_cast<int>(front.size()) - 1;
  const std::vector<double> height = layerHeights(o);
  std::vector<Point> grid(front);
  grid.reserve(static_cast<std::size_t>((ni + 1) * (o.outward + 1)));
  auto at = [&](const std::vector<Point>& p, int i) -> const Point& {
    if (closed) i = (i % ni + ni) % ni;
    return p[static_cast<std::size_t>(std::clamp(i, 0, ni))];
  };
  std::vector<Point> normal(static_cast<std::size_t>(ni + 1)), next(normal);
  std::vector<int> passesAt(static_cast<std::size_t>(ni + 1), 0);
  // Place of each point between its two neighbours on the body line: its
  // distance from the one before over the sum of both distances.
  std::vector<double> share(static_cast<std::size_t>(ni + 1), 0.5);
  for (int i = closed ? 0 : 1; i < ni; ++i) {
    const Point &a = at(front, i - 1), &b = front[static_cast<std::size_t>(i)], &c = at(front, i + 1);
    const double l0 = std::hypot(b.x - a.x, b.y - a.y), l1 = std::hypot(c.x - b.x, c.y - b.y);
    share[static_cast<std::size_t>(i)] = l0 / (l0 + l1);
  }
  for (int j = 1; j <= o.outward; ++j) {
    const double d = height[static_cast<std::size_t>(j - 1)];
    // Unit normals of the front, outward (to the left of the clockwise
    // front seen from outside: (-t_y, t_x)).
    for (int i = 0; i <= ni; ++i) {
      const Point& a = at(front, i - 1);
      const Point& b = at(front, i + 1);
      const double tx = b.x - a.x, ty = b.y - a.y, t = std::hypot(tx, ty);
      normal[static_cast<std::size_t>(i)] = {-ty / t, tx / t};
    }
    if (!closed) {
      normal.front() = {0.0, -1.0};
      normal.back() = {0.0, 1.0};
    }
    // Each point's normal is averaged with its neighbours' in more passes
    // the larger the step is against the spacing along the front there, so
    // the lines stay normal to the body where the points lie far apart and
    // fan out where they crowd (at corners of the body line, and above the
    // trailing edge, where the clustered points meet the steps of the outer
    // layers: there the passes must not be cut short, or the lines cross).
    for (int i = 0; i <= ni; ++i) {
      const Point &a = at(front, i - 1), &b = front[static_cast<std::size_t>(i)], &c = at(front, i + 1);
      double spacing = std::min(std::hypot(b.x - a.x, b.y - a.y), std::hypot(c.x - b.x, c.y - b.y));
      if (spacing <= 0.0) spacing = std::max(std::hypot(b.x - a.x, b.y - a.y), std::hypot(c.x - b.x, c.y - b.y));
      const double rel = d / spacing;
      passesAt[static_cast<std::size_t>(i)] = std::min(4000, static_cast<int>(std::ceil(4.0 * rel * (1.0 + rel))));
    }
    // The points that take part in the passes, most passes first: a pass
    // works on the leading ones only.
    std::vector<int> order;
    for (int i = closed ? 0 : 1; i < ni; ++i) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      return passesAt[static_cast<std::size_t>(a)] > passesAt[static_cast<std::size_t>(b)];
    });
    auto taking = [&](int pass) {
      std::size_t n = 0;
      while (n < order.size() && passesAt[static_cast<std::size_t>(order[n])] > pass) ++n;
      return n;
    };
    auto wrap = [&](int i) { return closed ? (i % ni + ni) % ni : std::clamp(i, 0, ni); };
    // Where the front bends towards the fluid (turns left, seen along i) the
    // lines would run into each other; only there, and a few points around,
    // are the normals averaged.
    std::vector<char> bent(static_cast<std::size_t>(ni + 1), 0);
    for (int i = closed ? 0 : 1; i < ni; ++i) {
      const Point &a = at(front, i - 1), &b = front[static_cast<std::size_t>(i)], &c = at(front, i + 1);
      if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) <= 0.0) continue;
      for (int n = i - 3; n <= i + 3; ++n)
        if (closed || (n >= 0 && n <= ni)) bent[static_cast<std::size_t>(closed ? (n % ni + ni) % ni : n)] = 1;
    }
    if (closed) bent.back() = bent.front();
    std::vector<std::pair<int, Point>> moved;
    for (int pass = 0;; ++pass) {
      const std::size_t count = taking(pass);
      if (count == 0) break;
      moved.clear();
      for (std::size_t n = 0; n < count; ++n) {
        const int i = order[n];
        if (!bent[static_cast<std::size_t>(i)]) continue;
        const Point &a = at(normal, i - 1), &b = normal[static_cast<std::size_t>(i)], &c = at(normal, i + 1);
        const double x = a.x + 2.0 * b.x + c.x, y = a.y + 2.0 * b.y + c.y, l = std::hypot(x, y);
        moved.push_back({i, {x / l, y / l}});
      }
      for (const auto& [i, q] : moved) normal[static_cast<std::size_t>(i)] = q;
      if (closed) normal.back() = normal.front();
    }
    for (int i = 0; i <= ni; ++i)
      next[static_cast<std::size_t>(i)] = {front[i].x + d * normal[i].x, front[i].y + d * normal[i].y};
    // Points evened out along the new front: each moved along it towards
    // the place between its neighbours that it holds on the body line, and
    // across it by the fourth difference, which damps a zigzag from point to
    // point (the normals from the two neighbours do not see one) and leaves
    // smooth bends alone; by a small part of the layer height in each pass,
    // so that thin layers stay normal to the body.
    std::vector<Point> lap(static_cast<std::size_t>(ni + 1), Point{0.0, 0.0});
    for (int pass = 0;; ++pass) {
      const std::size_t count = taking(pass);
      if (count == 0) break;
      for (std::size_t n = 0; n < count; ++n)
        for (int i = order[n] - 1; i <= order[n] + 1; ++i) {
          const int w = wrap(i);
          if (!closed && (w == 0 || w == ni)) continue;  // the ends keep no difference
          const Point &a = at(next, w - 1), &b = next[static_cast<std::size_t>(w)], &c = at(next, w + 1);
          lap[static_cast<std::size_t>(w)] = {0.5 * (a.x + c.x) - b.x, 0.5 * (a.y + c.y) - b.y};
        }
      moved.clear();
      for (std::size_t n = 0; n < count; ++n) {
        const int i = order[n];
        const Point &a = at(next, i - 1), &b = next[static_cast<std::size_t>(i)], &c = at(next, i + 1);
        const double tx = c.x - a.x, ty = c.y - a.y, t = std::hypot(tx, ty);
        const double r = share[static_cast<std::size_t>(i)];
        const double dx = a.x + r * tx - b.x, dy = a.y + r * ty - b.y;
        const double along = std::clamp(0.5 * (dx * tx + dy * ty) / t, -0.1 * d, 0.1 * d);
        const Point &la = at(lap, i - 1), &lb = lap[static_cast<std::size_t>(i)], &lc = at(lap, i + 1);
        const double fx = lb.x - 0.5 * (la.x + lc.x), fy = lb.y - 0.5 * (la.y + lc.y);
        const double across = std::clamp(0.1 * (fy * tx - fx * ty) / t, -0.05 * d, 0.05 * d);
        moved.push_back({i, {b.x + along * tx / t - across * ty / t, b.y + along * ty / t + across * tx / t}});
      }
      for (const auto& [i, q] : moved) next[static_cast<std::size_t>(i)] = q;
      if (closed) next.back() = next.front();
    }
    // Every point a layer height away from the point it left.
    for (int i = 0; i <= ni; ++i) {
      const Point &f = front[static_cast<std::size_t>(i)], &q = next[static_cast<std::size_t>(i)];
      const double l = std::hypot(q.x - f.x, q.y - f.y);
      next[static_cast<std::size_t>(i)] = {f.x + d * (q.x - f.x) / l, f.y + d * (q.y - f.y) / l};
    }
    front = next;
    grid.insert(grid.end(), front.begin(), front.end());
  }
  return grid;
}

}  // namespace bodygrid

// The three-dimensional block: the marched grid extruded across the slab.
inline GridBlock bodyGrid(const BodyGridOptions& o) {
  using bodygrid::Point;
  const std::vector<Point> p = bodygrid::marchedGrid(o);
  const int ni = o.ni(), nj = o.nj();
  auto node = [&](int i, int j) -> const Point& { return p[static_cast<std::size_t>(i + (ni + 1) * j)]; };
  double slab = o.slab;
  if (slab <= 0.0)
    for (int i = 0; i < ni; ++i) {
      const Point &a = node(i, nj - 1), &b = node(i, nj), &c = node(i + 1, nj);
      slab = std::max({slab, std::hypot(b.x - a.x, b.y - a.y), std::hypot(c.x - b.x, c.y - b.y)});
    }
  return makeBlock(ni, nj, o.nk(), [&](int i, int j, int k) -> std::array<double, 3> {
    const Point& q = node(i, j);
    return {q.x, q.y, slab * k / o.nk()};
  });
}

// The one region with its patches: the body (o.wallType), the far field
// (type 80), symmetry planes on both slab sides; the O-grid's i-min joined to
// its i-max, the C-grid's two sides of the wake cut joined to each other.
inline CaseGrid bodyGridRegion(const BodyGridOptions& o, const GridBlock& b) {
  CaseGrid cg;
  cg.blocks.push_back(b);
  std::vector<TopologyPatch> ps;
  if (o.topology == BodyTopology::OGrid) {
    ps.push_back({30, 1, -1, -b.nj, 1, b.nk, 1, 2, -1, -b.nj, 1, b.nk});
    ps.push_back({30, 2, -1, -b.nj, 1, b.nk, 1, 1, -1, -b.nj, 1, b.nk});
    ps.push_back({o.wallType, 3, 1, b.nk, 1, b.ni});
    ps.push_back({80, 4, 1, b.nk, 1, b.ni});
  } else {
    const int w = o.wake, ni = b.ni;
    ps.push_back({80, 1, 1, b.nj, 1, b.nk});
    ps.push_back({80, 2, 1, b.nj, 1, b.nk});
    ps.push_back({30, 3, -1, -b.nk, 1, w, 1, 3, -1, -b.nk, ni, ni - w + 1});
    ps.push_back({o.wallType, 3, 1, b.nk, w + 1, ni - w});
    ps.push_back({30, 3, -1, -b.nk, ni - w + 1, ni, 1, 3, -1, -b.nk, w, 1});
    ps.push_back({80, 4, 1, b.nk, 1, b.ni});
  }
  ps.push_back({100, 5, 1, b.ni, 1, b.nj});
  ps.push_back({100, 6, 1, b.ni, 1, b.nj});
  cg.patches.push_back(ps);
  return cg;
}

// Writes the case `name` into dir: topology, grid (the family's, or a grid
// of the same counts and patches brought by the caller), the free stream as
// the initial solution, and the user and boundary input texts of the caller
// (which set the flow model, Mach number, angle of attack and numerics). A
// turbulent case then takes its initial solution and wall coordinates from
// vnprep, as a user's would.
inline void writeBodyGridCase(const std::filesystem::path& dir, const std::string& name, const BodyGridOptions& o,
                              const GridBlock& grid, const FlowState& initial, const std::string& userInput,
                              const std::string& bcInput) {
  writeCaseGrid(dir, name, bodyGridRegion(o, grid), o.levels, initial);
  writeFile(dir / (name + ".rin"), userInput);
  writeFile(dir / (name + ".rbc"), bcInput);
}

inline void writeBodyGridCase(const std::filesystem::path& dir, const std::string& name, const BodyGridOptions& o,
                              const FlowState& initial, const std::string& userInput, const std::string& bcInput) {
  writeBodyGridCase(dir, name, o, bodyGrid(o), initial, userInput, bcInput);
}

// An inviscid body-grid case run by vnsolv in a directory of its own: the
// console output, the convergence lines and the last solution written.
struct BodyGridRun {
  RunResult result;
  std::vector<ConvergenceLine> lines;
  RegionSolution solution;
  // First iteration at which the density residual has fallen by `orders`; 0: never.
  int itersTo(double orders) const {
    for (const ConvergenceLine& l : lines)
      if (l.logRes <= -orders) return l.iter;
    return 0;
  }
};

inline BodyGridRun runBodyGridCase(const BodyGridOptions& o, const FlowState& initial, const std::string& userInput,
                                   const std::string& bcInput) {
  TempDir dir;
  writeBodyGridCase(dir.path, "body", o, initial, userInput, bcInput);
  BodyGridRun r;
  r.result = vnsolv(dir.path, "body");
  r.lines = convergenceLines(r.result.out);
  if (r.result.status == 0 && !r.lines.empty()) {
    char name[32];
    std::snprintf(name, sizeof name, "body.rsoa_%06d", r.lines.back().iter);
    r.solution = readSolutionText(dir.path / name, 1).at(0);
  }
  return r;
}

}  // namespace vorn::test
