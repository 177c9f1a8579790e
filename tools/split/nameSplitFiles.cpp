#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "DataFile.h"
#include "FileNames.h"
#include "Format.h"
#include "ModError.h"
#include "PartialFile.h"
#include "SplitTools.h"
#include "readInputUtil.h"

namespace vorn {

namespace {

// Takes the lock of the split case: an exclusive flock on the file lockName,
// created when missing. A run that held it may have removed the file while
// this one waited (it removes it as it lets go): then the lock is taken anew
// on the file that now has the name. An error stop removes the file.
// The lock needs no write access to the file: one this run may not write
// (another user's, left by a run that was killed or still held) is opened
// for reading, and waited for or taken over as any other. It is opened for
// writing where it can be, for file systems that lock only files open for
// writing (NFS). Where the lock cannot be taken (flock fails: a file system
// without locks, or one that emulates them and refuses an exclusive lock on
// a file open for reading only, as another user's lock file is), the split
// runs unlocked, with a warning that says so and why, and -1 is returned:
// the file then stays, as another run may hold it.
int lockSplitCase(const Global& g, const std::string& lockName) {
  bool gone = false;  // a file of another user that went between the two opens
  for (;;) {
    int fd = ::open(lockName.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EACCES) {
      fd = ::open(lockName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      // Gone meanwhile (its run let go): created anew, unless the folder
      // refuses that too, which the second time tells.
      if (fd < 0 && errno == ENOENT && !gone) {
        gone = true;
        continue;
      }
      if (fd < 0 && errno == ENOENT) errno = EACCES;
    }
    if (fd < 0) errorStop(g, ERR_CANNOT_OPEN_FILE, InputPlace{.file = lockName}, std::string(" (") + std::strerror(errno) + ")");
    int locked = 0;
    while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
      const std::string why = std::strerror(errno);
      ::close(fd);
      writeFormatted(stdout, "(A)",
                     {"WARNING - the split runs unlocked: the lock of the split case cannot be taken on " + lockName +
                      " (" + why + "); another vnsplit of the case at the same time may leave its grid beside "
                      "this one's topology"});
      return -1;
    }
    struct stat held, named;
    if (::fstat(fd, &held) == 0 && ::lstat(lockName.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      notePartialFile(lockName);
      return fd;
    }
    ::close(fd);
  }
}

void unlockSplitCase(int fd, const std::string& lockName) {
  if (fd < 0) return;  // unlocked: the file is not this run's to remove
  forgetPartialFile(lockName);
  ::unlink(lockName.c_str());
  ::close(fd);
}

}  // namespace

void nameSplitFiles(Global& g) {
  const std::string grid = gridFileName(g, g.outputDir, 0.0);
  const std::string topology = caseFileName(g, g.outputDir, ".rtp");
  const std::string kept = keptGridName(grid);
  // Another vnsplit of the case waits here until this one has named its grid
  // and topology and removed the grid of the other form, so that a grid and
  // topology of one split always stand together.
  const std::string lockName = caseFileName(g, g.outputDir, ".lock");
  const int lock = lockSplitCase(g, lockName);
  // A grid of the other form beside the topology of an earlier split is that
  // split's grid; without one it is a conversion's, which no split replaces.
  std::error_code noTopology;
  const bool earlierSplit = std::filesystem::exists(topology, noTopology);

  // The old grid under a second name: a second link to it, or a copy where
  // the file system has no links. A name left by an earlier run goes first.
  // A directory under either name stops the split, told as such.
  std::string keptTaken;
  if (std::remove(kept.c_str()) != 0 && errno != ENOENT) keptTaken = std::strerror(errno);
  bool hadGrid = link(grid.c_str(), kept.c_str()) == 0;
  if (!hadGrid && errno != ENOENT) {
    std::error_code ec;
    if (!std::filesystem::copy_file(grid, kept, ec)) {
      if (keptTaken.empty()) std::remove(kept.c_str());
      std::error_code dirEc;
      const std::string reason =
          std::filesystem::is_directory(grid, dirEc)
              ? "A directory has the name of the grid"
              : "Keeping the old grid under " + kept + " failed: " +
                    (keptTaken.empty() ? ec.message() : "that name cannot be removed: " + keptTaken);
      errorStop(g, ERR_CANNOT_CLOSE_FILE, InputPlace{.file = grid}, ". " + reason + ".");
    }
    hadGrid = true;
  }
  // An error stop before the grid has its new name removes the second name
  // only; the old grid is still under its own.
  if (hadGrid) notePartialFile(kept);
  nameDataFile(g, grid);
  forgetPartialFile(kept);

  forgetPartialFile(partialFileName(topology));
  if (!namePartialFile(topology)) {
    const std::string reason = std::strerror(errno);
    // The old grid (or none, as before) back under its name.
    const bool restored = hadGrid ? std::rename(kept.c_str(), grid.c_str()) == 0 : std::remove(grid.c_str()) == 0;
    errorStop(g, ERR_CANNOT_CLOSE_FILE,
              InputPlace{.file = topology},
              ". " + renameFailureText(topology, reason) + "." +
                  (restored ? "" : hadGrid ? " Old grid: " + kept : " Grid: " + grid));
  }
  if (hadGrid) std::remove(kept.c_str());

  // A grid of the other form left by an earlier split would be read with
  // this topology by whoever asks for that form: it goes now that the new
  // grid and topology have their names. Any other grid of that name is the
  // user's (a conversion's): it stays, with a warning that it does not fit.
  const std::string other = caseFileName(g, g.outputDir, g.gridFormat == DATA_FORMAT_ASCII ? ".rgrb" : ".rgra");
  std::error_code noOther;
  if (!std::filesystem::exists(std::filesystem::symlink_status(other, noOther))) {
    unlockSplitCase(lock, lockName);
    return;
  }
  if (!earlierSplit)
    writeFormatted(stdout, "(/,A)",
                   {"WARNING - kept the grid in the other format, which no earlier split wrote; it does not fit the "
                    "new topology: " + other});
  else if (unlink(other.c_str()) == 0)
    std::fputs(("Removed the grid of an earlier split in the other format: " + other + "\n").c_str(), stdout);
  unlockSplitCase(lock, lockName);
}

}  // namespace vorn
