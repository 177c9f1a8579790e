// Cases for the tests of whole solver runs: the bundled bump channel (grid
// from its PLOT3D file, cut into regions on request) and a small randomly
// distorted box in uniform flow with farfield boundaries all round.
#pragma once

#include <filesystem>
#include <random>
#include <string>

#include "TestUtil.h"
#include "solver/timeint/CaseFiles.h"

namespace vorn::test::cases {

// Free stream of the bump channel: Mach 0.5 at 1e5 Pa and 288.15 K.
inline const FlowState kBumpFreeStream{1.2092037332956065, 170.13132427627778, 0.0, 0.0, 100000.0, 1.4};

inline std::filesystem::path bumpDir() { return std::filesystem::path(VORN_SOURCE_DIR) / "examples" / "bump"; }

// The bump channel in dir as case "bump", prepared as a user would: the
// example's user and boundary input, its PLOT3D grid (cut into partsI x
// partsJ regions, i along the channel, j across it, written as a PLOT3D file
// of that many blocks, with the topology of the cut) converted by
// plt3dvorn3d, and the initial solution of level startLevel from vnprep.
inline void writeBumpCase(const std::filesystem::path& dir, int partsI = 1, int partsJ = 1, int startLevel = 1) {
  namespace fs = std::filesystem;
  if (partsI * partsJ == 1) {
    fs::copy_file(bumpDir() / "bump.x", dir / "bump.x");
    fs::copy_file(bumpDir() / "bump.rtp", dir / "bump.rtp");
  } else {
    const CaseGrid cg = cutBlock(readPlot3d(bumpDir() / "bump.x").at(0), partsI, partsJ, {80, 80, 60, 60, 60, 60});
    writePlot3d(dir / "bump.x", cg.blocks);
    writeFile(dir / "bump.rtp", topologyText(cg, 3));
  }
  fs::copy_file(bumpDir() / "bump.rin", dir / "bump.rin");
  fs::copy_file(bumpDir() / "bump.rbc", dir / "bump.rbc");
  const RunResult grid = run(program("plt3dvorn3d"), dir, "bump.x\nbump.rgra\n");
  const RunResult prep = run(program("vnprep") + " bump " + std::to_string(startLevel), dir);
  if (grid.status != 0 || prep.status != 0 || !fs::exists(dir / "bump.rsoa_000000"))
    throw std::runtime_error("cannot prepare the bump case:\n" + grid.out + prep.out);
}

// Applies edits to the user input of a case: each pair is a key and its new
// value.
inline void editInput(const std::filesystem::path& file,
                      std::initializer_list<std::pair<const char*, std::string>> keys) {
  std::string text = readText(file);
  for (const auto& [key, value] : keys) setInputKey(text, key, value);
  writeFile(file, text);
}

// A box of about 1 x 0.7 x 0.6 m whose nodes are displaced at random by up
// to a fifth of a cell, ni x nj x nk cells.
inline GridBlock distortedBox(int ni, int nj, int nk, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> d(-0.2, 0.2);
  const double h = 1.0 / ni;
  return makeBlock(ni, nj, nk, [&](int i, int j, int k) -> std::array<double, 3> {
    return {h * (i + d(rng)), h * (j + d(rng)), h * (k + d(rng))};
  });
}

// User input of the box case: uniform flow at Mach 0.5, steady, central
// scheme; `numerics` holds the lines of the "# NUMERICS" section.
inline std::string boxInput(const std::string& numerics) {
  return "Box in uniform flow.\n\n"
         "# REFERENCE\nABSVEL     170.13132427627778\nPRESS      100000.0\nDENS       1.2092037332956065\n"
         "CP         1004.5\nGAMMA      1.4\nLENGTH     1.0\n#\n"
         "# FLOWMODEL\nMODEL      0\nMOVEGRID   0\n#\n"
         "# NUMERICS\n" +
         numerics +
         "#\n"
         "# TIMESTEP\nFLOWTYPE     0\nMAXITER      100\nRESTOL       1.0e-30\nWRIITER      100000\n"
         "PRNITER      10\nSTARTITER    0\nTIMESTEP     1.0e-5\nMAXTIME      1.0e-4\nWRITIME      5.0e-5\n"
         "PRNTIME      1.0e-5\nSOLVERTYPE   0\n#\n"
         "# MULTIGRID\nSTART      1\nCYCLE      0\n#\n"
         "# FORMATS\nGRID       0\nSOLUTION   0\nCONVER     0\n#\n";
}

inline std::string boxBoundaryInput() {
  return "Farfield all round.\n\n# BC_FARF\nMACH       0.5\nATTACK     0.0\nSLIP       0.0\nPRESS      100000.0\n"
         "TEMP       288.15\nEXTERNAL   0\n#\n";
}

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
  std::string mach = "0.5";
};

// The box case "box" in dir: farfield all round, one state everywhere.
inline void writeBoxCase(const std::filesystem::path& dir, const std::string& numerics, const BoxOptions& o) {
  const CaseGrid cg = cutBlock(o.grid, o.parts, 1, {80, 80, 80, 80, 80, 80});
  writeCaseGrid(dir, "box", cg, o.levels, o.initial, o.startLevel, o.unsteady);
  writeFile(dir / "box.rin", boxInput(numerics));
  std::string bc = boxBoundaryInput();
  setInputKey(bc, "MACH", o.mach);
  writeFile(dir / "box.rbc", bc);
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

inline const char* kCentralNumerics = "CFL        3.0\nSMOOCF     -1.0\nDISCR      0\n";

}  // namespace vorn::test::cases

// The helpers are types of their own (another test helper has a struct of
// the same name in vorn::test); code in vorn::test finds them all the same.
namespace vorn::test {
using namespace cases;
}  // namespace vorn::test
