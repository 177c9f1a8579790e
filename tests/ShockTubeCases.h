// Shock tubes: a closed tube along x, one cell across between symmetry
// planes, slip walls at its two ends, a diaphragm between a left and a right
// state at rest; the exact solution of its Riemann problem, and what a
// solution of the tube holds (density error, totals of the conserved
// quantities).
#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "CaseFiles.h"
#include "TestUtil.h"

namespace vorn::test {

// A state of the tube: density, velocity along x, pressure.
struct TubeState {
  double rho = 1.0, u = 0.0, p = 1.0;
};

// Sod's problem and a tube with a pressure ratio of 100, in units of a
// density of 1 kg/m^3 and a pressure of kPressureUnit (states of order one
// keep the gas near room temperature with the cp of air).
constexpr double kPressureUnit = 1.0e5;
inline const TubeState kSodLeft{1.0, 0.0, 1.0}, kSodRight{0.125, 0.0, 0.1};
inline const TubeState kRatio100Left{1.0, 0.0, 1.0}, kRatio100Right{0.125, 0.0, 0.01};

// Exact solution of the Riemann problem of an ideal gas, sampled at
// s = x / t (units of the states).
class ExactRiemann {
 public:
  ExactRiemann(const TubeState& l, const TubeState& r, double gamma = AIR_GAMMA) : l_(l), r_(r), g_(gamma) {
    cl_ = std::sqrt(g_ * l.p / l.rho);
    cr_ = std::sqrt(g_ * r.p / r.rho);
    double p = std::max(1e-12, 0.5 * (l.p + r.p));  // Newton's iteration on the star pressure
    for (int it = 0; it < 200; ++it) {
      double fl, dl, fr, dr;
      side(p, l_, cl_, fl, dl);
      side(p, r_, cr_, fr, dr);
      const double f = fl + fr + (r_.u - l_.u);
      const double next = std::max(1e-14, p - f / (dl + dr));
      if (std::abs(next - p) < 1e-15 * (next + p)) {
        p = next;
        break;
      }
      p = next;
    }
    double fl, dl, fr, dr;
    side(p, l_, cl_, fl, dl);
    side(p, r_, cr_, fr, dr);
    pStar_ = p;
    uStar_ = 0.5 * (l_.u + r_.u) + 0.5 * (fr - fl);
  }

  double starPressure() const { return pStar_; }
  double starVelocity() const { return uStar_; }

  TubeState at(double s) const {
    const bool left = s <= uStar_;
    const TubeState& k = left ? l_ : r_;
    const double c = left ? cl_ : cr_;
    const double sign = left ? 1.0 : -1.0;  // mirror the right side onto the left
    const double u = sign * k.u, ss = sign * s, us = sign * uStar_;
    TubeState out;
    if (pStar_ > k.p) {  // shock
      const double q = pStar_ / k.p, gm = (g_ - 1.0) / (g_ + 1.0);
      const double shock = u - c * std::sqrt((g_ + 1.0) / (2.0 * g_) * q + (g_ - 1.0) / (2.0 * g_));
      if (ss <= shock)
        out = {k.rho, u, k.p};
      else
        out = {k.rho * (q + gm) / (gm * q + 1.0), us, pStar_};
    } else {  // rarefaction
      const double cStar = c * std::pow(pStar_ / k.p, (g_ - 1.0) / (2.0 * g_));
      const double head = u - c, tail = us - cStar;
      if (ss <= head) {
        out = {k.rho, u, k.p};
      } else if (ss >= tail) {
        out = {k.rho * std::pow(pStar_ / k.p, 1.0 / g_), us, pStar_};
      } else {
        const double f = 2.0 / (g_ + 1.0) + (g_ - 1.0) / ((g_ + 1.0) * c) * (u - ss);
        out = {k.rho * std::pow(f, 2.0 / (g_ - 1.0)), 2.0 / (g_ + 1.0) * (c + 0.5 * (g_ - 1.0) * u + ss),
               k.p * std::pow(f, 2.0 * g_ / (g_ - 1.0))};
      }
    }
    out.u *= sign;
    return out;
  }

 private:
  // The velocity jump across the wave of one side at the star pressure p,
  // and its derivative.
  void side(double p, const TubeState& k, double c, double& f, double& df) const {
    if (p > k.p) {
      const double a = 2.0 / ((g_ + 1.0) * k.rho), b = (g_ - 1.0) / (g_ + 1.0) * k.p;
      const double root = std::sqrt(a / (p + b));
      f = (p - k.p) * root;
      df = root * (1.0 - 0.5 * (p - k.p) / (b + p));
    } else {
      f = 2.0 * c / (g_ - 1.0) * (std::pow(p / k.p, (g_ - 1.0) / (2.0 * g_)) - 1.0);
      df = 1.0 / (k.rho * c) * std::pow(p / k.p, -(g_ + 1.0) / (2.0 * g_));
    }
  }

  TubeState l_, r_;
  double g_, cl_ = 0, cr_ = 0, pStar_ = 0, uStar_ = 0;
};

// The tube: cells along x over length metres, the diaphragm at the fraction
// diaphragm of the length, cellsAcross cells of width across metres (the
// cell length when 0) in y and z (as many as the grid levels need to
// halve); cut into parts regions of equal cell counts along x.
struct ShockTube {
  TubeState left = kSodLeft, right = kSodRight;
  int cells = 100;
  int cellsAcross = 1;
  int parts = 1;
  int levels = 1;
  double length = 1.0;
  double diaphragm = 0.5;
  double across = 0.0;
  // The time unit of the states: length / sqrt(kPressureUnit / 1 kg/m^3).
  double timeUnit() const { return length / std::sqrt(kPressureUnit); }
  double h() const { return length / cells; }
  double width() const { return across > 0.0 ? across : h(); }
  // The tube's state at x (m) at the time t (s); t = 0 the initial state.
  TubeState exact(double x, double t) const {
    const double xd = diaphragm * length;
    if (t <= 0.0) return x < xd ? left : right;
    const ExactRiemann e(left, right);
    const double v = std::sqrt(kPressureUnit);
    return e.at((x - xd) / (t * v));
  }
};

inline std::array<double, 5> tubeConservative(const TubeState& s) {
  const double rho = s.rho, u = s.u * std::sqrt(kPressureUnit), p = s.p * kPressureUnit;
  return {rho, rho * u, 0.0, 0.0, p / (AIR_GAMMA - 1.0) + 0.5 * rho * u * u};
}

inline CaseGrid shockTubeGrid(const ShockTube& t) {
  const double h = t.h(), w = t.width();
  const GridBlock b = makeBlock(t.cells, t.cellsAcross, t.cellsAcross, [&](int i, int j, int k) -> std::array<double, 3> {
    return {h * i, w * j, w * k};
  });
  return cutBlock(b, t.parts, 1, {60, 60, 100, 100, 100, 100});
}

// Settings of a tube run: explicit Runge-Kutta steps (solverType 1) or dual
// time stepping (2), the scheme's key lines of "# NUMERICS" and the times in
// units of ShockTube::timeUnit.
struct TubeRun {
  int solverType = 1;
  int discr = 0;
  int order = 2;
  double cfl = 2.0;
  double smoocf = -1.0;
  int cycle = 0;
  double timeStep = 1.0;  // the largest step (explicit) or the physical step (dual time)
  double endTime = 0.2;
  int maxSubIter = 200;
  double tolSubIter = 1e-4;
};

// The user input of a tube run; the end time is also the only output time.
inline std::string shockTubeInput(const ShockTube& t, const TubeRun& r) {
  RunSettings s;
  s.discr = r.discr;
  s.order = r.order;
  s.cfl = r.cfl;
  s.smoocf = r.smoocf;
  s.cycle = r.cycle;
  s.flowType = 1;
  s.solverType = r.solverType;
  s.timeStep = r.timeStep * t.timeUnit();
  s.maxTime = r.endTime * t.timeUnit();
  s.wriTime = s.maxTime;
  s.prnTime = 0.0;
  s.maxSubIter = r.maxSubIter;
  s.tolSubIter = r.tolSubIter;
  std::string input = userInputText(s);
  setInputKey(input, "ABSVEL", number(std::sqrt(AIR_GAMMA * kPressureUnit)));
  setInputKey(input, "PRESS", number(kPressureUnit));
  setInputKey(input, "DENS", number(1.0));
  return input;
}

// How the initial solution of a tube is written: by the test, the state of
// the diaphragm's side in every cell, with the dummy cells of each region as
// their centre's side gives them, multiplied by dummyFactor (1: the states
// the boundary conditions and the neighbours give them before the diaphragm
// opens); or by vnprep, from one "# INITFLOW" block per region with the
// state of its centre, as a user starts a tube whose diaphragm lies between
// regions (vnprep writes each region's own state into all its dummy cells).
struct TubeStart {
  bool vnprep = false;
  double dummyFactor = 1.0;
};

// Writes the case "tube" into dir: topology, grid, user and boundary input,
// and the initial solution of time 0 as start says.
inline void writeShockTubeCase(const std::filesystem::path& dir, const ShockTube& t, const TubeRun& r,
                               const TubeStart& start = {}) {
  const CaseGrid cg = shockTubeGrid(t);
  writeTopologyAndGrid(dir, "tube", cg, t.levels);
  const int perPart = t.cells / t.parts;
  std::string input = shockTubeInput(t, r);
  if (start.vnprep) {
    for (int reg = 1; reg <= t.parts; ++reg) {
      const TubeState s = t.exact(((reg - 1) * perPart + 0.5 * perPart) * t.h(), 0.0);
      input += "# INITFLOW\n" + keyLine("REGION", std::to_string(reg) + " " + std::to_string(reg)) + "\n" +
               keyLine("VELX", number(s.u * std::sqrt(kPressureUnit))) + "\n" + keyLine("VELY", "0.0") + "\n" +
               keyLine("VELZ", "0.0") + "\n" + keyLine("PRESS", number(s.p * kPressureUnit)) + "\n" +
               keyLine("DENS", number(s.rho)) + "\n#\n";
    }
  }
  writeFile(dir / "tube.rin", input);
  writeFile(dir / "tube.rbc", inputText("Boundary input of a tube.", {slipWallSection()}));
  if (start.vnprep) {
    const RunResult prep = run(program("vnprep") + " tube 1", dir);
    if (prep.status != 0 || !std::filesystem::exists(dir / "tube.rsoa_0.00000E+00"))
      throw std::runtime_error("vnprep cannot write the tube's initial solution:\n" + prep.out);
    return;
  }
  writeFile(dir / "tube.rsoa_0.00000E+00", solutionText(cg, [&](int reg, int i, int j, int k) {
              const double x = ((reg - 1) * perPart + i - 0.5) * t.h();
              auto q = tubeConservative(t.exact(x, 0.0));
              const bool dummy = i < 1 || i > perPart || j != 1 || k != 1;
              if (dummy)
                for (double& v : q) v *= start.dummyFactor;
              return q;
            }));
}

// The cells of a tube's solution along x (the row j = k = 1: the flow is the
// same in every row), regions in order.
inline std::vector<std::array<double, 5>> tubeCells(const std::vector<RegionSolution>& sol) {
  std::vector<std::array<double, 5>> cells;
  for (const RegionSolution& r : sol)
    for (int i = 1; i <= r.ni; ++i) {
      std::array<double, 5> q{};
      for (int n = 0; n < 5; ++n) q[static_cast<std::size_t>(n)] = r.cv[n][static_cast<std::size_t>(r.cell(i, 1, 1))];
      cells.push_back(q);
    }
  return cells;
}

// The solution of the end of a run of the case "tube" in dir: the solution
// file other than the initial one.
inline std::vector<RegionSolution> finalTubeSolution(const std::filesystem::path& dir, int parts) {
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("tube.rsoa_", 0) == 0 && name != "tube.rsoa_0.00000E+00") return readSolutionText(e.path(), parts);
  }
  return {};
}

// Mean absolute density error against the exact solution at time t (s), in
// units of the left density.
inline double tubeDensityError(const ShockTube& t, const std::vector<std::array<double, 5>>& cells, double time) {
  double sum = 0.0;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const double x = (static_cast<double>(i) + 0.5) * t.h();
    sum += std::abs(cells[i][0] - t.exact(x, time).rho);
  }
  return sum / static_cast<double>(cells.size()) / t.left.rho;
}

// Totals of the conserved quantities over the tube's cells (per unit cell
// volume: the cells are equal).
inline std::array<double, 5> tubeTotals(const std::vector<std::array<double, 5>>& cells) {
  std::array<double, 5> s{};
  for (const auto& q : cells)
    for (std::size_t n = 0; n < 5; ++n) s[n] += q[n];
  return s;
}

}  // namespace vorn::test
