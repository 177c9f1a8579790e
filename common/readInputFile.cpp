/*
 * Scans the main input file of a case and lets the matching section reader store its settings in
 * Global. The file's order decides the order of the calls, not the table's, and a section that
 * occurs twice is read twice.
 */
#include <string>

#include "CaseInput.h"
#include "ModError.h"
#include "Routines.h"
#include "readInputUtil.h"

namespace vorn {

namespace {

struct SectionReader {
  std::string_view header;
  void (*read)(Global&, std::FILE*);
};

// A new section needs only a row here, with its header spelled as in the file but without trailing
// blanks.
constexpr SectionReader kSections[] = {
    {"# ACCELERATION", readAccelerationSection}, {"# FLOWMODEL", readFlowmodelSection},
    {"# FORCES", readForcesSection},             {"# FORMATS", readFormatsSection},
    {"# GRIDMOTION", readGridmotionSection},     {"# MULTIGRID", readMultigridSection},
    {"# NUMERICS", readNumericsSection},         {"# PROBE", readProbeSection},
    {"# REFERENCE", readReferenceSection},       {"# THRUST", readThrustSection},
    {"# TIMESTEP", readTimestepSection},         {"# TURBULENCE", readTurbulenceSection},
    {"# VISCMODEL", readViscmodelSection},
};

}  // namespace

void readInputFile(Global& g) {
  const std::string fileName =
      std::string(trimTrailingBlanks(g.inputDir)) + std::string(trimTrailingBlanks(g.casename)) + ".rin";
  // No separator is put between directory and case name, so inputDir must end with its own: "run/"
  // and "wing" give "run/wing.rin".
  std::FILE* f = std::fopen(fileName.c_str(), "r");
  if (f == nullptr) errorStop(g, ERR_CANNOT_OPEN_FILE, "File: " + fileName);

  // Lines between sections are compared with the headers; all others are skipped.
  std::string line;
  for (;;) {
    LineStatus st = readInputLine(f, line);
    // A read error is told apart from the end of the file, so a partly read input does not pass
    // for a complete one.
    if (st == LineStatus::Error) errorStop(g, ERR_CANNOT_READ_FILE, "File: " + fileName);
    if (st == LineStatus::End) break;
    const std::string_view text = trimTrailingBlanks(line);
    for (const SectionReader& s : kSections) {
      if (text == s.header) {
        s.read(g, f);
        break;
      }
    }
  }
  if (std::fclose(f) != 0) errorStop(g, ERR_CANNOT_CLOSE_FILE, "File: " + fileName);
}

}  // namespace vorn
