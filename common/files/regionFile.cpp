/*
 * Opens a file at region 1 and hands the same one back for later regions, until closeRegionFile
 * releases it.
 */
#include <memory>

#include "DataFile.h"
#include "ModError.h"

namespace vorn {

DataFile& regionFile(const Global& g, std::unique_ptr<DataFile>& file, int r, const std::string& name,
                     DataFileMode mode, const std::function<std::string()>& missingHint) {
  if (r == 1) {
    file = std::make_unique<DataFile>();
    openDataFile(g, *file, name, mode, missingHint);
  }
  // A call with r > 1 and no file open from r = 1 stops here.
  if (!file || !file->fp) errorStop(g, mode == DataFileMode::Read ? ERR_CANNOT_READ_FILE : ERR_CANNOT_WRITE_FILE);
  return *file;
}

void closeRegionFile(const Global& g, std::unique_ptr<DataFile>& file) {
  if (file) closeDataFile(g, *file);
  file.reset();
}

}  // namespace vorn
