/*
 * Remembers which regular files were opened for reading and stops the program before an output
 * replaces one of them. Recording starts with watchInputFiles, so a file noted earlier is not
 * protected. noteInputFile fills the list; refuseInputAsOutput and isInputFile search it, the
 * latter also as the test handed to createPartialFile.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "InputFiles.h"
#include "ModError.h"
#include "InputPlace.h"
#include "PartialFile.h"

namespace vorn {

namespace {

// Device and inode identify a file under whatever path or link it is reached; the name serves only
// the error message.
struct InputFile {
  dev_t dev;
  ino_t ino;
  std::string name;
};

bool g_watching = false;

// Never destroyed, so that what runs at exit may still ask it.
std::vector<InputFile>& inputFiles() {
  static std::vector<InputFile>& files = *new std::vector<InputFile>;
  return files;
}

}  // namespace

void watchInputFiles() { g_watching = true; }

// Asks the open descriptor, not the name, so the entry describes the file really being read. A
// file opened twice keeps its first name.
void noteInputFile(const std::string& name, int fd) {
  struct stat st;
  if (!g_watching || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return;
  for (const InputFile& f : inputFiles())
    if (f.dev == st.st_dev && f.ino == st.st_ino) return;
  inputFiles().push_back({st.st_dev, st.st_ino, name});
}

bool isInputFile(const struct stat& st) {
  for (const InputFile& f : inputFiles())
    if (f.dev == st.st_dev && f.ino == st.st_ino) return true;
  return false;
}

void refuseInputAsOutput(const Global& g, const std::string& name) {
  struct stat st;
  // A name that does not exist yet passes. Since stat follows symbolic links, a link to an input
  // file is caught too.
  if (::stat(name.c_str(), &st) != 0) return;
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
    errorStop(g, ERR_CANNOT_OPEN_FILE, InputPlace{.file = name}, " (a device, not a file to write)");
  for (const InputFile& f : inputFiles())
    if (f.dev == st.st_dev && f.ino == st.st_ino)
      errorStop(g, ERR_CANNOT_OPEN_FILE, InputPlace{.file = name}, " (an output that would replace the input file " + f.name + ")");
}

void refuseUnwritableOutput(const Global& g, const std::string& name) {
  refuseInputAsOutput(g, name);
  struct stat st;
  // lstat looks at the name itself, so a symbolic link to a directory is not refused here.
  if (::lstat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    errorStop(g, ERR_CANNOT_OPEN_FILE, InputPlace{.file = name}, " (a directory, not a file to write)");
}

void checkOutputFolder(const Global& g, const std::string& name) {
  const std::string tmp = partialFileName(name);
  // O_EXCL ensures that the file unlinked below was created by this call and is not one that was
  // already there.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == EEXIST) return;  // this process's own temporary file: the folder takes it
    errorStop(g, ERR_CANNOT_OPEN_FILE, InputPlace{.file = name}, std::string(" (") + std::strerror(errno) + ")");
  }
  ::close(fd);
  ::unlink(tmp.c_str());
}

std::FILE* createOutputFile(const Global& g, const std::string& name, const char* mode) {
  std::vector<std::string> removed;
  std::FILE* f = createPartialFile(name, mode, isInputFile, &removed);
  // Saved because printf may change errno, from which openDataFile words the reason of a failed
  // create.
  const int why = errno;
  // inputWarnings is off only where a program prints nothing but errors.
  if (g.inputWarnings)
    for (const std::string& r : removed) std::printf("Removed the stale temporary file %s\n", r.c_str());
  errno = why;
  return f;
}

}  // namespace vorn
