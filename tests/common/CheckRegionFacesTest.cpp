// The check that the patches of a topology cover every boundary cell once,
// run by every program that reads a topology.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TestUtil.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

void replaceText(std::string& text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

// The channel example with the patch of face 3 in two, the first starting at
// -3: the reader takes the range as 3..4, which leaves cells 1 and 2 of the
// face without a patch. Every program stops with the solver's error and
// writes nothing.
TEST(RegionFaces, EveryProgramRefusesAPatchWithANegativeStart) {
  const char* runs[] = {"vnsolv channel 1", "vnprep channel 1", "vnsplit channel 2 1 1", "vnsplit channel 0 1 2",
                        "vnpost channel 1 2 1 0", "vnpost channel 2 2 1 0"};
  for (const char* run : runs) {
    SCOPED_TRACE(run);
    test::TempDir dir;
    for (const auto& e : fs::directory_iterator(fs::path(VORN_SOURCE_DIR) / "examples" / "channel"))
      fs::copy(e.path(), dir.path / e.path().filename());
    std::string rtp = test::readFile(dir.path / "channel.rtp");
    replaceText(rtp, "  6   16    8    8", "  7   16    8    8");
    replaceText(rtp, " 60 3     1     8     1    16", " 60 3    -3     4     1    16 0 0 0 0 0 0\n 60 3     5     8     1    16");
    test::writeFile(dir.path / "channel.rtp", rtp);
    const test::Files before = test::filesOf(dir.path);

    const test::RunResult r = test::run(test::program("") + run, dir.path);
    EXPECT_EQ(r.status, 1);
    const std::string stop = test::errorStopOutput(
        "no boundary condition for some faces of a patch. Region     1, level 1, face 3, i,j,k=      1     1     1, "
        "patch   3. File: ./channel.rtp");
    ASSERT_GE(r.out.size(), stop.size()) << r.out;
    EXPECT_EQ(r.out.substr(r.out.size() - stop.size()), stop);
    EXPECT_EQ(test::filesOf(dir.path), before);
  }
}

}  // namespace
}  // namespace vorn
