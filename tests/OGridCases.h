// O-grids around two-dimensional bodies for multigrid and lift tests: a
// circular cylinder of diameter 1 m and a NACA 0012 section of chord 1 m whose
// trailing edge is rounded by a circle of 0.02 chords (a smooth body, so the grid lines
// leave the trailing edge without a wedge). The grid runs around the body in
// i (clockwise; i-min and i-max of the one region, joined by a type-30 pair,
// meet behind the cylinder and at the section's leading edge), outward in j
// to a far-field circle and across a slab between two symmetry planes in k.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "TestUtil.h"
#include "CaseFiles.h"

namespace vorn::test {

enum class Body { Cylinder, Section };

struct OGridOptions {
  Body body = Body::Cylinder;
  int ni = 64, nj = 16, nk = 8;  // cells around, outward, across the slab
  double farfield = 10.5;         // radius of the far-field circle [m]
  double firstCell = 0.0;         // height of the wall cells [m]; 0: radii in geometric progression
  double slab = 0.0;              // thickness of the slab [m]; 0: the largest edge of a far-field cell
  int levels = 3;
};

// The cylinder of the tests: 64 x 16 x 8 cells to a circle of radius 10.5 m.
inline OGridOptions cylinderGrid() { return {}; }

// The section of the tests: 64 x 16 x 8 cells, wall cells 0.03 chords high,
// far field at 15 chords from the mid-chord point.
inline OGridOptions sectionGrid() {
  OGridOptions o;
  o.body = Body::Section;
  o.farfield = 15.0;
  o.firstCell = 0.03;
  return o;
}

namespace ogrid {

constexpr double kPi = std::numbers::pi;

// Half thickness of the NACA 0012 with the closed trailing edge, and its slope.
inline double naca(double x) {
  const double s = std::sqrt(std::max(x, 0.0));
  return 0.6 * (0.2969 * s - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1036 * x * x * x * x);
}
inline double nacaSlope(double x) {
  return 0.6 * (0.14845 / std::sqrt(x) - 0.1260 - 0.7032 * x + 0.8529 * x * x - 0.4144 * x * x * x);
}

struct Point {
  double x, y;
};

// Upper surface of the section from the leading edge (0, 0) to the rear point,
// densely sampled: the NACA 0012 up to where a circle of radius r about a
// point of the chord line touches it, then that circle. Scaled to chord 1.
inline std::vector<Point> sectionUpperSurface(double r) {
  // Tangent point: the normal from (x, naca(x)) meets the chord line at
  // distance r.
  auto gap = [&](double x) { return naca(x) * std::sqrt(1.0 + nacaSlope(x) * nacaSlope(x)) - r; };
  double lo = 0.5, hi = 1.0 - 1e-12;
  for (int it = 0; it < 200; ++it) {
    const double mid = 0.5 * (lo + hi);
    (gap(mid) > 0.0 ? lo : hi) = mid;
  }
  const double xt = lo, yt = naca(xt);
  const double centre = xt + yt * nacaSlope(xt);
  const double chord = centre + r;
  const double phiT = std::atan2(yt, xt - centre);

  std::vector<Point> pts;
  const int nFoil = 20000, nArc = 4000;
  for (int n = 0; n <= nFoil; ++n) {
    const double b = kPi * n / nFoil;
    const double x = 0.5 * xt * (1.0 - std::cos(b));
    pts.push_back({x / chord, naca(x) / chord});
  }
  for (int n = 1; n <= nArc; ++n) {
    const double phi = phiT * (1.0 - static_cast<double>(n) / nArc);
    pts.push_back({(centre + r * std::cos(phi)) / chord, r * std::sin(phi) / chord});
  }
  return pts;
}

// Positions of ni + 1 points along a closed curve given densely from its rear
// point clockwise back to it: a fraction `share` of the points is spaced by
// the turning of the curve (smoothed along it over a few hundredths of its
// length), the rest evenly by arc length, so the points gather where the
// curve bends, at the leading edge and the rounded trailing edge; `passes`
// rounds of neighbour averaging then even out the spacing from point to point.
inline std::vector<Point> distribute(const std::vector<Point>& curve, int ni, double share, int passes) {
  // The curve resampled at equal arc lengths.
  std::vector<double> s(curve.size(), 0.0);
  for (std::size_t n = 1; n < curve.size(); ++n)
    s[n] = s[n - 1] + std::hypot(curve[n].x - curve[n - 1].x, curve[n].y - curve[n - 1].y);
  const int m = 20000;
  std::vector<Point> even(static_cast<std::size_t>(m + 1));
  for (std::size_t n = 0, c = 0; n <= static_cast<std::size_t>(m); ++n) {
    const double a = s.back() * static_cast<double>(n) / m;
    while (c + 2 < s.size() && s[c + 1] < a) ++c;
    const double t = std::clamp((a - s[c]) / (s[c + 1] - s[c]), 0.0, 1.0);
    even[n] = {curve[c].x + t * (curve[c + 1].x - curve[c].x), curve[c].y + t * (curve[c + 1].y - curve[c].y)};
  }
  // Turning angle at each sample, smoothed by three passes of a running mean.
  std::vector<double> turn(static_cast<std::size_t>(m), 0.0);
  auto dir = [&](int n) {
    const Point& p = even[static_cast<std::size_t>((n % m + m) % m)];
    const Point& q = even[static_cast<std::size_t>(((n + 1) % m + m) % m)];
    return std::atan2(q.y - p.y, q.x - p.x);
  };
  for (int n = 0; n < m; ++n) turn[static_cast<std::size_t>(n)] = std::abs(std::remainder(dir(n) - dir(n - 1), 2.0 * kPi));
  const int h = m / 150;
  for (int pass = 0; pass < 3; ++pass) {
    std::vector<double> sum(static_cast<std::size_t>(m + 1), 0.0);
    for (int n = 0; n < m; ++n) sum[static_cast<std::size_t>(n + 1)] = sum[static_cast<std::size_t>(n)] + turn[static_cast<std::size_t>(n)];
    std::vector<double> out(static_cast<std::size_t>(m));
    for (int n = 0; n < m; ++n) {
      double v = 0.0;
      for (int d = -h; d <= h; ++d) v += turn[static_cast<std::size_t>(((n + d) % m + m) % m)];
      out[static_cast<std::size_t>(n)] = v / (2 * h + 1);
    }
    turn = out;
  }
  double total = 0.0;
  for (double t : turn) total += t;
  std::vector<double> w(static_cast<std::size_t>(m + 1), 0.0);
  for (int n = 0; n < m; ++n)
    w[static_cast<std::size_t>(n + 1)] = w[static_cast<std::size_t>(n)] + (1.0 - share) / m + share * turn[static_cast<std::size_t>(n)] / total;
  // Arc-length positions of the points (in samples), their spacing then
  // evened out by a few passes of neighbour averaging.
  std::vector<double> at(static_cast<std::size_t>(ni + 1));
  std::size_t c = 0;
  for (int i = 0; i <= ni; ++i) {
    const double target = w.back() * i / ni;
    while (c + 2 < w.size() && w[c + 1] < target) ++c;
    at[static_cast<std::size_t>(i)] = c + std::clamp((target - w[c]) / (w[c + 1] - w[c]), 0.0, 1.0);
  }
    for (int pass = 0; pass < passes; ++pass)
    for (int i = 1; i < ni; ++i) {
      double& a = at[static_cast<std::size_t>(i)];
      a += 0.5 * (0.5 * (at[static_cast<std::size_t>(i - 1)] + at[static_cast<std::size_t>(i + 1)]) - a);
    }
  std::vector<Point> out;
  for (int i = 0; i <= ni; ++i) {
    const double a = at[static_cast<std::size_t>(i)];
    const std::size_t n = std::min(static_cast<std::size_t>(a), static_cast<std::size_t>(m - 1));
    const double t = a - static_cast<double>(n);
    out.push_back({even[n].x + t * (even[n + 1].x - even[n].x), even[n].y + t * (even[n + 1].y - even[n].y)});
  }
  out.back() = out.front();
  return out;
}

// Wall points of the body, ni + 1 of them, clockwise from the rear point.
inline std::vector<Point> wallPoints(const OGridOptions& o) {
  std::vector<Point> w;
  if (o.body == Body::Cylinder) {
    for (int i = 0; i <= o.ni; ++i) {
      const double t = -2.0 * kPi * i / o.ni;
      w.push_back({0.5 * std::cos(t), 0.5 * std::sin(t)});
    }
    return w;
  }
  const std::vector<Point> upper = sectionUpperSurface(0.02);
  std::vector<Point> loop;
  for (auto it = upper.rbegin(); it != upper.rend(); ++it) loop.push_back({it->x, -it->y});  // lower, rear to front
  for (std::size_t n = 1; n < upper.size(); ++n) loop.push_back(upper[n]);                   // upper, front to rear
  return distribute(loop, o.ni, 0.3, 40);
}

}  // namespace ogrid

// The grid: from each wall point a line leaves along the wall normal and
// bends, within about a chord, towards the far-field point at the same
// fraction of the way round; the distance from the wall grows geometrically.
inline GridBlock oGrid(const OGridOptions& o) {
  using ogrid::Point;
  const std::vector<Point> wall = ogrid::wallPoints(o);
  const double cx = o.body == Body::Cylinder ? 0.0 : 0.5;
  const int ni = o.ni;
  std::vector<Point> far, normal;
  for (int i = 0; i <= ni; ++i) {
    // Outward normal from the neighbouring wall points (the curve closes on itself).
    const Point& a = wall[static_cast<std::size_t>(i == 0 ? ni - 1 : i - 1)];
    const Point& b = wall[static_cast<std::size_t>(i == ni ? 1 : i + 1)];
    const double tx = b.x - a.x, ty = b.y - a.y, t = std::hypot(tx, ty);
    normal.push_back({-ty / t, tx / t});
    const double u = -2.0 * ogrid::kPi * i / ni;
    const double v = std::atan2(normal.back().y, normal.back().x);
    const double th = u + 0.25 * std::remainder(v - u, 2.0 * ogrid::kPi);
    far.push_back({cx + o.farfield * std::cos(th), o.farfield * std::sin(th)});
  }
  far.back() = far.front();
  // Fractions of the way out: (q^j - 1) / (q^nj - 1), q from the height of the
  // wall cells, or q^nj = farfield / 0.5 (a polar grid for the cylinder).
  double q = std::pow(o.farfield / 0.5, 1.0 / o.nj);
  if (o.firstCell > 0.0) {
    const double target = o.firstCell / (o.farfield - 0.5);
    double lo = 1.0 + 1e-9, hi = 3.0;
    for (int it = 0; it < 200; ++it) {
      const double mid = 0.5 * (lo + hi);
      ((mid - 1.0) / (std::pow(mid, o.nj) - 1.0) > target ? lo : hi) = mid;
    }
    q = 0.5 * (lo + hi);
  }
  const double bend = 1.0 / o.farfield;

  auto node = [&](int i, int j) -> Point {
    const Point& w = wall[static_cast<std::size_t>(i)];
    const Point& f = far[static_cast<std::size_t>(i)];
    const Point& n = normal[static_cast<std::size_t>(i)];
    const double g = (std::pow(q, j) - 1.0) / (std::pow(q, o.nj) - 1.0);
    const double d = std::hypot(f.x - w.x, f.y - w.y);
    const double b = (1.0 - std::exp(-g / bend)) / (1.0 - std::exp(-1.0 / bend));
    const double ex = (1.0 - b) * n.x + b * (f.x - w.x) / d, ey = (1.0 - b) * n.y + b * (f.y - w.y) / d;
    return {w.x + g * d * ex, w.y + g * d * ey};
  };
  double slab = o.slab;
  if (slab <= 0.0)
    for (int i = 0; i < o.ni; ++i) {
      const Point a = node(i, o.nj - 1), b = node(i, o.nj), c = node(i + 1, o.nj);
      slab = std::max({slab, std::hypot(b.x - a.x, b.y - a.y), std::hypot(c.x - b.x, c.y - b.y)});
    }
  // The section's grid is cut at the leading edge: the cells there are wider
  // around the body than at the rounded trailing edge, where the residual
  // smoothing, which stops at the cut, would hold the steps back.
  const int shift = o.body == Body::Section ? o.ni / 2 : 0;
  return makeBlock(o.ni, o.nj, o.nk, [&](int i, int j, int k) -> std::array<double, 3> {
    const Point p = node((i + shift) % o.ni, j);
    return {p.x, p.y, slab * k / o.nk};
  });
}

// The section's grid made exactly mirror-symmetric about the chord line: the
// nodes of the lower half (i past the trailing edge) are the mirror images of
// those of the upper half, the leading- and trailing-edge lines on y = 0.
inline GridBlock mirrorSymmetric(GridBlock b) {
  for (int k = 0; k <= b.nk; ++k)
    for (int j = 0; j <= b.nj; ++j)
      for (int i = 0; i <= b.ni; ++i) {
        const long long n = b.at(i, j, k);
        if (2 * i == b.ni || i == 0 || i == b.ni) {
          b.c[1][static_cast<std::size_t>(n)] = 0.0;
        } else if (2 * i > b.ni) {
          const long long m = b.at(b.ni - i, j, k);
          b.c[0][static_cast<std::size_t>(n)] = b.c[0][static_cast<std::size_t>(m)];
          b.c[1][static_cast<std::size_t>(n)] = -b.c[1][static_cast<std::size_t>(m)];
          b.c[2][static_cast<std::size_t>(n)] = b.c[2][static_cast<std::size_t>(m)];
        }
      }
  return b;
}

// One region: i-min joined to i-max, the body a slip wall (patch 3), the
// far-field circle (patch 4), symmetry planes on both sides of the slab.
inline CaseGrid oGridRegion(const GridBlock& b) {
  CaseGrid cg;
  cg.blocks.push_back(b);
  cg.patches.push_back({{30, 1, -1, -b.nj, 1, b.nk, 1, 2, -1, -b.nj, 1, b.nk},
                        {30, 2, -1, -b.nj, 1, b.nk, 1, 1, -1, -b.nj, 1, b.nk},
                        {60, 3, 1, b.nk, 1, b.ni},
                        {80, 4, 1, b.nk, 1, b.ni},
                        {100, 5, 1, b.ni, 1, b.nj},
                        {100, 6, 1, b.ni, 1, b.nj}});
  return cg;
}

// Free stream of the O-grid cases: Mach number and angle of attack at
// 1e5 Pa and 288.15 K.
struct FreeStream {
  double mach = 0.3;
  double attack = 0.0;  // degrees
  double reynolds = 0.0;  // per metre, laminar flow with a no-slip body; 0: inviscid
  FlowState state() const {
    const double rho = 100000.0 / (287.0 * 288.15), c = std::sqrt(1.4 * 287.0 * 288.15);
    const double a = attack * std::numbers::pi / 180.0, q = mach * c;
    return {rho, q * std::cos(a), q * std::sin(a), 0.0, 100000.0, 1.4};
  }
};

// An O-grid case: grid, free stream and the settings of the run.
struct OGridCase {
  OGridOptions grid;
  FreeStream flow;
  double cfl = 3.0;
  double smoocf = -1.0;  // residual smoothing; not above 0: none
  int cycle = 0;         // 0 single grid, 1 V-cycle, 2 W-cycle
  double mgSmoocf = 0.0;  // smoothing of the multigrid corrections
};

// The cylinder at Mach 0.3 and the section at Mach 0.5 and 1.25 degrees.
inline OGridCase cylinderCase() { return {cylinderGrid(), {0.3, 0.0}}; }
inline OGridCase sectionCase() { return {sectionGrid(), {0.5, 1.25}}; }

// User input of an O-grid case: central scheme, steady. The fourth-difference
// dissipation is 1/32 (the input default is 1/128): with less, a multistage
// step damps the waves four cells long along the direction that sets the time
// step of a stretched cell too little, and the coarse-level corrections feed
// them (the two-level V-cycle on the section grows from a converged state).
// With a Reynolds number the flow is laminar at a constant viscosity.
inline std::string oGridInput(const OGridCase& c) {
  const FlowState s = c.flow.state();
  const double speed = std::hypot(s.u, s.v);
  char viscous[256] = "";
  if (c.flow.reynolds > 0.0)
    std::snprintf(viscous, sizeof viscous,
                  "VISCLAM    %.15g\nPRLAM      0.72\nPRTURB     0.9\n#\n"
                  "# FLOWMODEL\nMODEL      1\nMOVEGRID   0\n#\n"
                  "# VISCMODEL\nMODEL      0\nREFTEMP    288.15\nSUTHCOEF   110.4\n",
                  s.rho * speed / c.flow.reynolds);
  else
    std::snprintf(viscous, sizeof viscous, "#\n# FLOWMODEL\nMODEL      0\nMOVEGRID   0\n");
  char buf[2048];
  std::snprintf(buf, sizeof buf,
                "Flow around a body on an O-grid.\n\n"
                "# REFERENCE\nABSVEL     %.15g\nPRESS      100000.0\nDENS       %.15g\nCP         1004.5\n"
                "GAMMA      1.4\nLENGTH     1.0\n%s#\n"
                "# NUMERICS\nCFL        %g\nSMOOCF     %g\nDISCR      0\nK4INV      32.0\n#\n"
                "# TIMESTEP\nFLOWTYPE     0\nMAXITER      1000\nRESTOL       1.0e-30\nWRIITER      100000\n"
                "PRNITER      100\nSTARTITER    0\n#\n"
                "# MULTIGRID\nSTART      1\nCYCLE      %d\nSMOOCF     %g\n#\n"
                "# FORCES\nTYPE       1\n#\n"
                "# FORMATS\nGRID       0\nSOLUTION   0\nCONVER     0\n#\n",
                speed, s.rho, viscous, c.cfl, c.smoocf, c.cycle, c.mgSmoocf);
  return buf;
}

// The body is a slip wall, or an adiabatic no-slip wall in laminar flow.
inline std::string oGridBoundaryInput(const FreeStream& fs) {
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "Free stream at the far-field circle; the body is a %s wall counted in the forces.\n\n"
                "# BC_FARF\nMACH       %.15g\nATTACK     %.15g\nSLIP       0.0\nPRESS      100000.0\n"
                "TEMP       288.15\nEXTERNAL   0\n#\n%s",
                fs.reynolds > 0.0 ? "no-slip" : "slip", fs.mach, fs.attack,
                fs.reynolds > 0.0 ? "# BC_NOSLIP\nADIABAT    1\nCOMPFORCE  1\nEXTERNAL   0\n#\n"
                                  : "# BC_SLIPW\nEXTRAPOL   0\nMAXCHANGE  1.0\nCOMPFORCE  1\nEXTERNAL   0\n#\n");
  return buf;
}

// Writes the case `name` into dir: topology, grid, the free stream as the
// initial solution, user and boundary input.
// The grid may be given (a variant of the case's own).
inline void writeOGridCase(const std::filesystem::path& dir, const std::string& name, const OGridCase& c,
                           const GridBlock& grid) {
  writeCaseGrid(dir, name, oGridRegion(grid), c.grid.levels, c.flow.state());
  writeFile(dir / (name + ".rin"), oGridInput(c));
  writeFile(dir / (name + ".rbc"), oGridBoundaryInput(c.flow));
}
inline void writeOGridCase(const std::filesystem::path& dir, const std::string& name, const OGridCase& c) {
  writeOGridCase(dir, name, c, oGrid(c.grid));
}

}  // namespace vorn::test
