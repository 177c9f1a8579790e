#include <sys/stat.h>

#include <string>
#include <vector>

#include "InputFiles.h"
#include "ModError.h"
#include "InputPlace.h"

namespace vorn {

namespace {

struct InputFile {
  dev_t dev;
  ino_t ino;
  std::string name;
};

bool g_watching = false;

std::vector<InputFile>& inputFiles() {
  static std::vector<InputFile> files;
  return files;
}

}  // namespace

void watchInputFiles() { g_watching = true; }

void noteInputFile(const std::string& name, int fd) {
  struct stat st;
  if (!g_watching || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return;
  for (const InputFile& f : inputFiles())
    if (f.dev == st.st_dev && f.ino == st.st_ino) return;
  inputFiles().push_back({st.st_dev, st.st_ino, name});
}

void refuseInputAsOutput(const Global& g, const std::string& name) {
  struct stat st;
  if (::stat(name.c_str(), &st) != 0) return;
  for (const InputFile& f : inputFiles())
    if (f.dev == st.st_dev && f.ino == st.st_ino)
      errorStop(g, ERR_CANNOT_OPEN_FILE, InputPlace{.file = name}, " (an output that would replace the input file " + f.name + ")");
}

}  // namespace vorn
