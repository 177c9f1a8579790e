/*
 * Searches backwards in blocks for the last line end and truncates the file just after it. The
 * positioned reads leave the descriptor's file offset where it was.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "WholeLines.h"

namespace vorn {

LastLine cutToWholeLines(int fd) {
  const int saved = errno;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) {
    errno = saved;
    return LastLine::Whole;
  }
  // Most files end with their line end: one byte tells.
  char last = '\n';
  if (::pread(fd, &last, 1, st.st_size - 1) != 1 || last == '\n') {
    errno = saved;
    return LastLine::Whole;
  }
  off_t keep = 0;
  char buf[4096];
  // The last byte is known not to be a line end, so the search starts before it: 5000 bytes are
  // read as 903 to 4998, then 0 to 902.
  for (off_t end = st.st_size - 1; end > 0;) {
    const off_t from = std::max<off_t>(0, end - static_cast<off_t>(sizeof buf));
    const std::size_t n = static_cast<std::size_t>(end - from);
    if (::pread(fd, buf, n, from) != static_cast<ssize_t>(n)) {
      errno = saved;
      return LastLine::Whole;  // unreadable: left as it is
    }
    if (const void* nl = ::memrchr(buf, '\n', n)) {
      keep = from + (static_cast<const char*>(nl) - buf) + 1;
      break;
    }
    end = from;
  }
  if (::ftruncate(fd, keep) != 0) return LastLine::Kept;
  errno = saved;
  return LastLine::Cut;
}

}  // namespace vorn
