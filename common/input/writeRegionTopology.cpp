// Writer of the region topology file "<case>.rtp" in the layout its reader
// takes: the regions with their level-1 cell counts and patches, connections
// with the marks that tell the reader which ranges run along each other.
#include <charconv>
#include <cstdio>
#include <string>

#include "CaseInput.h"
#include "DataFile.h"
#include "FileNames.h"
#include "Format.h"
#include "Global.h"
#include "ModError.h"
#include "Text.h"
#include "InputPlace.h"

namespace vorn {

namespace {

// Appends an integer right-aligned in a field of w columns. A value that
// needs the whole field or more is written after one blank in the width it
// needs: it would otherwise run into the value before it, and the reader
// separates values by blanks only.
void appendField(std::string& line, long long v, int w) {
  const std::string digits = std::to_string(v);
  const bool fits = line.empty() ? digits.size() <= static_cast<std::size_t>(w)
                                 : digits.size() < static_cast<std::size_t>(w);
  if (fits) {
    line += formatI(v, w, 0);
  } else {
    line += ' ';
    line += digits;
  }
}

void appendLine(std::string& text, std::initializer_list<std::pair<long long, int>> fields) {
  std::string line;
  for (const auto& [value, width] : fields) appendField(line, value, width);
  text += line;
  text += '\n';
}

// The rotation angle of a type-120 patch on a line of its own, with 17
// significant digits like every real of the text data files: it reads back
// bit for bit, so a split case turns its periodic faces by the same angle as
// the case it was cut from.
void appendAngle(std::string& text, double angle) {
  char field[40];
  field[0] = ' ';
  const std::to_chars_result r = std::to_chars(field + 1, field + sizeof field, angle, std::chars_format::scientific, 16);
  text.append(field, r.ptr);
  text += '\n';
}

void appendPatch(std::string& text, const Patch& p) {
  if (!isConnection(p.bcType)) {
    appendLine(text, {{p.bcType, 3}, {p.face, 2}, {p.beg1, 6}, {p.end1, 6}, {p.beg2, 6}, {p.end2, 6},
                      {0, 2}, {0, 2}, {0, 2}, {0, 2}, {0, 2}, {0, 2}});
    return;
  }
  // The own first range is marked; the source's first range when the two are
  // aligned, its second one when not.
  const int mark1 = p.aligned != 0 ? -1 : 1;
  appendLine(text, {{p.bcType, 3}, {p.face, 2}, {-p.beg1, 6}, {-p.end1, 6}, {p.beg2, 6}, {p.end2, 6},
                    {p.srcRegion, 5}, {p.srcFace, 2}, {mark1 * p.srcBeg1, 5}, {mark1 * p.srcEnd1, 5},
                    {-mark1 * p.srcBeg2, 5}, {-mark1 * p.srcEnd2, 5}});
  if (patchType(p.bcType).periodicity == Periodicity::Rotational) appendAngle(text, p.angle);
}

}  // namespace

void writeRegionTopology(Global& g, DataFileNaming naming) {
  const std::string name = caseFileName(g, g.outputDir, ".rtp");
  std::string text = "# topology for: " + std::string(trimTrailingBlanks(g.casename)) + "\n#\n";
  appendLine(text, {{g.nRegions, 4}, {g.nLevels, 2}});
  for (int r = 1; r <= g.nRegions; ++r) {
    const Region& reg = regionOf(g, r);
    const Level& l = levelOf(reg, 1);
    appendLine(text, {{r, 4}});
    appendLine(text, {{reg.nPatches, 3}, {l.icells, 5}, {l.jcells, 5}, {l.kcells, 5}});
    for (int p = 1; p <= reg.nPatches; ++p) appendPatch(text, patchOf(l, p));
  }

  // Written under a temporary name and renamed when complete, like the grid.
  DataFile f;
  openDataFile(g, f, name, DataFileMode::Write);
  f.naming = naming;
  if (std::fwrite(text.data(), 1, text.size(), f.fp) != text.size() || std::fflush(f.fp) != 0)
    dataFileWriteFailure(g, name);
  closeDataFile(g, f);
}

}  // namespace vorn
