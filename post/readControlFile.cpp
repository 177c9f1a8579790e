#include <string_view>

#include "Allocation.h"
#include "ModError.h"
#include "Post.h"
#include "readInputUtil.h"

namespace vorn {

namespace {

constexpr std::string_view HEADERS[] = {"# VOLUME", "# SURFACE", "# LINE", "# COORDLINE"};

// Kind of a header line (index into HEADERS), -1 for any other line. A header
// may end in blanks and tabs.
int headerKind(std::string_view text) {
  text = trimTrailingSpace(text);
  for (int kind = 0; kind < 4; ++kind)
    if (text == HEADERS[kind]) return kind;
  return -1;
}

}  // namespace

void readControlFile(Global& g, const std::string& fileName, PlotControl& control) {
  // First pass: every header line counts, also one that the second pass
  // consumes as the closing line of the block before it.
  int count[4] = {};
  readTextFileLines(g, fileName, [&](std::string_view text, InputFile&) {
    const int kind = headerKind(text);
    if (kind >= 0) ++count[kind];
  });
  if (count[0] + count[1] + count[2] + count[3] == 0)
    errorStop(g, ERR_VALUES_UNDEFINED, InputPlace{.file = fileName}, ": no block # VOLUME, # SURFACE, # LINE or # COORDLINE");

  control.nVolumes = count[0];
  control.nSurfaces = count[1];
  control.nLines = count[2];
  control.nCoordLines = count[3];
  allocateOrStop(g, [&] {
    control.volumes.assign(static_cast<std::size_t>(count[0]), VolumeEntry{});
    control.surfaces.assign(static_cast<std::size_t>(count[1]), SurfaceEntry{});
    control.lines.assign(static_cast<std::size_t>(count[2]), LineEntry{});
    control.coordLines.assign(static_cast<std::size_t>(count[3]), CoordLineEntry{});
  });

  // Second pass: each header reads the block that follows it into the next
  // entry of its kind.
  int read[4] = {};
  std::string lost;  // where the first header taken as a closing line stands
  readTextFileLines(g, fileName, [&](std::string_view text, InputFile& f) {
    const int kind = headerKind(text);
    f.headers = HEADERS;
    if (kind < 0 && f.warnings && !warnMisspeltHeader(f, text, HEADERS, "block") && looksLikeHeader(text))
      warnSkippedLine(f, shownLine(text) + " is no block of the file, skipped");
    if (kind < 0 || read[kind] == count[kind]) return;  // more headers than counted: the file changed
    const std::size_t e = static_cast<std::size_t>(read[kind]++);
    enterBlock(f, HEADERS[kind], f.warnings);
    switch (kind) {
      case 0:
        readVol(g, f, control.volumes[e]);
        break;
      case 1:
        readSurf(g, f, control.surfaces[e]);
        break;
      case 2:
        readLine(g, f, control.lines[e]);
        break;
      default:
        readCoord(g, f, control.coordLines[e]);
        break;
    }
    if (lost.empty() && headerKind(f.closingLine) >= 0)
      lost = inputPlace(f) + ": " + f.closingLine + " closes " + f.block + " of line " + std::to_string(f.blockLine) +
             " and is not read as a header";
  });
  // An entry whose header was taken as the closing line of the block before
  // it was never read.
  for (int kind = 0; kind < 4; ++kind)
    if (read[kind] < count[kind]) errorStop(g, ERR_VALUES_UNDEFINED, lost);

  control.nZones = 0;
  for (int r = 1; r <= g.nRegions; ++r)
    if (regionSelected(control, r)) ++control.nZones;
}

}  // namespace vorn
