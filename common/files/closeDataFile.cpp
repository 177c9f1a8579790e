#include <cerrno>
#include <cstdio>
#include <cstring>

#include "DataFile.h"
#include "Global.h"
#include "InputFiles.h"
#include "ModError.h"
#include "PartialFile.h"
#include "InputPlace.h"

namespace vorn {

void closeDataFile(const Global& g, DataFile& f) {
  if (!f.fp) return;
  if (!f.writing) checkDataFileEnd(g, f);
  // A file written reaches the disk before it can take its name.
  const bool earlier = std::ferror(f.fp) != 0;
  const bool failed = earlier || (f.writing && !syncPartialFile(f.fp));
  int why = errno;
  const bool closeFailed = std::fclose(f.fp) != 0;
  if (!failed) why = errno;
  f.fp = nullptr;
  if (f.writing) {
    f.writing = false;
    // Data that did not reach the disk must not replace a good file.
    if (failed || closeFailed) {
      forgetPartialFile(f.tmpName);
      removePartialFile(f.tmpName);
      errorStop(g, ERR_CANNOT_CLOSE_FILE, InputPlace{.file = f.name},
                ": " + (earlier ? std::string("a write to the file failed") : std::string(std::strerror(why))));
    }
    if (f.naming == DataFileNaming::OnClose) nameDataFile(g, f.name);
  } else if (closeFailed) {
    errorStop(g, ERR_CANNOT_CLOSE_FILE, InputPlace{.file = f.name}, std::string(": ") + std::strerror(why));
  }
}

// A failed rename is told as such, with both names and the reason.
void nameDataFile(const Global& g, const std::string& name) {
  const std::string tmp = partialFileName(name);
  refuseInputAsOutput(g, name);  // an input read after the file was begun
  forgetPartialFile(tmp);
  if (!namePartialFile(name))
    errorStop(g, ERR_CANNOT_CLOSE_FILE, InputPlace{.file = name}, ". " + renameFailureText(name, std::strerror(errno)) + ".");
}

}  // namespace vorn
