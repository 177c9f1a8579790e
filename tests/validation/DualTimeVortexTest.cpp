// Dual time stepping on an isentropic vortex convected through a periodic
// box: second-order accuracy in time, the inner-iteration lines at both
// verbosities, and agreement of the single-grid and multigrid inner
// iterations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "CaseFiles.h"
#include "LocalTimeStep.h"
#include "Routines.h"
#include "TestUtil.h"

namespace vorn::test {
namespace {

namespace fs = std::filesystem;

constexpr double HALF_WIDTH = 5.0;  // the box spans [-5, 5] m in x and y; vortex radius 1 m
constexpr double STRENGTH = 2.5;    // vortex strength in units of sqrt(p/rho) of the free stream

// Cells of the box in x and y, and its thickness in cells.
struct VortexGrid {
  int nxy = 32, nz = 2;
  double h() const { return 2.0 * HALF_WIDTH / nxy; }
};

// The free stream of the box: that of the tests, or the same state at a
// lower Mach number. The vortex's strength scales with the Mach number, so
// that its swirl keeps the same share of the free-stream speed.
struct VortexFlow {
  double mach = FREE_MACH;
  FlowState stream() const {
    FlowState f = freeStream();
    f.u *= mach / FREE_MACH;
    return f;
  }
  double strength() const { return STRENGTH * mach / FREE_MACH; }
};

// Time for the vortex to travel half the box.
double halfPeriod(const VortexFlow& vf = {}) { return HALF_WIDTH / vf.stream().u; }

// Isentropic vortex centred at the origin on the free stream: an exact
// steady solution of the Euler equations in the frame moving with the flow.
std::array<double, 5> vortexState(double x, double y, const VortexFlow& vf = {}) {
  const FlowState f = vf.stream();
  const double strength = vf.strength();
  const double scale = std::sqrt(f.p / f.rho);
  const double pi = 3.141592653589793;
  const double r2 = x * x + y * y;
  const double e = strength / (2.0 * pi) * std::exp(0.5 * (1.0 - r2));
  const double t = 1.0 - (AIR_GAMMA - 1.0) * strength * strength / (8.0 * AIR_GAMMA * pi * pi) * std::exp(1.0 - r2);
  const double rho = f.rho * std::pow(t, 1.0 / (AIR_GAMMA - 1.0));
  const double p = f.p * std::pow(t, AIR_GAMMA / (AIR_GAMMA - 1.0));
  const double u = f.u - scale * e * y, v = scale * e * x;
  return {rho, rho * u, rho * v, 0.0, p / (AIR_GAMMA - 1.0) + 0.5 * rho * (u * u + v * v)};
}

RunSettings vortexSettings(double timeStep, double maxTime, int cycle) {
  RunSettings s;
  s.discr = 0;
  s.cfl = 3.0;
  s.smoocf = 0.6;
  s.cycle = cycle;
  s.flowType = 1;
  s.solverType = 2;
  s.timeStep = timeStep;
  s.maxTime = maxTime;
  s.wriTime = 10.0 * maxTime;
  s.prnTime = 0.0;
  s.maxSubIter = 500;
  s.tolSubIter = 1e-8;
  return s;
}

// The case "vortex" in dir: periodic in x and y, symmetry planes in z; with
// `precond` low-Mach preconditioning at the free stream's Mach number.
void writeVortexCase(const fs::path& dir, const VortexGrid& vg, int levels, const RunSettings& s,
                     const VortexFlow& vf = {}, bool precond = false) {
  const double h = vg.h();
  const GridBlock b = makeBlock(vg.nxy, vg.nxy, vg.nz, [&](int i, int j, int k) -> std::array<double, 3> {
    return {-HALF_WIDTH + h * i, -HALF_WIDTH + h * j, h * k};
  });
  const CaseGrid cg = singleRegion(b, {PERIODIC_FACES, PERIODIC_FACES, PERIODIC_FACES, PERIODIC_FACES, 100, 100});
  writeFile(dir / "vortex.rtp", topologyText(cg, levels));
  writeFile(dir / "vortex.rgra", gridText(cg));
  // The vortex in every cell of time 0, dummy layers included.
  writeFile(dir / "vortex.rsoa_0.00000E+00", solutionText(cg, [&](int, int i, int j, int) {
              return vortexState(-HALF_WIDTH + (i - 0.5) * h, -HALF_WIDTH + (j - 0.5) * h, vf);
            }));
  std::string input = userInputText(s);
  setInputKey(input, "ABSVEL", number(vf.stream().u));
  if (precond) addInputKey(input, "# TIMESTEP", "PRECONDON", "1");
  writeFile(dir / "vortex.rin", input);
  writeFile(dir / "vortex.rbc", boundaryInputText());
}

// The smallest local time step of the interior of the initial vortex (CFL 1)
// and the region of the case, whose scheme sets the CFL number of the
// start-up's explicit steps.
double smallestLocalStep(const VortexGrid& vg, const VortexFlow& vf, double* startUpCfl = nullptr) {
  TempDir dir;
  writeVortexCase(dir.path, vg, 1, vortexSettings(1.0, 1.0, 0), vf);
  Global g;
  g.inputDir = dir.path.string() + "/";
  g.outputDir = g.inputDir;
  g.casename = "vortex";
  initFlowSolver(g);
  g.deltaT = 1e30;
  timeStepInviscid(g, regionOf(g, 1));
  if (startUpCfl) *startUpCfl = 0.5 * rungeKuttaCflBound(regionOf(g, 1));
  return g.deltaT;
}

// The explicit step at CFL 3 of the initial vortex.
double explicitCfl3Step(const VortexGrid& vg) { return 3.0 * smallestLocalStep(vg, VortexFlow{}); }

// The explicit step of the start-up of a dual-time run from the vortex.
double startUpStep(const VortexGrid& vg, const VortexFlow& vf = {}) {
  double cfl = 0.0;
  const double local = smallestLocalStep(vg, vf, &cfl);
  return cfl * local;
}

// The saved solution of the end of a run: the solution file other than the
// initial one.
std::vector<RegionSolution> finalSolution(const fs::path& dir) {
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("vortex.rsoa_", 0) == 0 && name != "vortex.rsoa_0.00000E+00") return readSolutionText(e.path(), 1);
  }
  return {};
}

struct VortexRun {
  RunResult result;
  std::vector<RegionSolution> solution;
};

VortexRun runVortex(const VortexGrid& vg, int levels, const RunSettings& s, int verbosity = 1,
                    const VortexFlow& vf = {}, bool precond = false) {
  TempDir dir;
  writeVortexCase(dir.path, vg, levels, s, vf, precond);
  VortexRun v;
  v.result = vnsolv(dir.path, "vortex", verbosity);
  v.solution = finalSolution(dir.path);
  return v;
}

// L2 norm of the difference of two solutions over the interior cells, each
// component relative to its free-stream scale.
double difference(const RegionSolution& a, const RegionSolution& b) {
  const auto w = freeStream().cv();
  const double scale[5] = {w[0], w[1], w[1], w[1], w[4]};
  double sum = 0.0;
  for (int k = 1; k <= a.nk; ++k)
    for (int j = 1; j <= a.nj; ++j)
      for (int i = 1; i <= a.ni; ++i)
        for (int n = 0; n < 5; ++n) {
          const double d = (a.cv[n][a.cell(i, j, k)] - b.cv[n][b.cell(i, j, k)]) / scale[n];
          sum += d * d;
        }
  return std::sqrt(sum);
}

// L2 norm over the interior cells of the difference of component n from
// the vortex at its start, which it is again after whole periods.
double errorAfterPeriods(const RegionSolution& a, const VortexGrid& vg, const VortexFlow& vf, int n) {
  const double h = vg.h();
  double sum = 0.0;
  long long cells = 0;
  for (int k = 1; k <= a.nk; ++k)
    for (int j = 1; j <= a.nj; ++j)
      for (int i = 1; i <= a.ni; ++i, ++cells) {
        const double d =
            a.cv[n][a.cell(i, j, k)] - vortexState(-HALF_WIDTH + (i - 0.5) * h, -HALF_WIDTH + (j - 0.5) * h, vf)[n];
        sum += d * d;
      }
  return std::sqrt(sum / static_cast<double>(cells));
}

// The times of the lines of time and forces of a run: "(1PE12.5,...)".
std::vector<double> stepTimes(const std::string& out) {
  static const std::regex line("[ -][0-9]\\.[0-9]{5}E[-+][0-9]{2}( +-?[0-9]\\.[0-9]{4}E[-+][0-9]{2})+");
  std::vector<double> times;
  std::istringstream in(out);
  std::string s;
  while (std::getline(in, s))
    if (std::regex_match(s, line)) times.push_back(std::stod(s.substr(0, 12)));
  return times;
}

// Lines of the inner iterations: "(2X,I6,1PE13.4,E13.4)".
std::vector<int> innerIterationNumbers(const std::string& out) {
  static const std::regex line("  [ 0-9]{5}[0-9](  [ -][0-9]\\.[0-9]{4}E[-+][0-9]{2}){2}");
  std::vector<int> numbers;
  std::istringstream in(out);
  std::string s;
  while (std::getline(in, s))
    if (std::regex_match(s, line)) numbers.push_back(std::stoi(s.substr(2, 6)));
  return numbers;
}

TEST(DualTimeVortex, SecondOrderInTime) {
  const VortexGrid vg;
  const double t = halfPeriod();
  // The explicit CFL-3 step, rounded down so that the half period is a whole
  // number of steps: steps of one to three start-up steps.
  const int steps = static_cast<int>(std::ceil(t / explicitCfl3Step(vg)));
  const double dt = t / steps;
  std::vector<RegionSolution> sol;
  for (int refine : {1, 2, 4}) {
    const VortexRun v = runVortex(vg, 1, vortexSettings(dt / refine, t, 0));
    ASSERT_EQ(v.result.status, 0) << v.result.out;
    ASSERT_EQ(v.solution.size(), 1u) << v.result.out;
    // One line of the last inner iteration per implicit step, each of which
    // prints its line of time and forces (PRNTIME 0): the steps that grow
    // from the start-up, then those of full length.
    const std::vector<double> times = stepTimes(v.result.out);
    EXPECT_EQ(innerIterationNumbers(v.result.out).size(), times.size());
    EXPECT_GE(times.size(), static_cast<std::size_t>(refine * steps - 2));
    EXPECT_NEAR(times.back(), t, 1e-5 * t);
    sol.push_back(v.solution[0]);
  }
  const double coarse = difference(sol[0], sol[1]), fine = difference(sol[1], sol[2]);
  std::printf("steps %d of %.6e s: differences %.4e %.4e, ratio %.3f\n", steps, dt, coarse, fine, coarse / fine);
  EXPECT_GE(coarse / fine, 3.5);
}

// Steps many start-up steps long, as users take them: the start-up's explicit
// steps are short, so the first implicit step's stored levels lie one
// start-up step apart, and the step after it starts from levels a shortened
// first step apart. Backward differences that took the levels one TIMESTEP
// apart advanced the first step by about a third of its length less than
// its length: a lag of the order of the step, first order in time, which
// brought the differences between halvings down to a factor of 2.5. The
// vortex at Mach 0.03 on a coarse grid (the order in time does not depend on
// the grid's resolution) has steps of 10 to 41 start-up steps.
TEST(DualTimeVortex, SecondOrderInTimeAtStepsOfManyStartUpSteps) {
  const VortexFlow vf{0.03};
  const VortexGrid vg{16, 2};
  const double t = halfPeriod(vf);
  const double startUp = startUpStep(vg, vf);
  std::vector<RegionSolution> sol;
  for (int steps : {20, 40, 80}) {
    const double dt = t / steps;
    EXPECT_GE(dt / startUp, 8.0);
    RunSettings s = vortexSettings(dt, t, 0);
    s.tolSubIter = 1e-5;
    const VortexRun v = runVortex(vg, 1, s, 1, vf);
    ASSERT_EQ(v.result.status, 0) << v.result.out;
    ASSERT_EQ(v.solution.size(), 1u) << v.result.out;
    sol.push_back(v.solution[0]);
  }
  const double coarse = difference(sol[0], sol[1]), fine = difference(sol[1], sol[2]);
  std::printf("steps of %.1f start-up steps and less: differences %.4e %.4e, ratio %.3f\n", t / 20 / startUp, coarse,
              fine, coarse / fine);
  EXPECT_GE(coarse / fine, 3.6);
}

TEST(DualTimeVortex, InnerIterationLinesAtBothVerbosities) {
  const VortexGrid vg;
  // Steps a little shorter than the start-up's (which the step bounds): two
  // start-up steps, then three implicit ones.
  const double dt = 0.9 * startUpStep(vg);
  RunSettings s = vortexSettings(dt, 5.0 * dt, 0);
  s.tolSubIter = 1e-3;
  const VortexRun all = runVortex(vg, 1, s, 2);
  const VortexRun last = runVortex(vg, 1, s, 1);
  ASSERT_EQ(all.result.status, 0) << all.result.out;
  ASSERT_EQ(last.result.status, 0) << last.result.out;

  // Verbosity 2: every inner iteration, numbered from 1 in each of the three
  // implicit steps; verbosity 1: the last one of each step.
  const std::vector<int> every = innerIterationNumbers(all.result.out);
  std::vector<int> lastOfStep;
  for (std::size_t n = 0; n < every.size(); ++n) {
    if (n + 1 == every.size() || every[n + 1] == 1) lastOfStep.push_back(every[n]);
    if (n > 0) {
      EXPECT_TRUE(every[n] == 1 || every[n] == every[n - 1] + 1) << all.result.out;
    }
  }
  ASSERT_FALSE(every.empty()) << all.result.out;
  EXPECT_EQ(every.front(), 1);
  EXPECT_EQ(lastOfStep.size(), 3u) << all.result.out;
  EXPECT_EQ(innerIterationNumbers(last.result.out), lastOfStep) << last.result.out;
  EXPECT_EQ(all.solution.size(), 1u);
}

TEST(DualTimeVortex, MultigridInnerIterationsGiveTheSameSolution) {
  const VortexGrid vg{32, 4};
  const double dt = explicitCfl3Step(vg);
  const VortexRun single = runVortex(vg, 2, vortexSettings(dt, 10.0 * dt, 0));
  const VortexRun multi = runVortex(vg, 2, vortexSettings(dt, 10.0 * dt, 1));
  ASSERT_EQ(single.result.status, 0) << single.result.out;
  ASSERT_EQ(multi.result.status, 0) << multi.result.out;
  ASSERT_EQ(single.solution.size(), 1u);
  ASSERT_EQ(multi.solution.size(), 1u);
  // Each component relative to its free-stream scale (the z-momentum of this
  // plane flow is round-off).
  const auto w = freeStream().cv();
  const double scale[5] = {w[0], w[1], w[1], w[1], w[4]};
  const RegionSolution& a = single.solution[0];
  const RegionSolution& b = multi.solution[0];
  for (int n = 0; n < 5; ++n) {
    double diff = 0.0;
    for (int k = 1; k <= a.nk; ++k)
      for (int j = 1; j <= a.nj; ++j)
        for (int i = 1; i <= a.ni; ++i) {
          const long long c = a.cell(i, j, k);
          diff = std::max(diff, std::abs(a.cv[n][c] - b.cv[n][c]));
        }
    EXPECT_LE(diff, 1e-6 * scale[n]) << "component " << n + 1;
  }
  auto innerTotal = [](const std::string& out) {
    int sum = 0;
    for (int m : innerIterationNumbers(out)) sum += m;
    return sum;
  };
  std::printf("inner iterations of the run: single grid %d, multigrid %d\n", innerTotal(single.result.out),
              innerTotal(multi.result.out));
}

// The implicit steps to a tenth of the half period at Mach 0.1 (those that
// grow from the start-up to it), their inner iterations converged far down:
// low-Mach preconditioning changes the path of the pseudo-time iterations,
// not the step's solution (the backward-difference equations), beyond what
// its own dissipation changes, so with a tenth of the dissipation the two
// solutions come several times closer. A preconditioner that missed the
// physical-time terms would scale the pressure's rate of change by the
// preconditioning, a change of the order of the step's whole change that
// no dissipation setting removes.
TEST(DualTimeVortex, PreconditioningKeepsTheSolutionOfAStep) {
  const VortexGrid vg;
  const VortexFlow vf{0.1};
  // The two explicit start-up steps, then the implicit steps to a tenth of
  // the half period.
  const double dt = 0.1 * halfPeriod(vf);
  RunSettings s = vortexSettings(dt, dt, 0);
  s.maxSubIter = 4000;
  s.tolSubIter = 1e-10;
  double shift[2][2];  // by dissipation setting and component (density, x-momentum)
  const double k4inv[2] = {32.0, 320.0};
  for (int d = 0; d < 2; ++d) {
    VortexRun run[2];
    for (int precond : {0, 1}) {
      TempDir dir;
      writeVortexCase(dir.path, vg, 1, s, vf, precond != 0);
      std::string input = readFile(dir.path / "vortex.rin");
      setInputKey(input, "K2", "0");
      addInputKey(input, "# NUMERICS", "K4INV", number(k4inv[d]));
      writeFile(dir.path / "vortex.rin", input);
      run[precond].result = vnsolv(dir.path, "vortex", 1);
      run[precond].solution = finalSolution(dir.path);
      ASSERT_EQ(run[precond].result.status, 0) << run[precond].result.out;
      ASSERT_EQ(run[precond].solution.size(), 1u);
      const std::vector<int> inner = innerIterationNumbers(run[precond].result.out);
      ASSERT_FALSE(inner.empty()) << run[precond].result.out;
      for (int n : inner) EXPECT_LT(n, s.maxSubIter) << "inner iterations not converged, preconditioning " << precond;
    }
    const RegionSolution& a = run[0].solution[0];
    const RegionSolution& b = run[1].solution[0];
    for (int n : {0, 1}) {
      double sum = 0.0;
      long long cells = 0;
      for (int k = 1; k <= a.nk; ++k)
        for (int j = 1; j <= a.nj; ++j)
          for (int i = 1; i <= a.ni; ++i, ++cells) {
            const double diff = a.cv[n][a.cell(i, j, k)] - b.cv[n][b.cell(i, j, k)];
            sum += diff * diff;
          }
      // Against the change of the run from the vortex at its start.
      shift[d][n] = std::sqrt(sum / static_cast<double>(cells)) / errorAfterPeriods(a, vg, vf, n);
      std::printf("K4INV %g, component %d: preconditioning changes the solution by %.4f of the run's change\n",
                  k4inv[d], n + 1, shift[d][n]);
    }
  }
  for (int n : {0, 1}) {
    EXPECT_LT(shift[0][n], 0.2) << "component " << n + 1;
    EXPECT_LT(shift[1][n], 0.25 * shift[0][n]) << "component " << n + 1;
  }
}

// The vortex convected once through the box in 40 steps at low Mach
// numbers, with and without preconditioning, the inner iterations converged,
// against the exact solution (the vortex back at its start). The step is
// short against the time sound takes through the box: at Mach 0.1 the
// reference speed of the preconditioning is bounded up to the speed of sound
// and the two runs are the same but for round-off; at 0.05 they agree within 2.5 % (the
// plain dissipation's share, 2 % of the error once the start no longer lags). At 0.02 the
// preconditioning is fully at work: its error stays that of Mach 0.1 and its
// inner iterations are fewer, while the plain dissipation, which grows with
// the speed of sound, adds to the plain run's error.
TEST(DualTimeVortex, LowMachPreconditionedRunKeepsItsTimeAccuracy) {
  const VortexGrid vg;
  const double machs[] = {0.1, 0.05, 0.02};
  double error[3][2];  // by Mach number and preconditioning, over the vortex's density deficit
  int total[3][2];
  for (int m = 0; m < 3; ++m) {
    const VortexFlow vf{machs[m]};
    const double period = 2.0 * halfPeriod(vf);
    RunSettings s = vortexSettings(period / 40.0, period, 0);
    s.maxSubIter = 400;
    s.tolSubIter = 1e-3;
    const double deficit = vf.stream().rho - vortexState(0.0, 0.0, vf)[0];
    for (int precond : {0, 1}) {
      const VortexRun v = runVortex(vg, 1, s, 1, vf, precond != 0);
      ASSERT_EQ(v.result.status, 0) << v.result.out;
      ASSERT_EQ(v.solution.size(), 1u) << v.result.out;
      error[m][precond] = errorAfterPeriods(v.solution[0], vg, vf, 0) / deficit;
      total[m][precond] = 0;
      for (int n : innerIterationNumbers(v.result.out)) {
        EXPECT_LT(n, s.maxSubIter) << "Mach " << machs[m] << ", preconditioning " << precond;
        total[m][precond] += n;
      }
      std::printf("Mach %.2f, preconditioning %d: density error %.4f of the vortex's density deficit, %d inner "
                  "iterations\n",
                  machs[m], precond, error[m][precond], total[m][precond]);
      EXPECT_LT(error[m][precond], 0.1) << "Mach " << machs[m] << ", preconditioning " << precond;
    }
    EXPECT_NEAR(error[m][1] / error[0][1], 1.0, 0.02) << "Mach " << machs[m];
  }
  EXPECT_NEAR(error[0][1] / error[0][0], 1.0, 0.02) << "Mach " << machs[0];
  EXPECT_NEAR(error[1][1] / error[1][0], 1.0, 0.025) << "Mach " << machs[1];
  // Without effect the preconditioning still rounds differently, which can
  // move a step's last inner iteration across TOLSUBITER: the totals agree
  // within a few iterations, not exactly.
  EXPECT_NEAR(total[0][1], total[0][0], 0.02 * total[0][0]);
  EXPECT_GT(error[2][0], 1.05 * error[2][1]);
  EXPECT_LT(total[2][1], total[2][0]);
}

}  // namespace
}  // namespace vorn::test
