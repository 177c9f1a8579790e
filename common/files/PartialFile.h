// Files that must never be seen half-written (grid, topology, solution,
// wall-coordinates and plot files, and plt3dvorn3d's grid) are written under
// a temporary name beside the final one and take their name only when they
// are complete. Header-only, so that plt3dvorn3d, which links nothing of the
// case library, uses the same steps.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FileStream.h"
#include "NumberText.h"

namespace vorn {

// The part of this process's temporary names between the name and ".part":
// its process number, a dot and 16 hex digits drawn at random once. The
// process number alone repeats in other PID namespaces (the entry point of
// every container is process 1) and on other hosts that share the folder;
// the random part keeps two writers from ever sharing a temporary name.
// VORN_TEMPORARY_TAG (1 to 16 hex digits) replaces the random part, for tests
// that must know the name in advance.
inline const std::string& partialFileTag() {
  static pid_t owner = 0;
  static std::string& tag = *new std::string;  // never destroyed, as partialFileLocks
  const pid_t pid = ::getpid();
  if (owner == pid) return tag;
  char hex[17] = {};
  const char* given = std::getenv("VORN_TEMPORARY_TAG");
  const std::size_t n = given ? std::strlen(given) : 0;
  if (n >= 1 && n <= 16 && std::strspn(given, "0123456789abcdef") == n) {
    std::memcpy(hex, given, n);
  } else {
    std::uint64_t r = 0;
    if (::getrandom(&r, sizeof r, 0) != static_cast<ssize_t>(sizeof r)) {
      timespec t{};
      ::clock_gettime(CLOCK_REALTIME, &t);
      r = (static_cast<std::uint64_t>(t.tv_sec) << 30) ^ static_cast<std::uint64_t>(t.tv_nsec) ^
          (static_cast<std::uint64_t>(pid) << 40) ^ reinterpret_cast<std::uintptr_t>(&r);
    }
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(r));
  }
  tag = std::to_string(static_cast<long long>(pid)) + "." + hex;
  owner = pid;
  return tag;
}

// The temporary name of a file being written by this process: the name, a
// dot, partialFileTag and ".part". Every writer has a name of its own, so
// that two programs writing one file at once never take each other's file:
// each renames what it wrote, and the file ends whole, the one renamed last.
inline std::string partialFileName(const std::string& name) { return name + "." + partialFileTag() + ".part"; }

// A writer holds an exclusive lock (flock) on its temporary file from its
// creation until it is renamed or removed, on a descriptor of its own that
// outlives the stream (a file closed complete and named later, a plot file
// opened again): a temporary file whose lock can be taken belongs to no
// running writer, on this host or, where the file system shares locks,
// another. The descriptors by temporary name. The map is never destroyed:
// the process's exit destroys static objects in the reverse order of their
// making, and a writer's open file made before the map (a static one of a
// region-by-region writer) releases its lock in its destructor, after the
// map would be gone.
inline std::map<std::string, int>& partialFileLocks() {
  static std::map<std::string, int>& locks = *new std::map<std::string, int>;
  return locks;
}

// Drops the lock of this process on its temporary file tmp (renamed or removed).
inline void releasePartialFile(const std::string& tmp) {
  std::map<std::string, int>& locks = partialFileLocks();
  const auto it = locks.find(tmp);
  if (it == locks.end()) return;
  ::close(it->second);
  locks.erase(it);
}

// Removes this process's temporary file tmp, then drops its lock.
inline void removePartialFile(const std::string& tmp) {
  const int saved = errno;
  ::unlink(tmp.c_str());
  releasePartialFile(tmp);
  errno = saved;
}

// The forms of the temporary names of a file: the name and ".part" (of
// versions that had one temporary name), the name, a process number and
// ".part" (of versions that told writers apart by process number only), and
// the name, a tag as partialFileTag and ".part".
enum class PartialName { None, Plain, Numbered, Tagged };

// The form of entry (a name in the folder of the file) as a temporary name of
// the file base; pid the process number of a numbered or tagged name.
inline PartialName partialNameForm(const std::string& base, const std::string& entry, long& pid) {
  constexpr std::size_t kTail = 5;  // ".part"
  if (entry.size() < base.size() + kTail || entry.compare(0, base.size(), base) != 0 ||
      entry.compare(entry.size() - kTail, kTail, ".part") != 0)
    return PartialName::None;
  const std::string mid = entry.substr(base.size(), entry.size() - base.size() - kTail);
  if (mid.empty()) return PartialName::Plain;
  if (mid[0] != '.') return PartialName::None;
  const std::size_t dot = mid.find('.', 1);
  const std::string digits = mid.substr(1, dot == std::string::npos ? std::string::npos : dot - 1);
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
    return PartialName::None;
  pid = parseInt(digits).value_or(0);
  if (dot == std::string::npos) return PartialName::Numbered;
  const std::string hex = mid.substr(dot + 1);
  if (hex.empty() || hex.size() > 16 || hex.find_first_not_of("0123456789abcdef") != std::string::npos)
    return PartialName::None;
  return PartialName::Tagged;
}

// Tells whether a file is one the running program reads (by its stat).
using IsInputFile = std::function<bool(const struct stat&)>;

// Removes the stale temporary files of name, left by a run killed from
// outside or put there by anyone (a file, a link, a pipe), and returns their
// names. Stale is what no running writer can hold: a regular file whose lock
// can be taken (a numbered one, of older versions that took no lock, only when
// its process no longer runs here either), or anything else but a directory.
// They are unlinked, never followed or written; a file is opened to test its
// lock only. A directory stays, as does a file the program reads (isInput),
// whatever its name, and a tagged file whose lock cannot be tested.
inline std::vector<std::string> removeStalePartialFiles(const std::string& name, const IsInputFile& isInput = {}) {
  const std::size_t slash = name.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  std::vector<std::string> removed;
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return removed;
  const int saved = errno;
  std::vector<std::pair<std::string, PartialName>> found;
  std::vector<long> pids;
  while (const dirent* e = ::readdir(d)) {
    long pid = 0;
    const PartialName form = partialNameForm(base, e->d_name, pid);
    if (form == PartialName::None) continue;
    found.emplace_back(slash == std::string::npos ? std::string(e->d_name) : dir + "/" + e->d_name, form);
    pids.push_back(pid);
  }
  ::closedir(d);
  for (std::size_t i = 0; i < found.size(); ++i) {
    const auto& [path, form] = found[i];
    const pid_t pid = static_cast<pid_t>(pids[i]);
    if (form == PartialName::Numbered && (pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH))
      continue;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
    bool stale = !S_ISREG(st.st_mode);
    int fd = -1;
    if (!stale && !(isInput && isInput(st))) {
      fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      struct stat now;
      if (fd < 0) {
        stale = form != PartialName::Tagged;  // unreadable: only an older version's
      } else if (::fstat(fd, &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino) {
        // The lock stays held while the name goes, so no writer takes it meanwhile.
        stale = ::flock(fd, LOCK_SH | LOCK_NB) == 0 || (errno != EWOULDBLOCK && form != PartialName::Tagged);
      }
    }
    if (stale && ::unlink(path.c_str()) == 0) removed.push_back(path);
    if (fd >= 0) ::close(fd);
  }
  errno = saved;
  return removed;
}

// Creates the temporary file of name anew and opens it for writing (mode "w"
// or "wb"; "a+" for a file of lines that grows, which is read as well to cut
// it back to whole lines, and written at its end whatever is cut), holding
// its lock. Stale temporaries of name go first
// (removeStalePartialFiles, sparing the files isInput tells; their names are
// added to removed when given); one of this process under its own temporary
// name, whatever it is, is removed as well and never followed or opened:
// writing through a link would reach another file, or wait for a reader of a
// pipe for ever. A directory there is not removed, and the exclusive open
// fails on it, as on anything that takes the name again meanwhile. Returns
// nullptr when the file cannot be created, errno telling why.
inline std::FILE* createPartialFile(const std::string& name, const char* mode, const IsInputFile& isInput = {},
                                    std::vector<std::string>* removed = nullptr) {
  const std::vector<std::string> stale = removeStalePartialFiles(name, isInput);
  if (removed) removed->insert(removed->end(), stale.begin(), stale.end());
  const std::string tmp = partialFileName(name);
  removePartialFile(tmp);
  const int access = (std::strchr(mode, '+') ? O_RDWR : O_WRONLY) | (mode[0] == 'a' ? O_APPEND : 0);
  for (int attempt = 0;; ++attempt) {
    const int fd = ::open(tmp.c_str(), access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    // Another writer may find the file before it is locked, take it for stale
    // and remove it (the lock waits until it has): then it is created again.
    const bool locked = ::flock(fd, LOCK_EX) == 0;
    struct stat made, named;
    if (::fstat(fd, &made) == 0 && ::lstat(tmp.c_str(), &named) == 0 && made.st_dev == named.st_dev &&
        made.st_ino == named.st_ino) {
      if (locked) {
        const int lockFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (lockFd >= 0) partialFileLocks()[tmp] = lockFd;
      }
      std::FILE* f = ::fdopen(fd, mode);
      if (f == nullptr) {
        const int why = errno;
        ::close(fd);
        removePartialFile(tmp);
        errno = why;
      }
      return f;
    }
    ::close(fd);
    if (attempt == 8) {
      errno = EAGAIN;
      return nullptr;
    }
  }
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
  if (std::rename(tmp.c_str(), name.c_str()) == 0) {
    releasePartialFile(tmp);
    return true;
  }
  removePartialFile(tmp);
  return false;
}

// The sentence of a failed rename of the file written under
// partialFileName(name): "Renaming <temporary name> to <name> failed: <reason>".
inline std::string renameFailureText(const std::string& name, const std::string& reason) {
  return "Renaming " + partialFileName(name) + " to " + name + " failed: " + reason;
}

}  // namespace vorn
