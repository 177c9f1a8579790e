/*
 * Calls single start-up routines directly on Global objects built in code and checks the stop
 * code, the message, the printed text or the fields they leave behind. The tests run over tables
 * of cases, and each row works on its own Global, so no result carries over to the next. Where a
 * stop is possible, stopOf turns it into a code and a text, with code 0 for a routine that returns
 * normally. The tests of the reference speed bound share the geometry of twoBoxes, built once per
 * test and copied for each row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "CaseBuilder.h"
#include "Format.h"
#include "Global.h"
#include "ModError.h"
#include "Routines.h"
#include "StartUp.h"
#include "TestUtil.h"

namespace vorn {
namespace {

TEST(StartUp, ViscosityModelIsCheckedInNavierStokesRegionsOnly) {
  const struct {
    int flowModel, viscModel, code;
  } cases[] = {{1, 0, 0}, {1, 2, 0}, {1, 3, 100}, {1, -1, 100}, {0, 3, 0}};
  for (const auto& c : cases) {
    Global g;
    g.nRegions = 2;
    g.regions.resize(2);
    // Only the second region is varied and the first keeps its defaults, so a check that looked at
    // the first region alone would miss the bad values.
    g.regions[1].flowModel = c.flowModel;
    g.regions[1].viscModel = c.viscModel;
    EXPECT_EQ(test::stopOf([&] { checkViscosityModel(g); }).code, c.code) << c.flowModel << " " << c.viscModel;
  }
}

// The message names the quantity at fault, so a zero coefficient and a zero speed must be told
// apart. In the fourth row neither input is zero, and comparing each one with zero would let it
// pass.
TEST(StartUp, PreconditioningNeedsNonZeroScaling) {
  const struct {
    int precondOn;
    double coef, mach;
    int code;
    const char* text;
  } cases[] = {
      {1, 1.0, 0.3, 0, ""},
      {1, 0.0, 0.3, 90, "quantity out of range: PRECONDCOEF"},
      {1, 1.0, 0.0, 90, "quantity out of range: ABSVEL"},
      {1, 1e-200, 1e-100, 90, "quantity out of range: ABSVEL"},  // the product underflows
      {0, 0.0, 0.0, 0, ""},
  };
  for (const auto& c : cases) {
    Global g;
    g.precondOn = c.precondOn;
    g.precondCoef = c.coef;
    g.mInfty = c.mach;
    auto [code, text] = test::stopOf([&] { checkPrecondSettings(g); });
    EXPECT_EQ(code, c.code) << c.coef << " " << c.mach;
    EXPECT_EQ(text, c.text) << c.coef << " " << c.mach;
  }
}

// Two regions: x over [0, 2.5], y over [-1, 3] (the largest side, 4), z
// over [0, 0.2]; their continued dummy nodes reach further out.
Global twoBoxes() {
  Region a = test::makeRegion(4, 3, 2), b = test::makeRegion(2, 2, 2);
  test::allocateGeometry(a, 1);
  test::allocateGeometry(b, 1);
  test::setNodes(a, 1, test::boxGrid(0.5, 1.0, 0.1), test::DummyNodes::Continued);
  // Node indices start at 1, so x runs from 1 + 0.5 to 1 + 1.5, y from -2 + 1 to -2 + 3 and z from
  // 0 to 0.2. The y side is 3 in the first region and 2 in this one; the 4 comes out only when
  // both are joined, from -1 to 3.
  test::setNodes(b, 1, test::affineGrid({{{0.5, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 0.1}}}, {1.0, -2.0, -0.1}),
           test::DummyNodes::Continued);
  return test::makeGlobal({a, b});
}

// The lower bound L / (pi TIMESTEP) of the reference speed, L the largest
// side of the box around the grid's nodes (dummy nodes not counted), holds in
// preconditioned dual time stepping only; every other run keeps none.
TEST(StartUp, ReferenceSpeedBoundOnlyInPreconditionedDualTime) {
  const double pi = std::numbers::pi;
  const Global boxes = twoBoxes();
  const struct {
    int precondOn, flowType, solverType;
    double timeStep, urMin;
  } cases[] = {
      {1, FLOW_UNSTEADY, SOLVER_DUAL_TIME, 0.01, 4.0 / (pi * 0.01)},
      {0, FLOW_UNSTEADY, SOLVER_DUAL_TIME, 0.01, 0.0},
      {1, FLOW_STEADY, SOLVER_DUAL_TIME, 0.01, 0.0},
      {1, FLOW_UNSTEADY, SOLVER_EXPLICIT, 0.01, 0.0},
  };
  for (const auto& c : cases) {
    Global g = boxes;
    g.precondOn = c.precondOn;
    g.flowType = c.flowType;
    g.solverType = c.solverType;
    g.timeStep = c.timeStep;
    // A leftover value that no row expects, so a routine that merely skipped the other runs,
    // without writing 0, would fail.
    g.precondUrMin2 = 99.0;
    setPrecondBound(g);
    // The field holds the square of the speed. The tolerance is relative, and for an expected 0 it
    // shrinks to 0, which demands an exact zero.
    EXPECT_NEAR(g.precondUrMin2, c.urMin * c.urMin, 1e-12 * c.urMin * c.urMin)
        << c.precondOn << " " << c.flowType << " " << c.solverType;
  }
}

// The bound is listed at verbosity 2; at or above the reference speed of
// sound the preconditioning does nothing, which a WARNING says at verbosity 1
// and 2.
TEST(StartUp, ReferenceSpeedBoundListedAndWarnedOfAtTheSpeedOfSound) {
  const double pi = std::numbers::pi;
  const double c = std::sqrt(1.4 * 1.0e5 / 1.4);
  const Global boxes = twoBoxes();
  const struct {
    int verbosity;
    double urOverC;
    bool listed, warned;
  } cases[] = {
      {2, 0.5, true, false}, {2, 2.0, true, true}, {1, 0.5, false, false},
      {1, 1.0, false, true}, {1, 2.0, false, true}, {0, 2.0, false, false},
  };
  for (const auto& t : cases) {
    Global g = boxes;
    g.precondOn = 1;
    g.flowType = FLOW_UNSTEADY;
    g.solverType = SOLVER_DUAL_TIME;
    g.gamma = 1.4;
    g.press = 1.0e5;
    g.dens = 1.4;
    g.verbLevel = t.verbosity;
    // Solves the bound 4 / (pi TIMESTEP) for the time step, so that the bound lands at urOverC
    // times the speed of sound.
    g.timeStep = 4.0 / (pi * t.urOverC * c);
    const double ur = 4.0 / (pi * g.timeStep);
    const std::string out = test::captureStdout([&] { setPrecondBound(g); });
    const std::string listing = "\nPreconditioning, dual time stepping:\n  Ur-min   = " +
                                formatField("(1PE12.5)", {ur}) + "\n";
    EXPECT_EQ(out.find(listing) != std::string::npos, t.listed) << t.verbosity << " " << t.urOverC << "\n" << out;
    EXPECT_EQ(out.find("WARNING - preconditioning has no effect: ") != std::string::npos, t.warned)
        << t.verbosity << " " << t.urOverC << "\n" << out;
    if (t.warned) {
      // The speed printed is that of sound, sqrt(1.4 * 1.0e5 / 1.4) = 316.228, and not the bound,
      // so the text is the same for all warned rows.
      EXPECT_NE(out.find(" 3.16228E+02 m/s; the run is the plain one at a higher cost, and PRECONDON 0 gives the same "
                         "answer\n"),
                std::string::npos)
          << out;
    }
  }
}

// With 7 regions on 3 processes, 7 / 3 leaves a remainder of 1, which goes to the first process:
// 3, 2 and 2 regions. Processes count from 0, while the local index counts from 1 and restarts on
// each process.
TEST(StartUp, RegionsAreDistributedInConsecutiveBlocks) {
  const struct {
    int nRegions, nProcs;
    std::vector<int> proc, localIndex;
  } cases[] = {
      {3, 1, {0, 0, 0}, {1, 2, 3}},
      {7, 3, {0, 0, 0, 1, 1, 2, 2}, {1, 2, 3, 1, 2, 1, 2}},
  };
  for (const auto& c : cases) {
    Global g;
    g.nProcs = c.nProcs;
    g.nRegions = c.nRegions;
    g.regions.resize(static_cast<std::size_t>(c.nRegions));
    distributeRegions(g);
    for (int r = 1; r <= c.nRegions; ++r) {
      EXPECT_EQ(regionOf(g, r).proc, c.proc[static_cast<std::size_t>(r - 1)]) << r;
      EXPECT_EQ(regionOf(g, r).localIndex, c.localIndex[static_cast<std::size_t>(r - 1)]) << r;
    }
  }
}

}  // namespace
}  // namespace vorn
