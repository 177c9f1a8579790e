#include "ModError.h"
#include "Post.h"

namespace vorn {

// A file is only complete once its last piece is written and flushed; both
// failures are reported, so that no run ends as if the file were whole.
void closePlotFile(const Global& g, PlotFile& f) {
  if (!f.fp) return;
  const std::size_t n = f.buf.size();
  const bool written = std::fwrite(f.buf.data(), 1, n, f.fp) == n && std::fflush(f.fp) == 0 && !std::ferror(f.fp);
  f.buf.clear();
  const bool closed = std::fclose(f.fp) == 0;
  f.fp = nullptr;
  if (!written) errorStop(g, ERR_CANNOT_WRITE_FILE, f.name);
  if (!closed) errorStop(g, ERR_CANNOT_CLOSE_FILE);
}

}  // namespace vorn
