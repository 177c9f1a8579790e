/*
 * Calls three coupling entry points through test::runInChild and checks the output and exit status
 * of each.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Global.h"
#include "ModError.h"
#include "Routines.h"
#include "RunInChild.h"

namespace vorn {
namespace {

TEST(Coupling, EntryPointsReportAndStop) {
  Region reg;
  const struct {
    std::function<void()> call;
    std::string message;
  } cases[] = {
      {[&] { getBoundaryValues(reg, 1, 1); }, "ERROR: XCgetBoundaryValues not implemented."},
      {[&] {
         std::array<int, 6> faces{};
         RealArray xyz;
         getDeformation(reg, faces, 0.0, xyz);
       }, "ERROR: XCgetDeformation not implemented."},
      {[&] { sendBoundaryValues(reg, 0, 1); }, "ERROR: XCsendBoundaryValues not implemented."},
  };
  for (const auto& c : cases) {
    // The call ends its process, so running it directly would stop the test program before the
    // remaining cases.
    test::RunResult r = test::runInChild(c.call);
    // Compares the whole output, so any extra text fails too.
    EXPECT_EQ(r.out, "\n" + c.message + "\n\n");
    EXPECT_EQ(r.status, EXIT_ERROR_STOP);
  }
}

}  // namespace
}  // namespace vorn
