/*
 * Gathers plot text in the file's buffer and writes it out in one block at 65536 bytes or more.
 */
#include "InputPlace.h"
#include "DataFile.h"
#include "ModError.h"
#include "Post.h"

namespace vorn {

namespace {
constexpr std::size_t PLOT_FLUSH_BYTES = 1 << 16;
}

void writePlotText(const Global& g, PlotFile& f, std::string_view text) {
  f.buf.append(text);
  // A shorter remainder stays in buf and must still be written before the file closes.
  if (f.buf.size() < PLOT_FLUSH_BYTES) return;
  const std::size_t n = f.buf.size();
  if (std::fwrite(f.buf.data(), 1, n, f.fp) != n) dataFileWriteFailure(g, f.name);
  f.buf.clear();
}

}  // namespace vorn
