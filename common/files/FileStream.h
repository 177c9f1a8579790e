// Opening a case file for reading without waiting on what is no file: a pipe
// in place of an input would make the open itself wait for a writer, and a
// device such as /dev/zero reads on for ever. The file is opened without
// blocking, its kind checked on the open descriptor (so that nothing can
// take the name between check and open), and only then made a stream.
// Header-only, so that plt3dvorn3d, which links nothing of the case library,
// uses the same check.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace vorn {

// The stream of mode on fd, opened with O_NONBLOCK, when fd is a regular file
// (or a directory, with allowDirectory: it opens as fopen opens it, and its
// first read fails), blocking again. Otherwise fd is closed and nullptr
// returned: noFile set when fd is of another kind (a pipe, socket or device),
// else errno telling why.
inline std::FILE* regularFileStream(int fd, const char* mode, bool allowDirectory, bool& noFile) {
  noFile = false;
  struct stat st;
  std::FILE* f = nullptr;
  if (::fstat(fd, &st) == 0) {
    noFile = !(S_ISREG(st.st_mode) || (allowDirectory && S_ISDIR(st.st_mode)));
    const int flags = noFile ? -1 : ::fcntl(fd, F_GETFL);
    if (flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0) f = ::fdopen(fd, mode);
  }
  if (f == nullptr) {
    const int why = errno;
    ::close(fd);
    errno = why;
  }
  return f;
}

// Opens the file name for reading (mode "r" or "rb"), following links as
// fopen does. Returns nullptr when it cannot be opened (errno telling why) or
// is neither a regular file nor a directory (noFile set).
inline std::FILE* openInputStream(const std::string& name, const char* mode, bool& noFile) {
  noFile = false;
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  return regularFileStream(fd, mode, true, noFile);
}

}  // namespace vorn
