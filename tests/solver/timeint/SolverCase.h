// Test-only solver cases held in memory: a box (or any block) grid written as
// case files into a temporary directory, read by the solver's own start-up,
// with the input of an inviscid Mach 0.5 flow of air.
#pragma once

#include <array>
#include <cmath>
#include <string>

#include "CaseFiles.h"
#include "Global.h"
#include "IndexHelpers.h"
#include "Routines.h"
#include "TestUtil.h"

namespace vorn::test {
using namespace cases;  // the case-file helpers of the solver tests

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

inline std::string userInputText(const RunSettings& s) {
  const FlowState f = freeStream();
  std::string t = "User input written by a test.\n\n";
  auto line = [&](const char* key, double v) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "%-12s %.17g\n", key, v);
    t += buf;
  };
  t += "# REFERENCE\n";
  line("ABSVEL", f.u);
  line("PRESS", f.p);
  line("DENS", f.rho);
  line("CP", AIR_CP);
  line("GAMMA", AIR_GAMMA);
  line("LENGTH", 1.0);
  t += "#\n# FLOWMODEL\n";
  line("MODEL", 0);
  line("MOVEGRID", 0);
  t += "#\n# NUMERICS\n";
  line("CFL", s.cfl);
  line("SMOOCF", s.smoocf);
  line("DISCR", s.discr);
  line("ORDER", s.order);
  line("K2", 0.5);
  line("LIMFAC", 5.0);
  line("ENTROPY", 0.05);
  t += "#\n# TIMESTEP\n";
  line("FLOWTYPE", s.flowType);
  line("MAXITER", s.maxIter);
  line("RESTOL", s.resTol);
  line("WRIITER", s.wriIter);
  line("PRNITER", s.prnIter);
  line("STARTITER", 0);
  if (s.flowType == 1) {
    line("SOLVERTYPE", s.solverType);
    line("TIMESTEP", s.timeStep);
    line("MAXTIME", s.maxTime);
    line("WRITIME", s.wriTime);
    line("PRNTIME", s.prnTime);
    line("STARTTIME", 0.0);
    line("MAXSUBITER", s.maxSubIter);
    line("TOLSUBITER", s.tolSubIter);
  }
  t += "#\n# MULTIGRID\n";
  line("START", s.start);
  line("CYCLE", s.cycle);
  if (s.refine > 0) line("REFINE", s.refine);
  line("SMOOCF", s.mgSmoocf);
  t += "#\n# FORMATS\n";
  line("GRID", 0);
  line("SOLUTION", 0);
  line("CONVER", 0);
  t += "#\n";
  return t;
}

// Farfield patches carry the free stream; slip walls extrapolate nothing.
inline std::string boundaryInputText() {
  char buf[400];
  std::snprintf(buf, sizeof buf,
                "Boundary input written by a test.\n\n# BC_FARF\nMACH       %.17g\nATTACK     0.0\nSLIP       0.0\n"
                "PRESS      %.17g\nTEMP       %.17g\nEXTERNAL   0\n#\n# BC_SLIPW\nEXTRAPOL   0\nMAXCHANGE  1.0\n"
                "COMPFORCE  0\nEXTERNAL   0\n#\n",
                FREE_MACH, FREE_PRESS, FREE_TEMP);
  return buf;
}

// One region, the whole block, one patch per face of the given types; a
// type of 110 connects the face periodically with the opposite face.
inline CaseGrid singleRegion(const GridBlock& b, const std::array<int, 6>& types) {
  CaseGrid cg;
  cg.blocks.push_back(b);
  std::vector<TopologyPatch> ps;
  const int n1[6] = {b.nj, b.nj, b.nk, b.nk, b.ni, b.ni};
  const int n2[6] = {b.nk, b.nk, b.ni, b.ni, b.nj, b.nj};
  for (int f = 1; f <= 6; ++f) {
    const int t = types[static_cast<std::size_t>(f - 1)];
    const int a = n1[f - 1], c = n2[f - 1];
    if (t == 110)
      ps.push_back({t, f, -1, -a, 1, c, 1, f % 2 == 1 ? f + 1 : f - 1, -1, -a, 1, c});
    else
      ps.push_back({t, f, 1, a, 1, c});
  }
  cg.patches.push_back(ps);
  return cg;
}

// A Cartesian box of ni x nj x nk cells of size h.
inline GridBlock boxBlock(int ni, int nj, int nk, double h = 0.1) {
  return makeBlock(ni, nj, nk, [h](int i, int j, int k) -> std::array<double, 3> { return {h * i, h * j, h * k}; });
}

// Writes the case "box" into dir and runs the solver's start-up on it; the
// Global record then holds the case as a run would begin it.
inline void startCase(Global& g, const std::filesystem::path& dir, const CaseGrid& cg, int levels, const RunSettings& s,
                      const std::string& name = "box") {
  writeCaseGrid(dir, name, cg, levels, freeStream());
  writeFile(dir / (name + ".rin"), userInputText(s));
  writeFile(dir / (name + ".rbc"), boundaryInputText());
  g.inputDir = dir.string() + "/";
  g.outputDir = dir.string() + "/";
  g.casename = name;
  g.verbLevel = 0;
  initFlowSolver(g);
}

// Linear index of cell (i, j, k) of region 1 on level lev.
inline int cellOf(Global& g, int lev, int i, int j, int k) {
  return linearIndex(i, j, k, cellStrides(regionOf(g, 1), lev));
}

}  // namespace vorn::test
