#include <cstdio>

#include "DataFile.h"
#include "Global.h"
#include "ModError.h"
#include "PartialFile.h"

namespace vorn {

void closeDataFile(const Global& g, DataFile& f) {
  if (!f.fp) return;
  const bool failed = std::ferror(f.fp) != 0;
  const bool closeFailed = std::fclose(f.fp) != 0;
  f.fp = nullptr;
  if (f.writing) {
    f.writing = false;
    // Data that did not reach the disk must not replace a good file.
    if (failed || closeFailed) {
      forgetPartialFile(f.tmpName);
      std::remove(f.tmpName.c_str());
      errorStop(g, ERR_CANNOT_CLOSE_FILE, "File: " + f.name);
    }
    if (f.naming == DataFileNaming::OnClose) nameDataFile(g, f.name);
  } else if (closeFailed) {
    errorStop(g, ERR_CANNOT_CLOSE_FILE, "File: " + f.name);
  }
}

void nameDataFile(const Global& g, const std::string& name) {
  forgetPartialFile(partialFileName(name));
  if (!namePartialFile(name)) errorStop(g, ERR_CANNOT_CLOSE_FILE, "File: " + name);
}

}  // namespace vorn
