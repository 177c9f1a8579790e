// vnsplit: region splitting and grid conversion. Command line
// "vnsplit <casename> <parts> <format-in> <format-out>". Cuts the regions with
// the most cells until the case has <parts> regions and writes its grid and
// topology under the case name with "_split" appended; <parts> 0 only
// rewrites the grid in the other form.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Allocation.h"
#include "CaseInput.h"
#include "CommandLine.h"
#include "DataFile.h"
#include "FileNames.h"
#include "Format.h"
#include "Global.h"
#include "GridFile.h"
#include "GridRegionReader.h"
#include "InputFiles.h"
#include "ModError.h"
#include "SplitTools.h"
#include "Text.h"

namespace {

using namespace vorn;

constexpr const char* USAGE =
    "Usage:\n"
    "\n"
    "vnsplit <casename> <parts> <format-in> <format-out>\n"
    "\n"
    "  parts      = new number of regions (0=just convert)\n"
    "\n"
    "  format-in  = 1 - input grid in ASCII format\n"
    "             = 2 - in binary format\n"
    "\n"
    "  format-out = 1 - output grid in ASCII format\n"
    "             = 2 - in binary format\n"
    "\n";

void line(const char* text) {
  std::fputs(text, stdout);
  std::fputc('\n', stdout);
}

// A heading after an empty line.
void heading(const char* text) { writeFormatted(stdout, "(/,A)", {text}); }

void printRegion(int r) { writeFormatted(stdout, "(A,I5.5)", {"  - region ", r}); }

// 1 selects the text form of the grid file, any other digit the binary one.
int gridFormatOf(int digit) { return digit == 1 ? DATA_FORMAT_ASCII : DATA_FORMAT_BINARY; }

long long cellsOf(const Region& reg) {
  const Level& l = levelOf(reg, 1);
  return static_cast<long long>(l.icells) * l.jcells * l.kcells;
}

// Writes the topology with the grid levels that every region can carry, or
// as many as the case had (caseLevels) where that is more, but never more
// than every region holds in a run nor more than the patch boundaries of the
// split case allow (every one on a cell boundary of every level); then
// reports the smallest and the largest region and the ratio of the two. A
// level count other than the case's is reported, fewer levels as a warning.
void storeTopology(Global& g, DataFileNaming naming, int caseLevels) {
  long long fewest = LLONG_MAX, most = 0;
  int levels = MAX_LEVELS, held = MAX_LEVELS;
  for (const Region& reg : g.regions) {
    const Level& l = levelOf(reg, 1);
    fewest = std::min(fewest, cellsOf(reg));
    most = std::max(most, cellsOf(reg));
    levels = std::min(levels, gridLevelsOfCells(std::min({l.icells, l.jcells, l.kcells})));
    held = std::min(held, gridLevelsOfRegion(reg));
  }
  const LevelBoundaryFault fault = findLevelBoundaryFault(g, MAX_LEVELS);
  const int bounded = fault.region == 0 ? MAX_LEVELS : fault.level - 1;
  g.nLevels = std::min({held, bounded, std::max(levels, caseLevels)});
  writeRegionTopology(g, naming);
  if (g.nLevels < caseLevels)
    writeFormatted(stdout, "(/,A,I1,A,I1,A)",
                   {"WARNING - the split case has ", g.nLevels, " grid levels, the case had ", caseLevels, "."});
  else if (g.nLevels > caseLevels)
    writeFormatted(stdout, "(/,A,I1,A,I1,A)",
                   {"The split case has ", g.nLevels, " grid levels, the case had ", caseLevels, "."});
  const float ratio = static_cast<float>(most) / static_cast<float>(fewest);
  writeFormatted(stdout,
                 "(/,'Min. number of cells : ',I8,/,'Max. number of cells : ',I8,/,'Ratio of both numbers: ',1PE12.5)",
                 {fewest, most, static_cast<double>(ratio)});
}

}  // namespace

int main(int argc, char** argv) {
  Global g;  // directories "./", one processor, verbosity 0: the topology reader prints no totals
  watchInputFiles();

  printProgramBanner({"Vorn3D: Subdivision of Regions"});
  const std::vector<std::string> args = commandArguments(argc, argv, 5);
  g.progName = args[0];
  if (std::any_of(args.begin() + 1, args.end(), [](const std::string& a) { return isBlank(a); }))
    stopWithUsage(USAGE);
  g.casename = trimTrailingBlanks(args[1]);

  const int parts = readIntegerArgument("vnsplit", "the number of regions", args[2], 3);
  const int formatIn = gridFormatOf(readDigitArgument("vnsplit", "the input grid format", args[3]));
  const int formatOut = gridFormatOf(readDigitArgument("vnsplit", "the output grid format", args[4]));
  const int wanted = std::abs(parts);

  line("Reading region topology ...");
  readRegionTopology(g);
  findSourcePatches(g);
  checkPatchRanges(g, 1);
  for (Region& reg : g.regions) reg.dumcells = 0;
  const int caseLevels = g.nLevels;
  const int initialRegions = g.nRegions;
  if (parts != 0) {
    if (wanted < g.nRegions)
      errorStop(g, ERR_TOO_FEW_PARTITIONS, formatField("('(there are ',I5,' regions).')", {g.nRegions}));
    // Room for the regions the splits add.
    allocateOrStop(g, [&] { g.regions.reserve(static_cast<std::size_t>(wanted)); });
  }
  g.startLevel = 1;
  g.curLevel = 1;
  for (Region& reg : g.regions) reg.curLevel = 1;

  line("Reading grid ...");
  g.gridFormat = formatIn;
  checkGridFileSize(g);
  checkRegionFaces(g, 1);
  for (int r = 1; r <= g.nRegions; ++r) {
    printRegion(r);
    allocateRegionNodes(g, regionOf(g, r));
    readGridRegion(g, r);
  }

  g.gridFormat = formatOut;
  g.casename = std::string(trimTrailingBlanks(g.casename)) + "_split";

  if (parts == 0) {
    heading("Converting and storing grid ...");
    for (int r = 1; r <= g.nRegions; ++r) {
      printRegion(r);
      writeGridRegion(g, r);
    }
  } else {
    heading("Splitting grid ...");
    for (int n = initialRegions; n < wanted; ++n) {
      const int r = findLargestRegion(g);
      printRegion(r);
      splitRegion(g, r);
    }
    // Grid and topology belong together: both are written under temporary
    // names and take their names only once both are complete.
    heading("Storing grid and topology ...");
    for (int r = 1; r <= g.nRegions; ++r) {
      printRegion(r);
      writeGridRegion(g, r, DataFileNaming::Deferred);
    }
    storeTopology(g, DataFileNaming::Deferred, caseLevels);
    nameSplitFiles(g);
  }

  heading("Finished.");
  return 0;
}
