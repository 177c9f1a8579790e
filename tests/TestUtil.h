// Helpers for tests: running the programs, temporary directories, files,
// standard output and error stops.
#pragma once

#include <regex>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "ModError.h"

namespace vorn::test {

struct RunResult {
  std::string out;  // standard output
  int status = -1;  // exit status
};

// Path of a built program, e.g. program("vnsolv").
inline std::string program(const std::string& name) {
  std::string path = VORN_BIN_DIR "/";
  path += name;
  return path;
}

// A shell command prefix that limits the address space of the programs the
// command starts to kib KiB, so that a test of what a program allocates cannot
// take the machine's memory; empty under AddressSanitizer, which reserves far
// more address space than it uses.
inline std::string memoryLimit(long long kib) {
#if defined(__SANITIZE_ADDRESS__)
  (void)kib;
  return "";
#else
  return "ulimit -v " + std::to_string(kib) + "; ";
#endif
}

// A shell command prefix under which the programs the command starts cannot
// write a byte into a file (writing fails with EFBIG instead of ending them):
// a disk that is full for every file they write.
inline std::string noRoomToWrite() { return "trap '' XFSZ; ulimit -f 0; "; }

// Directory of the bundled test fixtures.
inline std::filesystem::path dataDir() { return std::filesystem::path(VORN_TEST_DATA); }

// Runs a shell command line in dir, capturing standard output (standard error
// is discarded unless the command redirects it), with optional standard input.
inline RunResult run(const std::string& cmdline, const std::filesystem::path& dir, const std::string& input = "") {
  std::string cmd = "cd '" + dir.string() + "' && " + cmdline;
  if (!input.empty()) {
    std::filesystem::path in = dir / ".stdin.txt";
    std::ofstream(in) << input;
    cmd += " < '" + in.string() + "'";
  } else {
    cmd += " < /dev/null";
  }
  cmd += " 2>/dev/null";
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// A fresh empty directory for one test, removed when the object goes away.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vorn_test_XXXXXX").string();
    path = mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
};

inline void writeFile(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }

// Whether two doubles have the same bits.
inline bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The regular files of folder from copied into folder to (made when absent).
inline void copyFiles(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::filesystem::create_directories(to);
  for (const auto& e : std::filesystem::directory_iterator(from))
    if (e.is_regular_file())
      std::filesystem::copy_file(e.path(), to / e.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
}

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The text of a file in UTF-16 (little endian, with its byte order mark), as
// some editors save it.
inline std::string utf16(const std::string& text) {
  std::string out = "\xFF\xFE";
  for (char c : text) {
    out += c;
    out += '\0';
  }
  return out;
}

// What may stand under a temporary name of a file a program writes: left by a
// run killed from outside, or put there by anyone.
enum class StaleEntry { LinkToFinal, LinkOutside, DanglingLink, Pipe, File, HardLinkToFinal, Directory };

inline const char* staleEntryLabel(StaleEntry kind) {
  switch (kind) {
    case StaleEntry::LinkToFinal: return "link to the file";
    case StaleEntry::LinkOutside: return "link outside the case";
    case StaleEntry::DanglingLink: return "dangling link";
    case StaleEntry::Pipe: return "pipe";
    case StaleEntry::File: return "stale file";
    case StaleEntry::HardLinkToFinal: return "second name of the file";
    case StaleEntry::Directory: return "directory";
  }
  return "";
}

// Plants kind under part, a temporary name of the file final (in the same
// folder): a link to final by its name, a link to outside (as written), a
// link to nothing, a pipe, a file holding "stale\n", a second name of final,
// a directory. False when it cannot be made.
inline bool plantStaleEntry(const std::filesystem::path& part, StaleEntry kind, const std::filesystem::path& final,
                            const std::filesystem::path& outside) {
  std::error_code ec;
  switch (kind) {
    case StaleEntry::LinkToFinal: std::filesystem::create_symlink(final.filename(), part, ec); break;
    case StaleEntry::LinkOutside: std::filesystem::create_symlink(outside, part, ec); break;
    case StaleEntry::DanglingLink: std::filesystem::create_symlink("no/such/place", part, ec); break;
    case StaleEntry::Pipe: return ::mkfifo(part.c_str(), 0644) == 0;
    case StaleEntry::File: writeFile(part, "stale\n"); return std::filesystem::is_regular_file(part);
    case StaleEntry::HardLinkToFinal: std::filesystem::create_hard_link(final, part, ec); break;
    case StaleEntry::Directory: std::filesystem::create_directory(part, ec); break;
  }
  return !ec;
}

// The regular files of a directory by name, with their contents.
using Files = std::map<std::string, std::string>;
inline Files filesOf(const std::filesystem::path& dir) {
  Files files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    std::error_code ec;  // a link that loops or leads nowhere is no file
    if (e.is_regular_file(ec)) files[e.path().filename().string()] = readFile(e.path());
  }
  return files;
}

// Copies every file of a fixture directory under tests/data into dir.
inline void copyFixture(const std::string& name, const std::filesystem::path& dir) {
  for (const auto& e : std::filesystem::directory_iterator(dataDir() / name))
    std::filesystem::copy(e.path(), dir / e.path().filename(), std::filesystem::copy_options::overwrite_existing);
}

// Runs a built program with the arguments in dir, with optional standard input.
inline RunResult runProgram(const std::string& name, const std::string& args, const std::filesystem::path& dir,
                            const std::string& input = "") {
  return run("'" + program(name) + "' " + args, dir, input);
}

// A text with the tag of every temporary name in it (process number and
// random part, "box.tec.4711.0f3a9c1d2b4e5f60.part") written "<pid>", as
// messages naming one are compared.
inline std::string anyProcessNumber(const std::string& text) {
  return std::regex_replace(text, std::regex("\\.[0-9]+\\.[0-9a-f]+\\.part"), ".<pid>.part");
}

// The random part of the temporary names of a program started by
// blockTemporaryName.
constexpr const char* kKnownTemporaryTag = "7e57";

// The shell words that create a directory under the temporary name of the
// program that the command then runs (exec keeps the shell's process number,
// and the program takes the random part of its temporary names from
// VORN_TEMPORARY_TAG), so that the program cannot create the temporary file
// of name.
inline std::string blockTemporaryName(const std::string& name) {
  return std::string("export VORN_TEMPORARY_TAG=") + kKnownTemporaryTag + "; mkdir '" + name + "'.$$." +
         kKnownTemporaryTag + ".part && exec ";
}

// The lines of a text.
inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The banner of a program: the text of its usage fixture before "Usage:".
inline std::string bannerOf(const std::string& usageFixture) {
  const std::string usage = readFile(dataDir() / usageFixture / "usage.txt");
  return usage.substr(0, usage.find("Usage:"));
}

// Whether an error text keeps the text `before` (message and extra text as
// they were) and names the file ("File: " and a name ending in `file`, then
// where in the file): empty when it does, else what is wrong.
inline std::string keepsTextAndNamesFile(const std::string& text, const std::string& before,
                                         const std::string& file) {
  if (text.empty() && before.empty()) return {};  // no error at all
  if (text.rfind(before, 0) != 0) return "\"" + text + "\" does not begin with \"" + before + "\"";
  const std::size_t at = text.find("File: ");
  if (at == std::string::npos || text.find(file, at) == std::string::npos)
    return "\"" + text + "\" names no file " + file;
  return {};
}

// What the programs print when they stop with an error message.
inline std::string errorStopOutput(const std::string& message) { return "\nERROR (proc. 00000) - " + message + "\n\n"; }

// Runs the test body in a directory and returns to the previous one after.
struct InDirectory {
  std::filesystem::path previous;
  explicit InDirectory(const std::filesystem::path& dir) : previous(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~InDirectory() { std::filesystem::current_path(previous); }
};

// Standard output written while fn runs.
template <class Fn>
std::string captureStdout(Fn&& fn) {
  std::fflush(stdout);
  std::FILE* tmp = std::tmpfile();
  const int saved = dup(1);
  dup2(fileno(tmp), 1);
  auto restore = [&] {
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
  };
  try {
    fn();
  } catch (...) {
    restore();
    std::fclose(tmp);
    throw;
  }
  restore();
  std::string out;
  std::rewind(tmp);
  char buf[4096];
  std::size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, tmp)) > 0) out.append(buf, got);
  std::fclose(tmp);
  return out;
}

// An open stream holding the text, positioned at its start.
using FilePtr = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
inline FilePtr textStream(const std::string& text) {
  std::FILE* f = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), f);  // NUL bytes included
  std::rewind(f);
  return FilePtr(f, &std::fclose);
}

// Makes errorStop throw ErrorStopException instead of ending the process
// while the object lives (objects may nest).
class ErrorStopThrows {
 public:
  ErrorStopThrows() {
    if (depth()++ == 0) setErrorStopThrows(true);
  }
  ~ErrorStopThrows() {
    if (--depth() == 0) setErrorStopThrows(false);
  }
  ErrorStopThrows(const ErrorStopThrows&) = delete;
  ErrorStopThrows& operator=(const ErrorStopThrows&) = delete;

 private:
  static int& depth() {
    static int d = 0;
    return d;
  }
};

// The error stop a call ends with: its code and text (code 0 when the call returns).
struct Stop {
  int code = 0;
  std::string text;
  bool operator==(const Stop&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Stop& s) {
  return s.code == 0 ? os << "no error stop" : os << "error " << s.code << ": " << s.text;
}

inline Stop stopOf(const std::function<void()>& fn) {
  ErrorStopThrows throws;
  try {
    fn();
  } catch (const ErrorStopException& e) {
    return {e.code, e.text};
  }
  return {};
}

}  // namespace vorn::test
