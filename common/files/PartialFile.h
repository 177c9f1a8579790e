// Files that must never be seen half-written (grid, topology, solution,
// wall-coordinates and plot files, and plt3dvorn3d's grid) are written under
// a temporary name beside the final one and take their name only when they
// are complete. Header-only, so that plt3dvorn3d, which links nothing of the
// case library, uses the same steps.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "FileStream.h"
#include "NumberText.h"

namespace vorn {

// The temporary name of a file being written by this process: the name, a
// dot, the process number and ".part". Every writer has a name of its own, so
// that two programs writing one file at once never take each other's file:
// each renames what it wrote, and the file ends whole, the one renamed last.
inline std::string partialFileName(const std::string& name) {
  return name + "." + std::to_string(static_cast<long long>(::getpid())) + ".part";
}

// True when entry (a name in the folder of name) is a temporary file of name
// that no writer owns any more: the name and ".part" (the one temporary name
// of earlier versions), or the name, a dot, the number of a process that no
// longer runs, and ".part". A temporary of a process that runs is another
// writer's, at work.
inline bool isStalePartialEntry(const std::string& base, const std::string& entry) {
  if (entry.compare(0, base.size(), base) != 0) return false;
  const std::string rest = entry.substr(base.size());
  if (rest == ".part") return true;
  constexpr std::size_t kTail = 5;  // ".part"
  if (rest.size() < 2 + kTail || rest[0] != '.' || rest.compare(rest.size() - kTail, kTail, ".part") != 0) return false;
  const std::string digits = rest.substr(1, rest.size() - 1 - kTail);
  if (digits.size() > 9) return false;
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  const std::optional<int> pid = parseInt(digits);
  return pid && *pid > 0 && *pid != ::getpid() && ::kill(static_cast<pid_t>(*pid), 0) != 0 && errno == ESRCH;
}

// Removes the stale temporary files of name (isStalePartialEntry): left by a
// run killed from outside, or put there by anyone (a file, a link, a pipe).
// They are unlinked, never followed or opened; a directory stays.
inline void removeStalePartialFiles(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return;
  const int saved = errno;
  std::vector<std::string> stale;
  while (const dirent* e = ::readdir(d))
    if (isStalePartialEntry(base, e->d_name)) stale.push_back(e->d_name);
  ::closedir(d);
  for (const std::string& s : stale) ::unlink((slash == std::string::npos ? s : dir + "/" + s).c_str());
  errno = saved;
}

// Creates the temporary file of name anew and opens it for writing (mode "w"
// or "wb"). Stale temporaries of name go first (removeStalePartialFiles);
// one of this process under its own temporary name, whatever it is, is
// removed as well and never followed or opened: writing through a link would
// reach another file, or wait for a reader of a pipe for ever. A directory
// there is not removed, and the exclusive open fails on it, as on anything
// that takes the name again meanwhile. Returns nullptr when the file cannot
// be created, errno telling why.
inline std::FILE* createPartialFile(const std::string& name, const char* mode) {
  removeStalePartialFiles(name);
  const std::string tmp = partialFileName(name);
  unlink(tmp.c_str());
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, mode);
  if (f == nullptr) {
    const int why = errno;
    ::close(fd);
    unlink(tmp.c_str());
    errno = why;
  }
  return f;
}

// Opens the temporary file of name, written earlier by this run, again for
// update ("r+"): only the regular file itself, never a link or anything else
// that has taken its name. Returns nullptr when it is gone or is no longer
// that, errno telling why.
inline std::FILE* reopenPartialFile(const std::string& name) {
  const int fd = ::open(partialFileName(name).c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  bool noFile = false;
  std::FILE* f = regularFileStream(fd, "r+", false, noFile);
  if (noFile) errno = EINVAL;
  return f;
}

// Writes what the stream f holds in its buffer and brings the file to the
// disk, so that it is whole there before it takes its name. False on failure,
// errno telling why.
inline bool syncPartialFile(std::FILE* f) { return std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0; }

// Gives the complete file written under partialFileName(name) its name,
// replacing a file of that name in one step. When that fails the temporary
// file is removed and false returned, errno telling why the rename failed.
inline bool namePartialFile(const std::string& name) {
  const std::string tmp = partialFileName(name);
  if (std::rename(tmp.c_str(), name.c_str()) == 0) return true;
  const int why = errno;
  std::remove(tmp.c_str());
  errno = why;
  return false;
}

// The sentence of a failed rename of the file written under
// partialFileName(name): "Renaming <temporary name> to <name> failed: <reason>".
inline std::string renameFailureText(const std::string& name, const std::string& reason) {
  return "Renaming " + partialFileName(name) + " to " + name + " failed: " + reason;
}

}  // namespace vorn
