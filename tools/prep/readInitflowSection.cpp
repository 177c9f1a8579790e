/*
 * Scans the whole user-input file for "# INITFLOW" blocks and skips other lines; a block that
 * lacks one of the five values stops the program. Blocks are applied in file order, so where two
 * cover the same region the later one wins.
 */
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "FileNames.h"
#include "ModError.h"
#include "PrepTools.h"
#include "readInputUtil.h"

namespace vorn {

void readInitflowSection(Global& g) {
  InputFile in;
  in.name = caseFileName(g, g.inputDir, ".rin");
  in.warnings = g.inputWarnings;
  in.f = openInputFile(g, in.name);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(in.f, std::fclose);

  enum { VELX, VELY, VELZ, PRESS, DENS, N };
  constexpr std::string_view keys[N] = {"VELX", "VELY", "VELZ", "PRESS", "DENS"};
  static constexpr std::string_view header[] = {"# INITFLOW"};
  in.headers = header;
  std::string line;
  for (;;) {
    const LineStatus st = readInputLine(in, line);
    if (st == LineStatus::End) break;
    if (st != LineStatus::Ok) inputLineFailure(g, in, st);
    if (trimTrailingSpace(line) != "# INITFLOW") continue;

    // Reset for each block, so a value missing here is not filled in from the block before.
    double v[N] = {};
    int found[N] = {};
    int first = 1, last = 0;
    in.blockWord = "section";
    enterBlock(in, "# INITFLOW", in.warnings);
    readSectionRegionValues(g, in, N, keys, v, first, last, found);
    for (int i = 0; i < N; ++i)
      if (found[i] == 0) errorStop(g, ERR_VALUES_UNDEFINED, withPlace("Section INITFLOW.", blockPlace(in, keys[i])));
    for (int r = first; r <= last; ++r) {
      Region& reg = regionOf(g, r);
      reg.initU = v[VELX];
      reg.initV = v[VELY];
      reg.initW = v[VELZ];
      // The sign is dropped: an input of -2.0 is stored as 2.0.
      reg.initP = std::fabs(v[PRESS]);
      reg.initRho = std::fabs(v[DENS]);
    }
  }
  // release() gives up ownership first, so the file is not closed twice and the result of fclose
  // can be checked.
  if (std::fclose(file.release()) != 0) errorStop(g, ERR_CANNOT_CLOSE_FILE, InputPlace{.file = in.name});
}

}  // namespace vorn
