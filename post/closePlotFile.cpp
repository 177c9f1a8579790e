#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "DataFile.h"
#include "InputFiles.h"
#include "InputPlace.h"
#include "ModError.h"
#include "PartialFile.h"
#include "Post.h"

namespace vorn {

// A file is only complete once its last piece is written and flushed; every
// failure is reported, so that no run ends as if the file were whole, and an
// incomplete file never takes the name.
void closePlotFile(const Global& g, PlotFile& f, PlotFileState state) {
  if (!f.fp) return;
  const std::size_t n = f.buf.size();
  // A finished file reaches the disk before it takes its name.
  const bool written = std::fwrite(f.buf.data(), 1, n, f.fp) == n && std::fflush(f.fp) == 0 && !std::ferror(f.fp) &&
                       (state == PlotFileState::Unfinished || syncPartialFile(f.fp));
  const int why = errno;
  f.buf.clear();
  const bool closed = std::fclose(f.fp) == 0;
  f.fp = nullptr;
  if (!written) {
    errno = why;
    dataFileWriteFailure(g, f.name);
  }
  if (!closed)
    errorStop(g, ERR_CANNOT_CLOSE_FILE,
              f.namedCloseError ? InputPlace{.file = f.name}.text() + ": " + std::strerror(errno) : std::string());
  if (state == PlotFileState::Unfinished) return;
  refuseInputAsOutput(g, f.name);  // an input read after the file was begun
  forgetPartialFile(f.tmpName);
  if (!namePartialFile(f.name)) {
    const std::string reason = std::strerror(errno);
    errorStop(g, ERR_CANNOT_CLOSE_FILE, InputPlace{.file = f.name}, ". " + renameFailureText(f.name, reason) + ".");
  }
}

}  // namespace vorn
