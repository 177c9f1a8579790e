/*
 * Turns numeric error codes into message text and ends the process on a fatal error. A writer
 * notes the name of its unfinished file in a shared list and takes it off again when done, so at
 * an error stop the list holds exactly what must be deleted. errorStop builds the text, then
 * either throws it or flushes the streams, prints, deletes the listed files and exits. The throw
 * switch and the list are plain process-wide state without locking.
 */
#include "ModError.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Global.h"
#include "Text.h"
#include "WholeLines.h"

namespace vorn {

namespace {

bool g_throwOnError = false;

// Never destroyed: the destructor of a writer's open file, which exit may run
// after it would be gone, takes its file off the list.
std::vector<std::string>& partialFiles() {
  static std::vector<std::string>& files = *new std::vector<std::string>;
  return files;
}

// Emptying the list afterwards means a writer's destructor run later by exit finds nothing to take
// off, and a second call does nothing.
void removePartialFiles() {
  std::vector<std::string>& files = partialFiles();
  // This is the one-argument C function that deletes a file by path, unlike the algorithm of the
  // same name in forgetPartialFile.
  for (const std::string& name : files) std::remove(name.c_str());
  files.clear();
}

struct CodeMessage {
  int code;
  const char* message;
};

// Searched from the top, so the rows need no order, but the first of two rows with one code would
// win. Messages ending in a colon rely on the extra text to complete them.
constexpr CodeMessage kMessages[] = {
    {2, "reached default statement in select construct."},
    {3, "aborting due to previous errors."},
    {4, "you have to link to an external function."},
    {6, "option unknown or not yet implemented:"},
    {10, "cannot allocate memory."},
    {11, "cannot deallocate memory."},
    {12, "pointer already associated."},
    {13, "variable already allocated."},
    {20, "cannot open file."},
    {21, "cannot close file."},
    {22, "cannot read from file."},
    {23, "cannot write to file."},
    {24, "file does not exist."},
    {25, "unknown file format."},
    {26, "probe located outside the flow domain."},
    {27, "probe(s) already specified."},
    {28, "line located outside the flow domain."},
    {29, "value(s) undefined."},
    {30, "unknown type of boundary condition."},
    {31, "boundary condition not specified."},
    {32, "boundary value(s) missing."},
    {33, "BC switch not specified."},
    {34, "BC switch value is not valid."},
    {35, "patch indices outside of region`s dimensions."},
    {36, "invalid variable name for BC type:"},
    {37, "BC value is not valid."},
    {38, "boundary condition not implemented."},
    {40, "wrong physical time in grid file."},
    {41, "wrong physical time in solution file."},
    {42, "physical time differs between processors."},
    {43, "current time is later than the max. simulation time."},
    {44, "iteration number is higher than the max. allowed one."},
    {45, "steady flow not allowed."},
    {50, "MPI does not work."},
    {52, "no. of regions does not match no. of processors."},
    {53, "no. of regions on processor > MPI_PATCHOFF."},
    {60, "no such grid level possible."},
    {70, "inconsistent velocity/temperature gradient indexing."},
    {71, "mismatch of no of variables and gradients."},
    {80, "sum of face vectors > 0."},
    {81, "volume size below threshold or negative."},
    {90, "quantity out of range:"},
    {100, "Unknown or unimplemented viscosity model."},
    {500, "number of source region out of range."},
    {501, "both patch coordinates aligned."},
    {502, "none of patch coordinates aligned."},
    {503, "cannot find matching source patch."},
    {504, "patch dimension does not match distribution."},
    {505, "no boundary condition for some faces of a patch."},
    {506, "face number for a region outside 1-6."},
    {507, "boundary patches do overlap."},
    {508, "boundary conditions already defined for this patch."},
    {509, "grid dimensions not the same as in topology file."},
    {510, "solution file contains different number of dummy cells."},
    {511, "source region is inactive."},
    {512, "not enough cells to contain dummy cells of adjacent region."},
    {513, "got different region number from file."},
    {514, "number of regions differs from topology file."},
    {515, "connected faces do not meet."},
    {516, "patch boundary inside a cell of a coarse grid level."},
    {517, "face without area on a patch whose condition needs its normal."},
    {2001, "undefined turbulence model selected."},
    {2002, "different number of turbulence equations."},
    {2003, "regions have different number of turbulence equations."},
    {3000, "number of partitions is less than the number of regions"},
    {3001, "not enough cells in any direction."},
};

}  // namespace

// The view points at a string literal, so it stays valid for the whole run.
std::string_view errorMessage(int code) {
  for (const auto& m : kMessages)
    if (m.code == code) return m.message;
  return "reason unknown.";
}

// Code 24 with "a.grd  " gives "file does not exist. a.grd"; an extra text of blanks only leaves
// the bare message.
std::string errorText(int code, std::string_view extra) {
  std::string text(errorMessage(code));
  extra = trimTrailingBlanks(extra);
  if (!extra.empty()) {
    text += ' ';
    text += extra;
  }
  return std::string(trimTrailingBlanks(text));
}

void setErrorStopThrows(bool on) { g_throwOnError = on; }

void notePartialFile(const std::string& name) { partialFiles().push_back(name); }

void forgetPartialFile(const std::string& name) {
  std::vector<std::string>& files = partialFiles();
  // Drops every entry equal to the name, so one call undoes repeated notes; a name not listed
  // changes nothing.
  files.erase(std::remove(files.begin(), files.end(), name), files.end());
}

void errorStop(const Global& global, int code, std::string_view extra) {
  std::string text = errorText(code, extra);
  // Leaves before anything is flushed, printed or deleted, so the list stays intact for the
  // writers that unwind.
  if (g_throwOnError) throw ErrorStopException(code, text);
  // History lines still held by their streams reach their files whole or
  // not at all (a full disk takes only what fits).
  const HistoryFiles& h = global.historyFiles;
  for (std::FILE* f : {h.conver, h.thrust})
    if (f) flushWholeLines(f);
  for (std::FILE* f : h.probe)
    if (f) flushWholeLines(f);
  // Must follow the whole-line flushes above, since it writes out whatever the streams still hold,
  // including part of a line.
  std::fflush(nullptr);
  std::printf("\nERROR (proc. %05d) - %s\n\n", global.myProc, text.c_str());
  std::fflush(nullptr);
  // Needed because exit does not unwind the stack: writers that are local variables never run
  // their destructors.
  removePartialFiles();
  std::exit(EXIT_ERROR_STOP);
}

}  // namespace vorn
