// Shared helpers of the history files: file names and the header layouts.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "FileNames.h"
#include "InputFiles.h"
#include "ModError.h"
#include "Monitor.h"
#include "PartialFile.h"
#include "Text.h"
#include "WholeLines.h"
#include "InputPlace.h"

namespace vorn {

std::string caseName(const Global& g) { return std::string(trimTrailingBlanks(g.casename)); }

std::string historyPrefix(const Global& g) { return caseFileName(g, g.outputDir, ""); }

std::string historyExtension(int form) { return form == PLOT_FORMAT_TECPLOT ? ".tec" : ".l2d"; }

std::string historyFileName(const Global& g, const std::string& suffix, int form) {
  return historyPrefix(g) + suffix + historyExtension(form);
}

namespace {

[[noreturn]] void historyOpenStop(const Global& g, const std::string& name, const std::string& why) {
  errorStop(g, ERR_CANNOT_OPEN_FILE, InputPlace{.file = name}, why.empty() ? "" : " (" + why + ")");
}

// A continued history ends with a whole line: a last line left unfinished
// (by a run killed while it wrote, or a failure that could not cut it) is
// removed before the run appends, with a line saying so.
void tellCutLine(const Global& g, const std::string& name) {
  if (g.myProc == 0 && g.verbLevel != VERBOSITY_QUIET)
    std::printf("Removed the unfinished last line of %s\n", name.c_str());
}

// Where the unfinished last line cannot be removed (the file is append-only),
// the run begins its lines on a new line after it and says so.
void keepUnfinishedLine(const Global& g, const std::string& name, int fd, int why) {
  if (::write(fd, "\n", 1) != 1) {
    const std::string reason = std::strerror(errno);
    ::close(fd);
    errorStop(g, ERR_CANNOT_WRITE_FILE, InputPlace{.file = name}, ": " + reason);
  }
  if (g.myProc == 0 && g.verbLevel != VERBOSITY_QUIET)
    std::printf("WARNING - the unfinished last line of %s cannot be removed (%s): this run's lines begin on a new "
                "line after it\n",
                name.c_str(), std::strerror(why));
}

// A new file under name, created as the files that take their name when
// complete: under the temporary name of this process, holding the whole
// lines of the file open on from (none when from is -1; an unfinished last
// line is left out, with a line saying so), and renamed over whatever stood
// under the name (a file, a link, a pipe), which is never followed or
// opened. The stream stays open on the file for appending.
std::FILE* newHistoryFile(const Global& g, const std::string& name, int from) {
  std::FILE* f = createOutputFile(g, name, "a+");
  if (!f) {
    const std::string why = std::strerror(errno);
    if (from >= 0) ::close(from);
    historyOpenStop(g, name, why);
  }
  const std::string tmp = partialFileName(name);
  notePartialFile(tmp);
  bool cut = false;
  if (from >= 0) {
    std::vector<char> buf(1 << 16);
    std::string unfinished;  // what follows the last line end read so far
    ssize_t n = 0;
    bool written = true;
    while (written && (n = ::read(from, buf.data(), buf.size())) > 0) {
      const std::size_t got = static_cast<std::size_t>(n);
      const void* nl = ::memrchr(buf.data(), '\n', got);
      if (nl == nullptr) {
        unfinished.append(buf.data(), got);
        continue;
      }
      const std::size_t lines = static_cast<std::size_t>(static_cast<const char*>(nl) - buf.data()) + 1;
      written = std::fwrite(unfinished.data(), 1, unfinished.size(), f) == unfinished.size() &&
                std::fwrite(buf.data(), 1, lines, f) == lines;
      unfinished.assign(buf.data() + lines, got - lines);
    }
    ::close(from);
    if (!written || n != 0) historyWriteStop(g, name, f);
    cut = !unfinished.empty();
  }
  if (std::fflush(f) != 0) historyWriteStop(g, name, f);
  forgetPartialFile(tmp);
  if (!namePartialFile(name)) {
    const std::string why = std::strerror(errno);
    std::fclose(f);
    historyOpenStop(g, name, why);
  }
  if (cut) tellCutLine(g, name);
  return f;
}

}  // namespace

std::FILE* openHistoryFile(const Global& g, const std::string& name, HistoryOpen how, bool& created) {
  refuseInputAsOutput(g, name);
  created = false;
  struct stat st;
  if (how != HistoryOpen::Fresh) {
    // The normal case: the file of the earlier run, a regular file with no
    // other name, opened for reading and appending, so that its last line is
    // read and cut through the descriptor the run writes on. Neither a link
    // nor a pipe is opened for writing: the open fails on a link (O_NOFOLLOW)
    // and never waits on a pipe (O_NONBLOCK).
    const int fd = ::open(name.c_str(), O_RDWR | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const int openError = errno;
    bool linked = fd < 0 && openError == ELOOP;  // a symbolic link
    if (fd >= 0) {
      const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
      if (regular && st.st_nlink == 1) {
        const LastLine last = cutToWholeLines(fd);
        if (last == LastLine::Cut) tellCutLine(g, name);
        if (last == LastLine::Kept) keepUnfinishedLine(g, name, fd, errno);
        const int flags = ::fcntl(fd, F_GETFL);
        std::FILE* f = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 ? ::fdopen(fd, "a+") : nullptr;
        if (!f) {
          const std::string why = std::strerror(errno);
          ::close(fd);
          historyOpenStop(g, name, why);
        }
        return f;
      }
      ::close(fd);
      if (!regular) historyOpenStop(g, name, "not a regular file");
      linked = true;  // a second name of the file
    }
    // A link (symbolic, or a second name of a file, such as a folder cloned
    // with hard links): the history goes on in a new file of its own, a copy
    // of what the link leads to, which stays as it was. Nothing else is
    // copied: a file that cannot be opened (write-protected, say) stops the
    // run, so that its protection stays.
    if (linked) {
      const int from = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      if (from >= 0 && ::fstat(from, &st) == 0 && S_ISREG(st.st_mode)) return newHistoryFile(g, name, from);
      const int why = errno;
      if (from >= 0) ::close(from);
      if (from >= 0) historyOpenStop(g, name, "not a regular file");
      if (why != ENOENT) historyOpenStop(g, name, std::strerror(why));  // else a link to nothing
    } else if (openError == ENXIO || openError == EISDIR) {
      historyOpenStop(g, name, "not a regular file");  // a socket, a directory
    } else if (openError != ENOENT) {
      historyOpenStop(g, name, std::strerror(openError));
    }
    if (how == HistoryOpen::Continue) historyOpenStop(g, name, "");
  }
  if (::lstat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) historyOpenStop(g, name, "not a regular file");
  created = true;
  return newHistoryFile(g, name, -1);
}

bool continuesEarlierRun(const Global& g) {
  if (g.flowType == FLOW_STEADY) return g.iter > 1;
  if (g.flowType == FLOW_UNSTEADY) return g.physTime > 0.0;
  return false;
}

bool writeHistoryHeader(std::FILE* f, int form, const HistoryHeader& h) {
  std::string text;
  if (form == PLOT_FORMAT_TECPLOT) {
    text = "TITLE=\"" + h.tecplotTitle + "\"\nVARIABLES=";
    for (std::size_t c = 0; c < h.columns.size(); ++c) {
      if (c > 0) text += ", ";
      text += "\"" + h.columns[c] + "\"";
    }
    text += "\n";
  } else {
    text = h.lumoTitle + "\n1\nFlow Domain\n" + h.countLine + "\n";
    for (const std::string& c : h.columns) text += c + "\n";
    text += "-1 0\n0 0 0\n" + h.zoneLabel + "\n";
  }
  return std::fputs(text.c_str(), f) != EOF;
}

}  // namespace vorn
