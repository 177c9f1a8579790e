// Files of lines that grow as a run goes (the history files) hold whole
// lines only: a write that fails may have put part of a line into the file
// (a full disk takes the bytes that still fit), and that part is cut off
// again, so that the file stays readable and a later run appends after a
// whole line.
#pragma once

#include <cstdio>

namespace vorn {

// Cuts the file open on fd back to just after its last line end (to nothing
// when it holds none). True when there was something after it. The file is
// read and cut through a descriptor of its own (fd may be open for writing
// only); a file that cannot be opened so is left as it is. errno is kept.
bool cutToWholeLines(int fd);

// After a failed write to the stream f of such a file: drops what the stream
// still holds (so that no later flush writes it) and cuts the file to whole
// lines. errno is kept.
void keepWholeLines(std::FILE* f);

// Writes out what the stream f holds; when that fails, keepWholeLines and
// false, errno telling why the write failed.
bool flushWholeLines(std::FILE* f);

}  // namespace vorn
