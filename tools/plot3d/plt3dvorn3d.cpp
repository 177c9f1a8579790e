// plt3dvorn3d: converts a formatted multi-block PLOT3D grid (three-dimensional,
// whole grid, no blanking) into the text grid file of Vorn3D. It asks for the
// two file names on the console and links nothing of the case library.
//
// Input, read as free-format numbers separated by blanks, tabs, commas or line
// breaks (exponents with E or D): the block count; the point counts idim,
// jdim, kdim of every block; per block all x, then all y, then all z with i
// running fastest, then j, then k; nothing but separators after the last
// block.
// Output: the time 0.0; per block a line with the block number and its cell
// counts, then x, y and z of its points in the order read.
//
// The coordinates go from the input to the output as they are read, so that
// no count of the file decides what is allocated. The output is written under
// a temporary name of this run (partialFileName) and takes its name only when
// it is complete and on the disk: a failure leaves a file of that name as it
// was.
//
// Read errors, a missing input file, a file that is not formatted, a value
// that is not a number or not a finite double, values after the last block,
// a block with fewer than two points in a direction, a typed name longer than
// a path can be, an output name that is a device, a failed write, rename or
// allocation end the program with a message on standard error and status 2;
// an output name that denotes the input file is refused with status 1.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "FileStream.h"
#include "NumberText.h"
#include "PartialFile.h"
#include "Text.h"

namespace {

constexpr int EXIT_READ_FAILURE = 2;
constexpr int EXIT_SAME_FILE = 1;
// The longest path the system opens (PATH_MAX counts the closing NUL).
constexpr std::size_t NAME_LENGTH = PATH_MAX - 1;
constexpr int VALUES_PER_LINE = 3;

// The temporary output file while it is written: removed by a failure.
std::string g_partialOutput;

[[noreturn]] void fail(int status, const std::string& message) {
  if (!g_partialOutput.empty()) vorn::removePartialFile(g_partialOutput);
  std::fflush(stdout);
  std::fprintf(stderr, "plt3dvorn3d: %s\n", message.c_str());
  std::exit(status);
}

// Prompts for a file name: the next line (its end LF or CR LF) without
// trailing blanks. A line longer than any path is refused rather than cut to
// another name (reading stops there, so input without a line end cannot go on
// forever).
std::string askFileName(const char* prompt) {
  std::printf(" %s\n", prompt);
  std::fflush(stdout);
  std::string line;
  std::streambuf* in = std::cin.rdbuf();
  for (;;) {
    const int c = in->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      if (line.empty()) fail(EXIT_READ_FAILURE, std::string("end of input while reading: ") + prompt);
      break;
    }
    if (c == '\n') break;
    if (line.size() == NAME_LENGTH)
      fail(EXIT_READ_FAILURE, "a file name is longer than " + std::to_string(NAME_LENGTH) + " characters: " + prompt);
    line += static_cast<char>(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();  // a line ending in CR LF
  line.resize(vorn::trimTrailingBlanks(line).size());
  return line;
}

// Free-format numbers of the PLOT3D file, read through a large buffer, in
// the number syntax of every reader (NumberText.h). Only formatted files are
// read: a byte that no text holds (a control byte other than tab, CR and LF,
// or one outside ASCII), which every unformatted PLOT3D file holds in its
// record lengths, ends the reading without the byte being printed.
class NumberReader {
 public:
  NumberReader(std::FILE* f, std::string name) : f_(f), name_(std::move(name)), buf_(1 << 20) {}

  int nextInt(const char* what) {
    const std::string& t = nextToken(what);
    const std::optional<int> v = vorn::parseInt(t);
    if (!v) badNumber("bad number", what);
    return *v;
  }

  double nextReal(const char* what) {
    const std::string& t = nextToken(what);
    double v = 0.0;
    const vorn::NumberRead r = vorn::readNumber(t, v);
    // No grid holds a coordinate too large for a double (a value too small
    // becomes 0).
    if (r == vorn::NumberRead::OutOfRange) badNumber("not a finite number", what);
    if (r != vorn::NumberRead::Ok) badNumber("bad number", what);
    return v;
  }

  // The rest of the file after the last block: separators only. Values left
  // there mean the file was read otherwise than it was written (numbers with
  // decimal commas, counts that do not match the coordinates).
  void expectEnd() {
    for (;;) {
      if (!more()) return;
      const Byte b = byteKind(buf_[pos_]);
      if (b == Byte::Value) fail(EXIT_READ_FAILURE, "values after the last block in " + where());
      if (b == Byte::Foreign) notFormatted();
      if (buf_[pos_] == '\n') ++line_;
      ++pos_;
    }
  }

 private:
  // The longest value of a file: no number is longer, and a longer run of
  // characters without a separator is no file of numbers.
  static constexpr std::size_t MAX_VALUE = 4096;

  enum class Byte { Value, Separator, Foreign };

  static Byte byteKind(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    if (vorn::isValueSeparator(ch)) return Byte::Separator;
    if (c < 0x20 || c > 0x7e) return Byte::Foreign;
    return Byte::Value;
  }

  bool more() {
    if (pos_ < len_) return true;
    len_ = std::fread(buf_.data(), 1, buf_.size(), f_);
    pos_ = 0;
    if (len_ == 0 && std::ferror(f_)) fail(EXIT_READ_FAILURE, "cannot read " + name_ + ": " + std::strerror(errno));
    return len_ > 0;
  }

  std::string where() const { return name_ + ", line " + std::to_string(line_); }

  const std::string& nextToken(const char* what) {
    token_.clear();
    for (;;) {
      if (!more()) fail(EXIT_READ_FAILURE, "end of file " + name_ + " while reading " + what);
      const Byte b = byteKind(buf_[pos_]);
      if (b == Byte::Value) break;
      if (b == Byte::Foreign) notFormatted();
      if (buf_[pos_] == '\n') ++line_;
      gap_.separator(buf_[pos_++]);
    }
    // A value that begins with a comma is none (NumberText.h).
    const bool comma = gap_.emptyBefore();
    gap_.value();
    while (more()) {
      const Byte b = byteKind(buf_[pos_]);
      if (b == Byte::Foreign) notFormatted();
      if (b == Byte::Separator) break;
      if (token_.size() == MAX_VALUE)
        fail(EXIT_READ_FAILURE, "a value longer than " + std::to_string(MAX_VALUE) + " characters in " + where() +
                                    ", while reading " + what);
      token_ += buf_[pos_++];
    }
    if (comma) {
      token_.insert(0, 1, ',');
      badNumber("bad number", what);
    }
    return token_;
  }

  [[noreturn]] void notFormatted() {
    fail(EXIT_READ_FAILURE, name_ + " is no formatted PLOT3D file (line " + std::to_string(line_) +
                                " holds a byte that no text holds): only formatted PLOT3D files are read");
  }

  [[noreturn]] void badNumber(const char* what, const char* reading) {
    fail(EXIT_READ_FAILURE, std::string(what) + " \"" + token_ + "\" in " + where() + ", while reading " + reading);
  }

  std::FILE* f_;
  std::string name_;
  std::vector<char> buf_;
  std::size_t pos_ = 0, len_ = 0;
  long long line_ = 1;
  std::string token_;
  // The commas and line ends since the last value (a comma that the next
  // value begins with); the file starts a line.
  vorn::ValueGap gap_;
};

// True when both names denote one file (the same name, or two names of one
// existing file).
bool sameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

class GridWriter {
 public:
  GridWriter(std::FILE* f, std::string name) : f_(f), name_(std::move(name)) {}

  void time() { put("   0.00000000\n"); }

  void cells(int block, int ni, int nj, int nk) {
    char line[64];
    std::snprintf(line, sizeof line, "%12d%12d%12d%12d\n", block, ni, nj, nk);
    put(line);
  }

  // 17 significant digits: every double reads back unchanged. VALUES_PER_LINE
  // to a line; endBlock ends the last line of a block (an empty block too).
  void value(double x) {
    char num[40];
    auto r = std::to_chars(num, num + sizeof num, x, std::chars_format::scientific, 16);
    for (char* c = num; c < r.ptr; ++c)
      if (*c == 'e') *c = 'E';
    const std::size_t n = static_cast<std::size_t>(r.ptr - num);
    line_.append(n < 25 ? 25 - n : 1, ' ');
    line_.append(num, n);
    ++onLine_;
    ++inBlock_;
    if (onLine_ == VALUES_PER_LINE) {
      line_ += '\n';
      put(line_);
      line_.clear();
      onLine_ = 0;
    }
  }

  void endBlock() {
    if (onLine_ > 0 || inBlock_ == 0) {
      line_ += '\n';
      put(line_);
      line_.clear();
    }
    onLine_ = 0;
    inBlock_ = 0;
  }

 private:
  void put(const std::string& s) {
    if (std::fwrite(s.data(), 1, s.size(), f_) != s.size())
      fail(EXIT_READ_FAILURE, "cannot write " + name_ + ": " + std::strerror(errno));
  }

  std::FILE* f_;
  std::string name_;
  std::string line_;
  int onLine_ = 0;
  long long inBlock_ = 0;
};

// Points of a block (every count at least 2); -1 when they cannot be held.
long long pointCount(int idim, int jdim, int kdim) {
  long long n = 0;
  if (__builtin_mul_overflow(static_cast<long long>(idim), static_cast<long long>(jdim), &n) ||
      __builtin_mul_overflow(n, static_cast<long long>(kdim), &n) || n > (1LL << 40))
    return -1;
  return n;
}

void convert() {
  const std::string inName = askFileName("File in PLOT3D format:");
  const std::string outName = askFileName("File in Vorn3D format:");

  bool noFile = false;
  std::FILE* in = vorn::openInputStream(inName, "r", noFile);
  if (noFile) fail(EXIT_READ_FAILURE, "cannot open " + inName + ": not a regular file");
  if (!in) fail(EXIT_READ_FAILURE, "cannot open " + inName + ": " + std::strerror(errno));
  // Writing the output would destroy the grid before it is read.
  if (sameFile(inName, outName)) fail(EXIT_SAME_FILE, "the output file " + outName + " is the input file");
  // Renaming the output over a device would replace it (as root, /dev/null itself).
  struct stat outSt;
  if (::stat(outName.c_str(), &outSt) == 0 && (S_ISCHR(outSt.st_mode) || S_ISBLK(outSt.st_mode)))
    fail(EXIT_READ_FAILURE, "the output file " + outName + " (a device, not a file to write)");
  const std::string tmpName = vorn::partialFileName(outName);
  if (sameFile(inName, tmpName)) fail(EXIT_SAME_FILE, "the temporary output file " + tmpName + " is the input file");
  // A stale temporary of the output that is the input file (under any of its
  // names) is the grid being converted: it stays.
  struct stat inSt;
  const bool inKnown = ::fstat(::fileno(in), &inSt) == 0;
  const vorn::IsInputFile isInput = [&](const struct stat& st) {
    return inKnown && st.st_dev == inSt.st_dev && st.st_ino == inSt.st_ino;
  };
  std::vector<std::string> removed;
  std::FILE* out = vorn::createPartialFile(outName, "w", isInput, &removed);
  if (!out) fail(EXIT_READ_FAILURE, "cannot open " + tmpName + ": " + std::strerror(errno));
  for (const std::string& r : removed) std::printf("Removed the stale temporary file %s\n", r.c_str());
  g_partialOutput = tmpName;

  NumberReader reader(in, inName);
  GridWriter writer(out, outName);

  // The dimensions grow with what is read: a block count is never trusted
  // for an allocation.
  const int nBlocks = reader.nextInt("the block count");
  if (nBlocks < 0) fail(EXIT_READ_FAILURE, "negative block count " + std::to_string(nBlocks) + " in " + inName);
  std::vector<int> idim, jdim, kdim;
  for (int b = 1; b <= nBlocks; ++b) {
    idim.push_back(reader.nextInt("the block dimensions"));
    jdim.push_back(reader.nextInt("the block dimensions"));
    kdim.push_back(reader.nextInt("the block dimensions"));
    // A block has at least one cell in every direction.
    if (idim.back() < 2 || jdim.back() < 2 || kdim.back() < 2)
      fail(EXIT_READ_FAILURE, "block " + std::to_string(b) + " in " + inName + " has " + std::to_string(idim.back()) +
                                  " x " + std::to_string(jdim.back()) + " x " + std::to_string(kdim.back()) +
                                  " points: at least 2 are needed in every direction");
  }

  writer.time();
  for (int b = 1; b <= nBlocks; ++b) {
    const std::size_t i = static_cast<std::size_t>(b - 1);
    const long long n = pointCount(idim[i], jdim[i], kdim[i]);
    if (n < 0) fail(EXIT_READ_FAILURE, "too many points in block " + std::to_string(b));
    writer.cells(b, idim[i] - 1, jdim[i] - 1, kdim[i] - 1);
    for (long long v = 0; v < 3 * n; ++v) writer.value(reader.nextReal("the coordinates"));
    writer.endBlock();
  }
  reader.expectEnd();

  std::fclose(in);
  const bool closed = !std::ferror(out) && vorn::syncPartialFile(out) && std::fclose(out) == 0;
  if (!closed) fail(EXIT_READ_FAILURE, "cannot close " + outName + ": " + std::strerror(errno));
  g_partialOutput.clear();
  if (!vorn::namePartialFile(outName))
    fail(EXIT_READ_FAILURE, vorn::renameFailureText(outName, std::strerror(errno)));
}

}  // namespace

int main() {
  try {
    convert();
  } catch (const std::bad_alloc&) {
    fail(EXIT_READ_FAILURE, "cannot allocate the coordinates");
  } catch (const std::length_error&) {
    fail(EXIT_READ_FAILURE, "cannot allocate the coordinates");
  }
  return 0;
}
