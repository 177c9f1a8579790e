#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <optional>
#include <type_traits>

#include "DataFile.h"
#include "DataFileCodec.h"
#include "FileStream.h"
#include "Global.h"
#include "ModError.h"
#include "NumberText.h"
#include "Text.h"
#include "InputPlace.h"

namespace vorn {

namespace {

[[noreturn]] void readFailure(const Global& g, const DataFile& f, const std::string& why = {}) {
  dataFileReadFailure(g, f, why);
}

void checkFormat(const Global& g, int format) {
  if (format != DATA_FORMAT_ASCII && format != DATA_FORMAT_BINARY) errorStop(g, ERR_UNKNOWN_FILE_FORMAT);
}

template <typename T>
void checkSection(const DataBlock<T>& a, int r1, int r2, int c1, int c2) {
  if (r2 < r1 || c2 < c1) return;
  if (r1 < 1 || r2 > a.rows || c1 < 1 || c2 > a.cols) arrayBoundsFailure(r2, 1, a.rows, c2, 1, a.cols);
}

// No grid or solution holds a value that is not a finite number: such a
// value is a damaged record, not data to pass on.
template <typename T>
bool isFiniteValue(T v) {
  if constexpr (std::is_floating_point_v<T>)
    return std::isfinite(v);
  else
    return true;
}

// The separators of values (blanks, tabs, commas and line ends).
constexpr auto isSeparator = isValueSeparator;

// Text input is read ahead in blocks; a token never straddles the block end
// because the unused rest is moved to the front before more is read.
constexpr std::size_t TEXT_BLOCK = 1 << 16;

// Makes at least one unread character available; false at the end of the file.
bool fill(DataFile& f) {
  if (f.inPos < f.inEnd) return true;
  if (f.in.size() < TEXT_BLOCK) f.in.resize(TEXT_BLOCK);
  f.inPos = 0;
  f.inEnd = std::fread(f.in.data(), 1, f.in.size(), f.fp);
  return f.inEnd > 0;
}

// Reads more so that the token starting at inPos can be completed.
bool extend(DataFile& f) {
  const std::size_t keep = f.inEnd - f.inPos;
  if (f.inPos > 0) {
    std::memmove(f.in.data(), f.in.data() + f.inPos, keep);
    f.inPos = 0;
    f.inEnd = keep;
  }
  if (f.in.size() < keep + TEXT_BLOCK) f.in.resize(keep + TEXT_BLOCK);
  const std::size_t n = std::fread(f.in.data() + keep, 1, f.in.size() - keep, f.fp);
  f.inEnd = keep + n;
  return n > 0;
}

// The longest value of a text record, and the longest rest of a line after
// the last value of a record: no file holds longer ones, and a longer run of
// characters without a separator or a line end is no file of numbers (a
// device that never ends, a file without line ends).
constexpr std::size_t MAX_TEXT_VALUE = 4096;
constexpr std::size_t MAX_LINE_REST = 1 << 20;

std::string tooLongText() { return "a value longer than " + std::to_string(MAX_TEXT_VALUE) + " characters"; }

enum class Skip { Done, End, TooLong };

// Notes in restData where the n characters from b (of the unused read-ahead)
// hold the first that is no separator.
void noteRestData(DataFile& f, const char* b, std::size_t n) {
  if (f.restData >= 0) return;
  for (std::size_t i = 0; i < n; ++i) {
    if (isSeparator(b[i])) continue;
    const long long at = ftello(f.fp);
    f.restData = at - static_cast<long long>(f.inEnd - f.inPos) + static_cast<long long>(i);
    return;
  }
}

// Skips to the start of the next line; End when the file has ended before
// anything of the line was read.
Skip skipLine(DataFile& f) {
  f.restData = -1;
  if (!fill(f)) return Skip::End;
  std::size_t skipped = 0;
  for (;;) {
    const char* b = f.in.data() + f.inPos;
    const void* nl = std::memchr(b, '\n', f.inEnd - f.inPos);
    noteRestData(f, b, nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - b) : f.inEnd - f.inPos);
    if (nl) {
      f.inPos += static_cast<std::size_t>(static_cast<const char*>(nl) - b) + 1;
      return Skip::Done;
    }
    skipped += f.inEnd - f.inPos;
    f.inPos = f.inEnd;
    if (skipped > MAX_LINE_REST) return Skip::TooLong;
    if (!fill(f)) return Skip::Done;  // a last line without its line end
  }
}

// Whether the file holds nothing but separators from offset at on (read anew,
// only on the path of a failure).
bool onlySeparatorsFrom(const DataFile& f, long long at) {
  bool noFile = false;
  std::FILE* c = openInputStream(f.name, "rb", noFile);
  if (c == nullptr) return false;
  bool only = fseeko(c, static_cast<off_t>(at), SEEK_SET) == 0;
  char buf[1 << 16];
  std::size_t n = 0;
  while (only && (n = std::fread(buf, 1, sizeof buf, c)) > 0)
    only = std::all_of(buf, buf + n, isSeparator);
  only = only && !std::ferror(c);
  std::fclose(c);
  return only;
}

[[noreturn]] void dataAfterEnd(const Global& g, const DataFile& f, const std::string& where);
std::string textPlaceAt(const DataFile& f, long long at);

// A text value that is no number of its kind. A number with bytes glued to
// it (a form feed, ^Z, a NUL, a no-break space) as the last value of the file
// is the data after the last value it would be on a line of its own.
template <typename T>
[[noreturn]] void badTextValue(const Global& g, const DataFile& f, std::string_view token, bool lastOfRecord) {
  const long long at = ftello(f.fp) - static_cast<long long>(f.inEnd - f.inPos);
  const std::size_t numberPart = numberBeforeGlued<T>(token);
  if (lastOfRecord && numberPart > 0 && at >= 0 && onlySeparatorsFrom(f, at + static_cast<long long>(token.size())))
    dataAfterEnd(g, f, textPlaceAt(f, at + static_cast<long long>(numberPart)) + ": data after the last value of the file");
  dataFileReadFailure(g, f, "\"" + shownText(token, 40) + "\" is no " + (std::is_same_v<T, int> ? "integer" : "number"));
}

// Text record: values from the start of the next line across as many lines as
// needed; the rest of the line of the last value is skipped. A section
// without values still consumes one line.
template <typename T>
void readText(const Global& g, DataFile& f, int r1, int r2, int c1, int c2, const DataBlock<T>& a) {
  if (r2 < r1 || c2 < c1) {
    if (skipLine(f) != Skip::Done) readFailure(g, f);
    return;
  }
  ValueGap gap;  // a record starts on a new line
  for (int r = r1; r <= r2; ++r) {
    for (int c = c1; c <= c2; ++c) {
      for (;;) {
        if (!fill(f)) readFailure(g, f);
        for (char ch; f.inPos < f.inEnd && isSeparator(ch = f.in[f.inPos]); ++f.inPos)
          if (ch == ',' || ch == '\n') gap.separator(ch);
        if (f.inPos < f.inEnd) break;
      }
      std::size_t e = f.inPos;
      for (;;) {
        while (e < f.inEnd && !isSeparator(f.in[e])) ++e;
        if (e < f.inEnd) break;
        const std::size_t done = e - f.inPos;
        if (done > MAX_TEXT_VALUE) readFailure(g, f, tooLongText());
        const bool more = extend(f);
        e = f.inPos + done;
        if (!more) break;  // the token ends with the file
      }
      if (e - f.inPos > MAX_TEXT_VALUE) readFailure(g, f, tooLongText());
      // The whole token must be a number of the one syntax of every reader.
      const std::string_view token(f.in.data() + f.inPos, e - f.inPos);
      if (gap.emptyBefore()) dataFileReadFailure(g, f, "\"," + shownText(token, 40) + "\" is no number");
      gap.value();
      std::optional<T> v;
      if constexpr (std::is_same_v<T, int>)
        v = parseInt(token);
      else
        v = parseReal(token);
      if (!v) badTextValue<T>(g, f, token, r == r2 && c == c2);
      if (!isFiniteValue(*v)) readFailure(g, f, "\"" + shownText(token, 40) + "\" is no finite number");
      a(r, c) = *v;
      f.inPos = e;
      // The last real of a record, whose line is not read further, glued by
      // a comma to digits: a decimal comma ("0,5"), of which the 0 alone
      // would be read.
      if constexpr (!std::is_same_v<T, int>) {
        if (r == r2 && c == c2 && f.inPos < f.inEnd && f.in[f.inPos] == ',') {
          std::string shown(token);
          if (f.inPos + 1 == f.inEnd) extend(f);
          const auto digit = [](char ch) { return ch >= '0' && ch <= '9'; };
          if (f.inPos + 1 < f.inEnd && digit(f.in[f.inPos + 1])) {
            std::size_t m = f.inPos + 1;
            while (m < f.inEnd && !isSeparator(f.in[m])) ++m;
            shown += std::string_view(f.in.data() + f.inPos, m - f.inPos);
            readFailure(g, f, "\"" + shownText(shown, 40) + "\" is more than one number (the decimal mark is a point)");
          }
        }
      }
    }
  }
  if (skipLine(f) == Skip::TooLong) readFailure(g, f);
}

bool readBytes(DataFile& f, unsigned char* p, std::size_t n) { return std::fread(p, 1, n, f.fp) == n; }

// Why a binary read came short: the end of the file, or the error of the read.
std::string shortText(const DataFile& f) {
  return std::ferror(f.fp) ? std::string(std::strerror(errno)) : "the file ends within a record";
}

// Binary record: the leading length is checked against what the file still
// holds and against what is asked for before anything is read; the values
// asked for come from the start of the record, the rest is skipped, and the
// trailing length must repeat the leading one.
template <typename T>
void readBinary(const Global& g, DataFile& f, int r1, int r2, int c1, int c2, const DataBlock<T>& a) {
  unsigned char head[4];
  if (!readBytes(f, head, 4)) readFailure(g, f, shortText(f));
  const long long len = detail::decodeLittleEndian<std::int32_t>(head);
  const std::string length = "a record of " + std::to_string(len) + " bytes";
  if (len < 0) readFailure(g, f, length);
  if (f.size >= 0) {
    const long long at = ftello(f.fp);
    if (at < 0 || len + 4 > f.size - at) readFailure(g, f, length + ", more than the rest of the file holds");
  }
  const long long rows = r2 >= r1 ? r2 - r1 + 1 : 0;
  const long long cols = c2 >= c1 ? c2 - c1 + 1 : 0;
  const long long need = rows * cols * static_cast<long long>(sizeof(T));
  if (need > len) readFailure(g, f, length + " where " + std::to_string(need) + " are read");

  if (need > 0) {
    const long long chunk = detail::RECORD_CHUNK_VALUES;
    f.buf.resize(static_cast<std::size_t>(chunk) * sizeof(T));
    auto* bytes = reinterpret_cast<unsigned char*>(f.buf.data());
    long long done = 0, have = 0, total = rows * cols;
    int r = r1, c = c1;
    while (done < total) {
      if (have == 0) {
        const long long n = std::min(chunk, total - done);
        if (!readBytes(f, bytes, static_cast<std::size_t>(n) * sizeof(T))) readFailure(g, f, shortText(f));
        have = n;
      }
      const long long n = std::min(have, total - done);
      const unsigned char* p = bytes;
      for (long long m = 0; m < n; ++m, p += sizeof(T)) {
        const T v = detail::decodeLittleEndian<T>(p);
        if (!isFiniteValue(v)) readFailure(g, f, "a value that is no finite number");
        a(r, c) = v;
        if (++c > c2) {
          c = c1;
          ++r;
        }
      }
      done += n;
      have = 0;
    }
  }
  if (len > need && fseeko(f.fp, static_cast<off_t>(len - need), SEEK_CUR) != 0) readFailure(g, f, shortText(f));
  unsigned char tail[4];
  if (!readBytes(f, tail, 4)) readFailure(g, f, shortText(f));
  if (detail::decodeLittleEndian<std::int32_t>(tail) != len)
    readFailure(g, f, length + " whose closing length differs");
}

template <typename T>
void readRecord(const Global& g, DataFile& f, int format, int r1, int r2, int c1, int c2, const DataBlock<T>& a) {
  checkFormat(g, format);
  checkSection(a, r1, r2, c1, c2);
  if (!f.fp) readFailure(g, f);
  if (format == DATA_FORMAT_ASCII)
    readText(g, f, r1, r2, c1, c2, a);
  else
    readBinary(g, f, r1, r2, c1, c2, a);
}

// The place of a file offset of a text file, for the message of a failure
// (counted only then, so that reading costs nothing for it): ", line <n>",
// or ": the file ends after line <n>" at its end.
std::string textPlaceAt(const DataFile& f, long long at) {
  bool noFile = false;
  std::FILE* c = openInputStream(f.name, "rb", noFile);
  if (at < 0 || c == nullptr) {
    if (c != nullptr) std::fclose(c);
    return {};
  }
  long long lines = 0, done = 0;
  int last = '\n';
  char buf[1 << 16];
  while (done < at) {
    const std::size_t n = std::fread(buf, 1, static_cast<std::size_t>(std::min<long long>(sizeof buf, at - done)), c);
    if (n == 0) break;
    for (std::size_t i = 0; i < n; ++i)
      if (buf[i] == '\n') ++lines;
    last = static_cast<unsigned char>(buf[n - 1]);
    done += static_cast<long long>(n);
  }
  std::fclose(c);
  if (f.size >= 0 && at >= f.size) return ": the file ends after line " + std::to_string(lines + (last == '\n' ? 0 : 1));
  return ", line " + std::to_string(lines + 1);
}

// Where the reading of a text file stands; nothing for a binary file.
std::string textPlace(const DataFile& f) {
  if (f.in.empty() || !f.fp) return {};
  return textPlaceAt(f, ftello(f.fp) - static_cast<long long>(f.inEnd - f.inPos));
}

// Error 22 (or the exit of readFailureExits) for data after the last record.
[[noreturn]] void dataAfterEnd(const Global& g, const DataFile& f, const std::string& where) {
  if (f.readFailureExits) dataFileReadFailure(g, f, where.substr(where.find(':') + 2));
  errorStop(g, ERR_CANNOT_READ_FILE, (f.failureText.empty() ? InputPlace{.file = f.name}.text() : f.failureText) + where);
}

}  // namespace

void dataFileReadFailure(const Global& g, const DataFile& f, const std::string& why) {
  if (f.readFailureExits) {
    std::fflush(nullptr);
    std::fprintf(stderr, "%s: read error in file %s: %s\n", g.progName.c_str(), f.name.c_str(),
                 why.empty() ? "file too short or record malformed" : why.c_str());
    std::exit(EXIT_RUNTIME_READ);
  }
  if (f.failureText.empty()) errorStop(g, ERR_CANNOT_READ_FILE);
  const std::string where = textPlace(f);
  // A place at the end of the file already tells why.
  const bool ended = where.rfind(": the file ends", 0) == 0;
  errorStop(g, ERR_CANNOT_READ_FILE, f.failureText + where + (why.empty() || ended ? "" : ": " + why));
}

void checkDataFileEnd(const Global& g, DataFile& f) {
  if (!f.fp) return;
  if (f.in.empty()) {
    // Binary (or nothing read): no byte may follow the last record.
    const long long at = ftello(f.fp);
    if (f.size >= 0 && at >= 0 && at < f.size)
      dataAfterEnd(g, f, ": " + std::to_string(f.size - at) + " bytes after the last record");
    return;
  }
  // Text: the rest of the last record's line and everything after it hold
  // separators and line ends only.
  if (f.restData < 0) {
    for (;;) {
      noteRestData(f, f.in.data() + f.inPos, f.inEnd - f.inPos);
      f.inPos = f.inEnd;
      if (f.restData >= 0 || !fill(f)) break;
    }
    if (std::ferror(f.fp)) readFailure(g, f);
  }
  if (f.restData >= 0) dataAfterEnd(g, f, textPlaceAt(f, f.restData) + ": data after the last value of the file");
}

bool dataFileHolds(const DataFile& f, long long count, long long bytesEach) {
  if (count <= 0 || f.size < 0 || !f.fp) return true;
  // Text read ahead but not used yet still counts as the rest of the file.
  const long long at = ftello(f.fp) - static_cast<long long>(f.inEnd - f.inPos);
  if (at < 0) return true;
  const long long left = f.size - at;
  return left >= 0 && count <= left / std::max(bytesEach, 1LL);
}

void readDataFileInt2d(const Global& g, DataFile& f, int format, int r1, int r2, int c1, int c2,
                       const DataBlock<int>& a) {
  readRecord(g, f, format, r1, r2, c1, c2, a);
}

void readDataFileReal2d(const Global& g, DataFile& f, int format, int r1, int r2, int c1, int c2,
                        const DataBlock<double>& a) {
  readRecord(g, f, format, r1, r2, c1, c2, a);
}

void readDataFileReal1d(const Global& g, DataFile& f, int format, int c1, int c2, const DataBlock<double>& a) {
  readRecord(g, f, format, 1, 1, c1, c2, a);
}

}  // namespace vorn
