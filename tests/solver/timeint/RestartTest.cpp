// Continued runs: a run ended part way and continued from its saved solution
// writes the same solution files and history lines, bit for bit, as a run
// that goes through at once (steady single grid and multigrid, laminar and
// turbulent, one region and regions cut from it; explicit unsteady).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CaseFiles.h"
#include "TestUtil.h"

namespace vorn::test {
namespace {

namespace fs = std::filesystem;
using Edits = std::vector<std::pair<std::string, std::string>>;

struct RestartCase {
  const char* name;
  std::function<void(const fs::path&)> write;  // writes the case "bump"
  Edits settings;                              // applied to every run
  // End of the first part and of the whole run: iterations of a steady run,
  // times of an unsteady one (as typed into the input).
  std::string middle, end;
  std::string finalFile;  // the solution file both runs end with
};

bool unsteady(const RestartCase& c) { return c.middle.find('e') != std::string::npos; }

Edits withEnd(const RestartCase& c, const std::string& end, const std::string& start) {
  Edits e = c.settings;
  if (unsteady(c)) {
    e.insert(e.end(), {{"MAXTIME", end}, {"STARTTIME", start}});
  } else {
    e.insert(e.end(), {{"MAXITER", end}, {"STARTITER", start}, {"WRIITER", c.middle}, {"PRNITER", "1"}});
  }
  return e;
}

class Restart : public ::testing::TestWithParam<RestartCase> {};

TEST_P(Restart, ContinuedRunRepeatsUninterruptedRun) {
  const RestartCase c = GetParam();
  TempDir whole, parts;
  c.write(whole.path);
  c.write(parts.path);
  const std::string zero = unsteady(c) ? "0.0" : "0";

  editInput(whole.path / "bump.rin", withEnd(c, c.end, zero));
  const RunResult w = vnsolv(whole.path, "bump");
  ASSERT_EQ(w.status, 0) << w.out;

  editInput(parts.path / "bump.rin", withEnd(c, c.middle, zero));
  const RunResult first = vnsolv(parts.path, "bump");
  ASSERT_EQ(first.status, 0) << first.out;
  editInput(parts.path / "bump.rin", withEnd(c, c.end, c.middle));
  const RunResult second = vnsolv(parts.path, "bump");
  ASSERT_EQ(second.status, 0) << second.out;

  // Every solution file of the uninterrupted run, the intermediate ones of
  // an unsteady run included, and nothing else.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(whole.path)) {
    const std::string n = e.path().filename().string();
    if (n.rfind("bump.rsoa_", 0) == 0) names.push_back(n);
  }
  ASSERT_TRUE(fs::exists(whole.path / c.finalFile)) << w.out;
  for (const auto& e : fs::directory_iterator(parts.path)) {
    const std::string n = e.path().filename().string();
    if (n.rfind("bump.rsoa_", 0) == 0) {
      EXPECT_TRUE(fs::exists(whole.path / n)) << "extra file " << n;
    }
  }
  for (const std::string& n : names) {
    ASSERT_TRUE(fs::exists(parts.path / n)) << n << "\n" << second.out;
    EXPECT_TRUE(readFile(whole.path / n) == readFile(parts.path / n)) << n;
  }
  EXPECT_EQ(linesOf(readFile(whole.path / "bump_rconv.tec")), linesOf(readFile(parts.path / "bump_rconv.tec")));
}

void writeBump(const fs::path& dir) { writeBumpCase(dir); }
// Cut into 2 x 2 regions: connections, block edges and corners between them.
void writeCutBump(const fs::path& dir) { writeBumpCase(dir, 2, 2); }
void writeTurbulentBump(const fs::path& dir) { writeTurbulentBumpCase(dir); }
// Explicit unsteady: time steps of about 3.5e-6 s, no divisor of the interval.
void writeUnsteadyBump(const fs::path& dir) {
  writeBumpCase(dir);
  makeExplicitUnsteady(dir, "0.07");
}
// The turbulent bump (16 x 8 x 4 cells, two grid levels) the same way.
void writeUnsteadyTurbulentBump(const fs::path& dir) {
  writeTurbulentBumpCase(dir);
  makeExplicitUnsteady(dir, "0.5");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Restart,
    ::testing::Values(
        RestartCase{"laminarSingleGrid", writeBump, {{"CYCLE", "0"}}, "10", "20", "bump.rsoa_000020"},
        RestartCase{"laminarMultigrid", writeBump, {{"CYCLE", "1"}}, "10", "20", "bump.rsoa_000020"},
        RestartCase{"laminarMultigridRegions", writeCutBump, {{"CYCLE", "1"}}, "10", "20", "bump.rsoa_000020"},
        // the turbulence model steps every fifth iteration (its default)
        RestartCase{"turbulentSingleGrid", writeTurbulentBump, {{"CYCLE", "0"}}, "10", "20", "bump.rsoa_000020"},
        RestartCase{"turbulentVCycle", writeTurbulentBump, {{"CYCLE", "1"}}, "10", "20", "bump.rsoa_000020"},
        RestartCase{"turbulentWCycle", writeTurbulentBump, {{"CYCLE", "2"}}, "5", "12", "bump.rsoa_000012"},
        // 1.4e-4 and 3e-4 are not the sums of seven and fifteen intervals of
        // 2e-5 in binary arithmetic
        RestartCase{"unsteadyExplicit", writeUnsteadyBump, {}, "1.4e-4", "3.0e-4", "bump.rsoa_3.00000E-04"},
        RestartCase{"unsteadyExplicitTurbulent", writeUnsteadyTurbulentBump, {}, "1.2e-4", "2.0e-4",
                    "bump.rsoa_2.00000E-04"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorn::test
