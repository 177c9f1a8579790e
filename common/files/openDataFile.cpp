#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "DataFile.h"
#include "Global.h"
#include "ModError.h"
#include "PartialFile.h"

namespace vorn {

DataFile::~DataFile() {
  if (fp) {
    std::fclose(fp);
    fp = nullptr;
    if (writing) {
      forgetPartialFile(tmpName);
      std::remove(tmpName.c_str());
    }
  }
}

void openDataFile(const Global& g, DataFile& f, const std::string& name, DataFileMode mode,
                  const std::function<std::string()>& missingHint) {
  if (f.fp) closeDataFile(g, f);
  f.name = name;
  f.writing = mode == DataFileMode::Write;
  f.size = -1;
  f.inPos = f.inEnd = 0;
  f.naming = DataFileNaming::OnClose;
  bool missing = false;
  if (f.writing) {
    f.tmpName = partialFileName(name);
    f.fp = std::fopen(f.tmpName.c_str(), "wb");
  } else {
    f.tmpName.clear();
    f.failureText = "File: " + name;
    f.fp = std::fopen(name.c_str(), "rb");
    missing = !f.fp && errno == ENOENT;
    struct stat st;
    if (f.fp && fstat(fileno(f.fp), &st) == 0 && S_ISREG(st.st_mode)) f.size = static_cast<long long>(st.st_size);
  }
  if (!f.fp) errorStop(g, ERR_CANNOT_OPEN_FILE, "File: " + name + (missing && missingHint ? " " + missingHint() : ""));
  if (f.writing) notePartialFile(f.tmpName);
}

}  // namespace vorn
