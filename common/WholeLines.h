// Files of lines that grow as a run goes (the history files) hold whole
// lines only: a write that fails may have put part of a line into the file
// (a full disk takes the bytes that still fit), and that part is cut off
// again, so that the file stays readable and a later run appends after a
// whole line. Such a file is open for reading and appending (mode "a+"), so
// that it is read and cut through the descriptor the run holds, and every
// write lands at its end, wherever a cut has put the end.
#pragma once

#include <cstdio>

namespace vorn {

// What cutToWholeLines found after the last line end of a file.
enum class LastLine {
  Whole,  // nothing (or the file cannot be read, and is left as it is)
  Cut,    // an unfinished line, now removed
  Kept,   // an unfinished line that cannot be removed (a file with the
          // append-only attribute), errno telling why
};

// Cuts the file open on fd (for reading and writing) back to just after its
// last line end, to nothing when it holds none. errno is kept but for Kept.
LastLine cutToWholeLines(int fd);

// After a failed write to the stream f of such a file: drops what the stream
// still holds (so that no later flush writes it) and cuts the file to whole
// lines. errno is kept.
void keepWholeLines(std::FILE* f);

// Writes out what the stream f holds; when that fails, keepWholeLines and
// false, errno telling why the write failed.
bool flushWholeLines(std::FILE* f);

}  // namespace vorn
