// Files that must never be seen half-written (grid, topology, solution,
// wall-coordinates and plot files, and plt3dvorn3d's grid) are written under
// a temporary name beside the final one and take their name only when they
// are complete. Header-only, so that plt3dvorn3d, which links nothing of the
// case library, uses the same steps.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "FileStream.h"

namespace vorn {

// The temporary name of a file being written: the name and ".part".
inline std::string partialFileName(const std::string& name) { return name + ".part"; }

// Creates the temporary file of name anew and opens it for writing (mode "w"
// or "wb"). Whatever stands under the temporary name, left by a run killed
// from outside or put there by anyone (a file, a link, a pipe), is removed
// and never followed or opened: writing through it would reach another file,
// or wait for a reader for ever. A directory there is not removed, and the
// open fails on it, as on anything that takes the name again meanwhile.
// Returns nullptr when the file cannot be created, errno telling why.
inline std::FILE* createPartialFile(const std::string& name, const char* mode) {
  const std::string tmp = partialFileName(name);
  unlink(tmp.c_str());  // a directory stays, and the exclusive open below fails on it
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, mode);
  if (f == nullptr) {
    const int why = errno;
    ::close(fd);
    unlink(tmp.c_str());
    errno = why;
  }
  return f;
}

// Opens the temporary file of name, written earlier by this run, again for
// update ("r+"): only the regular file itself, never a link or anything else
// that has taken its name. Returns nullptr when it is gone or is no longer
// that, errno telling why.
inline std::FILE* reopenPartialFile(const std::string& name) {
  const int fd = ::open(partialFileName(name).c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  bool noFile = false;
  std::FILE* f = regularFileStream(fd, "r+", false, noFile);
  if (noFile) errno = EINVAL;
  return f;
}

// Gives the complete file written under partialFileName(name) its name,
// replacing a file of that name in one step. When that fails the temporary
// file is removed and false returned, errno telling why the rename failed.
inline bool namePartialFile(const std::string& name) {
  const std::string tmp = partialFileName(name);
  if (std::rename(tmp.c_str(), name.c_str()) == 0) return true;
  const int why = errno;
  std::remove(tmp.c_str());
  errno = why;
  return false;
}

}  // namespace vorn
