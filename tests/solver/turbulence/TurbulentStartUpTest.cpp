// vnsolv's start-up of a turbulent case prepared by vnprep: the turbulence
// listing, the turbulence boundary input and the wall-coordinates file, with
// their errors; vnpost's viscosity on vnprep's turbulent solution.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "CaseFiles.h"
#include "ModError.h"
#include "TestUtil.h"

namespace vorn::test {
namespace {

namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(TurbulentStartUp, RunsToTheTableHeaderAndIterates) {
  TempDir dir;
  writeTurbulentBumpCase(dir.path);
  const RunResult r = vnsolv(dir.path, "bump", 2);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(contains(r.out,
                       "    moving grid = no\n"
                       "    turb. model = Spalart-Allmaras 1 eq.\n"
                       "    CFL         =  5.00000E+00\n"
                       "    smoocf      =  8.00000E-01\n"
                       "    entrLin     =  2.00000E+01\n"
                       "\n  Viscosity model:\n"))
      << r.out;
  EXPECT_TRUE(contains(r.out, "Computing & checking grid metrics ...\nReading flow solution ...\n")) << r.out;
  EXPECT_TRUE(contains(r.out, "\n  iter    res-dens     res-turb     force-x ")) << r.out;
  const std::vector<ConvergenceLine> lines = convergenceLines(r.out);
  ASSERT_EQ(lines.size(), 1u) << r.out;
  EXPECT_EQ(lines[0].iter, 3);
  EXPECT_TRUE(std::isfinite(lines[0].values.at(1))) << r.out;
  EXPECT_TRUE(contains(r.out, "\nProgram finished.\n")) << r.out;
}

// The first record of the wall-coordinates file (the region count) set to n.
void setWallRegionCount(const fs::path& file, std::int32_t n) {
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(4);
  f.write(reinterpret_cast<const char*>(&n), 4);
}

TEST(TurbulentStartUp, ErrorsOfTheInputFiles) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> spoil;
    std::string errorLine;
  };
  const Case cases[] = {
      {"no TURBSA1",
       [](const fs::path& d) {
         std::string rbc = readFile(d / "bump.rbc");
         rbc.erase(rbc.find("TURBSA1"), rbc.find('\n', rbc.find("TURBSA1")) - rbc.find("TURBSA1") + 1);
         writeFile(d / "bump.rbc", rbc);
       },
       "ERROR (proc. 00000) - boundary value(s) missing."},
      {"no wall-coordinates file", [](const fs::path& d) { fs::remove(d / "bump.rwall"); },
       "ERROR (proc. 00000) - cannot open file. File: ./bump.rwall"},
      {"region count", [](const fs::path& d) { setWallRegionCount(d / "bump.rwall", 2); },
       "ERROR (proc. 00000) - number of regions differs from topology file. (file with wall distances)"},
  };
  TempDir prepared;
  writeTurbulentBumpCase(prepared.path);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    fs::copy(prepared.path, dir.path, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    c.spoil(dir.path);
    const RunResult r = vnsolv(dir.path, "bump", 1);
    EXPECT_EQ(r.status, EXIT_ERROR_STOP);
    // The boundary input names its file now; the wall-coordinates file is no text input.
    const std::string line = errorLine(r.out);
    EXPECT_TRUE(line == c.errorLine || test::keepsTextAndNamesFile(line, c.errorLine, "bump.rbc").empty()) << r.out;
  }
}

// A wall-coordinates file that ends early, or holds bytes after its last
// record: a message on standard error naming the file and what is wrong,
// status 2.
TEST(TurbulentStartUp, ShortOrLongWallCoordinatesFile) {
  struct Case {
    std::string label;
    long long change;  // bytes cut (negative) or appended
    std::string reason;
  };
  const Case cases[] = {
      {"short", -10, "points, more than the rest of the file holds"},
      {"long", 3, "3 bytes after the last record"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    writeTurbulentBumpCase(dir.path);
    const fs::path wall = dir.path / "bump.rwall";
    if (c.change < 0)
      fs::resize_file(wall, fs::file_size(wall) - static_cast<std::uintmax_t>(-c.change));
    else
      test::writeFile(wall, readFile(wall) + std::string(static_cast<std::size_t>(c.change), '\0'));
    const RunResult r = run("(" + program("vnsolv") + " bump 1 2>stderr.txt)", dir.path);
    EXPECT_EQ(r.status, EXIT_RUNTIME_READ);
    EXPECT_FALSE(contains(r.out, "ERROR")) << r.out;
    const std::string err = readFile(dir.path / "stderr.txt");
    EXPECT_TRUE(contains(err, "vnsolv: read error in file ./bump.rwall: ")) << err;
    EXPECT_TRUE(contains(err, c.reason + "\n")) << err;
  }
}

// The same case without a turbulence model runs without the file.
TEST(TurbulentStartUp, LaminarCaseNeverOpensTheWallCoordinatesFile) {
  TempDir dir;
  writeTurbulentBumpCase(dir.path);
  editInput(dir.path / "bump.rin", {{"TURBMODEL", "1"}});
  ASSERT_EQ(runProgram("vnprep", "bump 1", dir.path).status, 0);
  fs::remove(dir.path / "bump.rwall");
  const RunResult r = vnsolv(dir.path, "bump", 1);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(contains(r.out, "\nProgram finished.\n")) << r.out;
}

// vnprep's initial working variable is 5 laminar kinematic viscosities: with
// a constant viscosity law vnpost shows (1 + 5 fv1(5)) mu away from walls.
TEST(TurbulentStartUp, VnpostViscosityOfTheInitialSolution) {
  TempDir dir;
  writeTurbulentBumpCase(dir.path);
  ASSERT_EQ(runProgram("vnpost", "bump 2 2 1 0", dir.path).status, 0);
  const std::vector<std::string> lines = linesOf(readFile(dir.path / "bump_000000.tec"));
  // Node (9, 5, 3) of 17 x 9 x 5: its eight cells are interior cells.
  const std::vector<std::string> node = dataFields(lines.at(3 + 8 + 17 * 4 + 153 * 2));
  ASSERT_EQ(node.size(), 11u);
  EXPECT_NEAR(std::stod(node[10]) / 1.8e-5, 2.29423, 5e-6);
}

}  // namespace
}  // namespace vorn::test
