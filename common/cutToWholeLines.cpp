#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "WholeLines.h"

namespace vorn {

bool cutToWholeLines(int fd) {
  const int saved = errno;
  char path[40];
  std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
  const int rw = ::open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
  bool cut = false;
  struct stat st;
  if (rw >= 0 && ::fstat(rw, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    // Most files end with their line end: one byte tells.
    char last = '\n';
    off_t keep = ::pread(rw, &last, 1, st.st_size - 1) == 1 && last != '\n' ? 0 : st.st_size;
    char buf[4096];
    for (off_t end = st.st_size - 1; keep == 0 && end > 0;) {
      const off_t from = std::max<off_t>(0, end - static_cast<off_t>(sizeof buf));
      const std::size_t n = static_cast<std::size_t>(end - from);
      if (::pread(rw, buf, n, from) != static_cast<ssize_t>(n)) {
        keep = st.st_size;  // unreadable: left as it is
        break;
      }
      if (const void* nl = ::memrchr(buf, '\n', n)) keep = from + (static_cast<const char*>(nl) - buf) + 1;
      end = from;
    }
    cut = keep < st.st_size && ::ftruncate(rw, keep) == 0;
  }
  if (rw >= 0) ::close(rw);
  errno = saved;
  return cut;
}

}  // namespace vorn
