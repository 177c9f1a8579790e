/*
 * Checks how an error code and an extra text become one message, and how errorStop then ends the
 * run. Since errorStop exits the process, the tests that let it do so call it in a child and
 * compare the captured output and exit status. The last test makes it throw instead and stays in
 * the test process.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Global.h"
#include "ModError.h"
#include "RunInChild.h"
#include "TestUtil.h"

namespace vorn {
namespace {

TEST(ModError, ErrorText) {
  const std::string longExtra(600, 'x');
  struct Case {
    int code;
    std::string extra;
    std::string expected;
  };
  // An extra text of blanks alone counts as empty: for code 6 the ten blanks vanish, and so does
  // the joining blank, so the result ends at the colon.
  const Case cases[] = {
      {20, "File: ./wing.rtp", "cannot open file. File: ./wing.rtp"},
      {7, "", "reason unknown."},
      {7, "extra", "reason unknown. extra"},
      {508, "Noslip boundary.", "boundary conditions already defined for this patch. Noslip boundary."},
      // An extra text from a blank-padded buffer loses its trailing blanks.
      {22, "File: x" + std::string(249, ' '), "cannot read from file. File: x"},
      {6, std::string(10, ' '), "option unknown or not yet implemented:"},
      {3001, "", "not enough cells in any direction."},
      // Message, blank and extra text are never cut: the reason after long names stays.
      {90, longExtra, "quantity out of range: " + longExtra},
  };
  for (const Case& c : cases) EXPECT_EQ(errorText(c.code, c.extra), c.expected) << "code " << c.code;
}

TEST(ModError, PrintsBetweenEmptyLinesAndExitsWithStatus1) {
  Global g;
  auto r = test::runInChild([&] { errorStop(g, ERR_CANNOT_OPEN_FILE, "File: ./wing.rtp"); });
  EXPECT_EQ(r.out, "\nERROR (proc. 00000) - cannot open file. File: ./wing.rtp\n\n");
  EXPECT_EQ(r.status, EXIT_ERROR_STOP);

  r = test::runInChild([&] { errorStop(g, 7); });
  EXPECT_EQ(r.out, "\nERROR (proc. 00000) - reason unknown.\n\n");
  EXPECT_EQ(r.status, EXIT_ERROR_STOP);
}

// Output written before the error, to the console or to a file, is not lost.
TEST(ModError, FlushesPendingOutputFirst) {
  test::TempDir dir;
  const auto file = dir.path / "history.dat";
  Global g;
  auto r = test::runInChild([&] {
    std::FILE* f = std::fopen(file.c_str(), "w");
    std::fputs("line 1\n", f);
    std::fputs("partial", stdout);
    errorStop(g, ERR_CANNOT_WRITE_FILE);
  });
  // The newline that opens the message ends the unfinished "partial" line here, so no empty line
  // appears before ERROR.
  EXPECT_EQ(r.out, "partial\nERROR (proc. 00000) - cannot write to file.\n\n");
  EXPECT_EQ(r.status, EXIT_ERROR_STOP);
  EXPECT_EQ(test::readFile(file), "line 1\n");
}

TEST(ModError, ThrowsWhenTestHookIsSet) {
  Global g;
  setErrorStopThrows(true);
  try {
    errorStop(g, ERR_FACE_NUMBER_OUT_OF_RANGE, "(source region).");
    ADD_FAILURE() << "errorStop returned";
  } catch (const ErrorStopException& e) {
    EXPECT_EQ(e.code, 506);
    EXPECT_EQ(e.text, "face number for a region outside 1-6. (source region).");
  }
  // The hook is not tied to g; left on, it would make errorStop throw in later tests of this
  // process.
  setErrorStopThrows(false);
}

}  // namespace
}  // namespace vorn
