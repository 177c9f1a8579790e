#include <cerrno>
#include <cstring>
#include <cstdio>

#include "InputPlace.h"
#include "ModError.h"
#include "PartialFile.h"
#include "Post.h"

namespace vorn {

// The temporary file must still be there: opening it for update (not for
// appending, which would create it anew) fails when it is gone, and nothing
// else that took its name meanwhile (a link) is opened instead.
void reopenPlotFile(const Global& g, PlotFile& f, const std::string& name) {
  if (f.fp) std::fclose(f.fp);
  f = PlotFile{};
  f.name = name;
  f.tmpName = partialFileName(name);
  f.fp = reopenPartialFile(name);
  if (!f.fp || std::fseek(f.fp, 0, SEEK_END) != 0)
    errorStop(g, ERR_CANNOT_OPEN_FILE, InputPlace{.file = name}, ". " + f.tmpName + ": " + std::strerror(errno));
}

}  // namespace vorn
