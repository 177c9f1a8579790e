/*
 * Opens data files and sets the reading state of a DataFile back to its start. Output goes to a
 * temporary name, and the final name is taken only when closeDataFile or nameDataFile succeeds. A
 * DataFile destroyed while still writing deletes its temporary file, so whatever stood under the
 * final name stays.
 */
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "DataFile.h"
#include "FileStream.h"
#include "Global.h"
#include "InputFiles.h"
#include "ModError.h"
#include "PartialFile.h"
#include "InputPlace.h"

namespace vorn {

DataFile::~DataFile() {
  if (fp) {
    std::fclose(fp);
    fp = nullptr;
    if (writing) {
      forgetPartialFile(tmpName);
      removePartialFile(tmpName);
    }
  }
}

void openDataFile(const Global& g, DataFile& f, const std::string& name, DataFileMode mode,
                  const std::function<std::string()>& missingHint) {
  // A file still open for reading is dropped as it stands.
  if (f.fp && !f.writing) {
    std::fclose(f.fp);
    f.fp = nullptr;
  }
  // Finishes a pending output first, because closing still needs the old f.name and f.tmpName.
  if (f.fp) closeDataFile(g, f);
  f.name = name;
  f.writing = mode == DataFileMode::Write;
  // Stays -1 for an input that is no regular file; the checks against the remaining length are
  // then skipped.
  f.size = -1;
  f.inPos = f.inEnd = 0;
  f.in.clear();
  f.restData = -1;
  f.naming = DataFileNaming::OnClose;
  bool missing = false;
  if (f.writing) {
    refuseInputAsOutput(g, name);
    f.tmpName = partialFileName(name);
    f.fp = createOutputFile(g, name, "wb");
  } else {
    f.tmpName.clear();
    f.failureText = InputPlace{.file = name}.text();
    bool noFile = false;
    f.fp = openInputStream(name, "rb", noFile);
    if (noFile) errorStop(g, ERR_CANNOT_OPEN_FILE, InputPlace{.file = name}, " (not a regular file)");
    // Taken before fstat and noteInputFile, which may overwrite errno.
    missing = !f.fp && errno == ENOENT;
    struct stat st;
    if (f.fp && fstat(fileno(f.fp), &st) == 0 && S_ISREG(st.st_mode)) f.size = static_cast<long long>(st.st_size);
    if (f.fp) noteInputFile(name, fileno(f.fp));
  }
  if (!f.fp && f.writing) errorStop(g, ERR_CANNOT_OPEN_FILE, InputPlace{.file = name}, partialFileFailure(f.tmpName));
  if (!f.fp) errorStop(g, ERR_CANNOT_OPEN_FILE, InputPlace{.file = name}, missing && missingHint ? " " + missingHint() : "");
  // Noted only once the file has been created; naming or discarding it later takes the note back.
  if (f.writing) notePartialFile(f.tmpName);
}

}  // namespace vorn
