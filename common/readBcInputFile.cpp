/*
 * Scans the boundary-condition file of a case and hands each block to the reader listed for its
 * header. Lines that match no header are skipped, and failing to open, read or close the file goes
 * to errorStop.
 */
#include <string>

#include "CaseInput.h"
#include "ModError.h"
#include "Routines.h"
#include "readInputUtil.h"

namespace vorn {

namespace {

struct BlockReader {
  std::string_view header;
  void (*read)(Global&, std::FILE*);
};

constexpr BlockReader kBlocks[] = {
    {"# BC_FARF", readBcFarfield},      {"# BC_INFLOW", readBcInflow},   {"# BC_INJECT", readBcInjection},
    {"# BC_NOSLIP", readBcNoslipWall},  {"# BC_OUTFLOW", readBcOutflow}, {"# BC_SLIPW", readBcSlipWall},
};

}  // namespace

void readBcInputFile(Global& g) {
  const std::string fileName =
      std::string(trimTrailingBlanks(g.inputDir)) + std::string(trimTrailingBlanks(g.casename)) + ".rbc";
  std::FILE* f = std::fopen(fileName.c_str(), "r");
  if (f == nullptr) errorStop(g, ERR_CANNOT_OPEN_FILE, "File: " + fileName);

  std::string line;
  for (;;) {
    LineStatus st = readInputLine(f, line);
    if (st == LineStatus::Error) errorStop(g, ERR_CANNOT_READ_FILE, "File: " + fileName);
    if (st == LineStatus::End) break;
    const std::string_view text = trimTrailingBlanks(line);
    for (const BlockReader& b : kBlocks) {
      // The whole line must equal the header; only trailing blanks are ignored, so an indented
      // header is passed over.
      if (text == b.header) {
        // The reader takes its lines from the same stream, and the scan resumes wherever it leaves
        // off.
        b.read(g, f);
        break;
      }
    }
  }
  if (std::fclose(f) != 0) errorStop(g, ERR_CANNOT_CLOSE_FILE, "File: " + fileName);
}

}  // namespace vorn
