#include <cstdio>

#include "DataFile.h"
#include "Global.h"
#include "ModError.h"

namespace vorn {

void closeDataFile(const Global& g, DataFile& f) {
  if (!f.fp) return;
  const bool failed = std::ferror(f.fp) != 0;
  const bool closeFailed = std::fclose(f.fp) != 0;
  f.fp = nullptr;
  if (f.writing) {
    f.writing = false;
    forgetPartialFile(f.tmpName);
    // Data that did not reach the disk must not replace a good file.
    if (failed || closeFailed || std::rename(f.tmpName.c_str(), f.name.c_str()) != 0) {
      std::remove(f.tmpName.c_str());
      errorStop(g, ERR_CANNOT_CLOSE_FILE, "File: " + f.name);
    }
  } else if (closeFailed) {
    errorStop(g, ERR_CANNOT_CLOSE_FILE, "File: " + f.name);
  }
}

}  // namespace vorn
