// Time per cell of one residual evaluation on a 64 x 64 x 64 region, one
// core. Each case is a list of steps run in order; the bench reports the
// fastest of several evaluations, step by step and in total.
//
//   vorn_bench [case-name-substring] [repetitions]
//
// Further cases (the multistage step) are added to cases().
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "CaseBuilder.h"
#include "Discretisation.h"
#include "LocalTimeStep.h"
#include "Routines.h"

namespace {

using namespace vorn;

struct Step {
  const char* name;
  std::function<void(Global&, Region&)> run;
};

struct BenchCase {
  const char* name;
  int flowModel;              // 0 Euler, 1 laminar Navier-Stokes
  double targetMicroseconds;  // per cell and evaluation
  std::function<void(Global&, Region&)> configure;
  std::vector<Step> steps;
};

const Step kTimeStepInviscid{"local time step", [](Global& g, Region& r) { timeStepInviscid(g, r); }};
const Step kTimeStepViscous{"local time step", [](Global& g, Region& r) { timeStepViscous(g, r); }};
const Step kClearDiss{"clear diss", [](Global&, Region& r) { levelOf(r, r.curLevel).diss.fill(0.0); }};
const Step kDissipation{"dissipation", [](Global& g, Region& r) { dissipation(g, r); }};
const Step kGradients{"gradients", [](Global& g, Region& r) {
                        gradients(g, r);
                        fillDummyFaces(r, r.curLevel, levelOf(r, r.curLevel).grad);
                      }};
const Step kViscous{"viscous fluxes", [](Global& g, Region& r) { viscousFluxes(g, r); }};
const Step kConvective{"convective fluxes", [](Global& g, Region& r) { convectiveFluxes(g, r, true); }};
const Step kPrecondResidual{"precond. residual", [](Global& g, Region& r) { precondResidual(g, r, 0.0); }};

std::vector<BenchCase> cases() {
  auto central = [](Global&, Region& r) {
    r.discr = 0;
    r.order = 2;
    r.pswitch = 0;
  };
  // Roe upwind, MUSCL states with the smooth limiter and the entropy fix.
  auto upwind = [](Global& g, Region& r) {
    r.discr = 1;
    r.order = 2;
    r.limfac = 5.0;
    r.entropy = 0.05;
    g.limRefDens = 1.2;
    g.limRefVel = 100.0;
    g.limRefPress = 1.0e5;
    g.limRefVol = 1.0;
  };
  // The first-order scheme (also that of the coarse levels of upwind cycles).
  auto upwindFirst = [=](Global& g, Region& r) {
    upwind(g, r);
    r.order = 1;
  };
  // Low-Mach preconditioning with a reference Mach number below the flow's.
  auto precond = [](Global& g) {
    g.precondOn = 1;
    g.precondCoef = 1.0;
    g.mInfty = 0.1;
  };
  auto centralPrecond = [=](Global& g, Region& r) {
    central(g, r);
    precond(g);
  };
  auto upwindPrecond = [=](Global& g, Region& r) {
    upwind(g, r);
    precond(g);
  };
  return {
      {"central Euler", 0, 0.3, central, {kTimeStepInviscid, kClearDiss, kDissipation, kConvective}},
      {"central laminar Navier-Stokes",
       1,
       0.6,
       central,
       {kTimeStepViscous, kClearDiss, kDissipation, kGradients, kViscous, kConvective}},
      {"upwind second-order Euler", 0, 1.2, upwind, {kTimeStepInviscid, kClearDiss, kDissipation, kConvective}},
      {"upwind first-order Euler", 0, 0.8, upwindFirst, {kTimeStepInviscid, kClearDiss, kDissipation, kConvective}},
      {"central preconditioned Euler",
       0,
       0.8,
       centralPrecond,
       {kTimeStepInviscid, kClearDiss, kDissipation, kConvective, kPrecondResidual}},
      {"upwind second-order preconditioned Euler",
       0,
       1.6,
       upwindPrecond,
       {kTimeStepInviscid, kClearDiss, kDissipation, kConvective, kPrecondResidual}},
  };
}

// A smooth flow over a mildly distorted grid with farfield patches.
Global setUp(int n, int flowModel) {
  Global g = test::flowCase(n, n, n, test::distortedGrid(0.01, 0.012, 0.011, 0.2), {.flowModel = flowModel});
  test::setStateAt(regionOf(g, 1), 1, [](const test::Vec3& x) {
    const double s = std::sin(20.0 * x[0]) * std::cos(15.0 * x[1]) * std::sin(10.0 * x[2] + 0.3);
    return test::Prim{1.2 + 0.1 * s, 80.0 + 10.0 * s, -20.0 + 5.0 * s, 10.0, 1.0e5 * (1.0 + 0.05 * s)};
  });
  return g;
}

double seconds() {
  using clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
  const char* filter = argc > 1 ? argv[1] : "";
  const int reps = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
  const int n = 64;
  const double cells = static_cast<double>(n) * n * n;
  std::printf("Residual evaluation on a %d x %d x %d region (%d repetitions, fastest shown)\n", n, n, n, reps);
  for (BenchCase& bc : cases()) {
    if (std::strstr(bc.name, filter) == nullptr) continue;
    Global g = setUp(n, bc.flowModel);
    Region& reg = regionOf(g, 1);
    bc.configure(g, reg);
    std::vector<double> best(bc.steps.size(), 1e30);
    double bestTotal = 1e30;
    for (int rep = 0; rep < reps + 1; ++rep) {
      double total = 0.0;
      for (std::size_t s = 0; s < bc.steps.size(); ++s) {
        const double t0 = seconds();
        bc.steps[s].run(g, reg);
        const double dt = seconds() - t0;
        total += dt;
        if (rep > 0) best[s] = std::min(best[s], dt);
      }
      if (rep > 0) bestTotal = std::min(bestTotal, total);
    }
    // Keep the result alive and check it is finite.
    const Level& lv = levelOf(reg, 1);
    double check = 0.0;
    for (double v : lv.rhs.storage()) check += v;
    const double perCell = bestTotal / cells * 1e6;
    std::printf("\n%s: %.3f us per cell (target %.2f) %s\n", bc.name, perCell, bc.targetMicroseconds,
                perCell <= bc.targetMicroseconds ? "ok" : "MISSED");
    for (std::size_t s = 0; s < bc.steps.size(); ++s)
      std::printf("  %-20s %.3f us per cell\n", bc.steps[s].name, best[s] / cells * 1e6);
    if (!std::isfinite(check)) std::printf("  residual is not finite\n");
  }
  return 0;
}
