#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <type_traits>

#include "DataFile.h"
#include "DataFileCodec.h"
#include "Global.h"
#include "ModError.h"
#include "InputPlace.h"

namespace vorn {

namespace {

// The failure of any write: error 23 naming the file and the reason.
[[noreturn]] void writeFailure(const Global& g, const DataFile& f) { dataFileWriteFailure(g, f.name); }

// A real that is not a finite number (a diverged solution) must never reach a
// file: the readers refuse it, and the file it would replace is kept. The
// caller's file is still under its temporary name, which the stop removes.
template <typename T>
void checkFinite(const Global& g, const DataFile& f, T v) {
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(v)) errorStop(g, ERR_QUANTITY_OUT_OF_RANGE, "value not a finite number. " + InputPlace{.file = f.name}.text());
}

void checkFormat(const Global& g, int format) {
  if (format != DATA_FORMAT_ASCII && format != DATA_FORMAT_BINARY) errorStop(g, ERR_UNKNOWN_FILE_FORMAT);
}

template <typename T>
void checkSection(const DataBlock<const T>& a, int r1, int r2, int c1, int c2) {
  if (r2 < r1 || c2 < c1) return;
  if (r1 < 1 || r2 > a.rows || c1 < 1 || c2 > a.cols) arrayBoundsFailure(r2, 1, a.rows, c2, 1, a.cols);
}

void put(const Global& g, DataFile& f, const void* p, std::size_t n) {
  if (n > 0 && std::fwrite(p, 1, n, f.fp) != n) writeFailure(g, f);
}

constexpr std::size_t TEXT_FLUSH_BYTES = 1 << 16;

// Text record: one line, every value preceded by a blank; reals with 17
// significant digits in exponent form, so that they read back bit for bit.
template <typename T>
void writeText(const Global& g, DataFile& f, int r1, int r2, int c1, int c2, const DataBlock<const T>& a) {
  std::string& out = f.buf;
  out.clear();
  char field[64];
  for (int r = r1; r <= r2; ++r) {
    for (int c = c1; c <= c2; ++c) {
      field[0] = ' ';
      checkFinite(g, f, a(r, c));
      std::to_chars_result res;
      if constexpr (std::is_integral_v<T>)
        res = std::to_chars(field + 1, field + sizeof field, a(r, c));
      else
        res = std::to_chars(field + 1, field + sizeof field, a(r, c), std::chars_format::scientific, 16);
      out.append(field, res.ptr);
      if (out.size() >= TEXT_FLUSH_BYTES) {
        put(g, f, out.data(), out.size());
        out.clear();
      }
    }
  }
  out.push_back('\n');
  put(g, f, out.data(), out.size());
  out.clear();
}

// Binary record: length, values, length. A record longer than the 4-byte
// length can express cannot be written.
template <typename T>
void writeBinary(const Global& g, DataFile& f, int r1, int r2, int c1, int c2, const DataBlock<const T>& a) {
  const long long rows = r2 >= r1 ? r2 - r1 + 1 : 0;
  const long long cols = c2 >= c1 ? c2 - c1 + 1 : 0;
  const long long total = rows * cols;
  const long long len = total * static_cast<long long>(sizeof(T));
  if (len > std::numeric_limits<std::int32_t>::max())
    errorStop(g, ERR_CANNOT_WRITE_FILE, InputPlace{.file = f.name},
              ": a record of " + std::to_string(len) + " bytes, more than its 4-byte length can tell");
  unsigned char frame[4];
  detail::encodeLittleEndian<std::int32_t>(static_cast<std::int32_t>(len), frame);
  put(g, f, frame, 4);

  const long long chunk = detail::RECORD_CHUNK_VALUES;
  f.buf.resize(static_cast<std::size_t>(chunk) * sizeof(T));
  auto* bytes = reinterpret_cast<unsigned char*>(f.buf.data());
  long long done = 0;
  int r = r1, c = c1;
  while (done < total) {
    const long long n = std::min(chunk, total - done);
    unsigned char* p = bytes;
    for (long long m = 0; m < n; ++m, p += sizeof(T)) {
      const T v = a(r, c);
      checkFinite(g, f, v);
      detail::encodeLittleEndian<T>(v, p);
      if (++c > c2) {
        c = c1;
        ++r;
      }
    }
    put(g, f, bytes, static_cast<std::size_t>(n) * sizeof(T));
    done += n;
  }
  put(g, f, frame, 4);
}

template <typename T>
void writeRecord(const Global& g, DataFile& f, int format, int r1, int r2, int c1, int c2,
                 const DataBlock<const T>& a) {
  checkFormat(g, format);
  checkSection(a, r1, r2, c1, c2);
  if (!f.fp) writeFailure(g, f);
  if (format == DATA_FORMAT_ASCII)
    writeText(g, f, r1, r2, c1, c2, a);
  else
    writeBinary(g, f, r1, r2, c1, c2, a);
}

}  // namespace

void writeDataFileInt2d(const Global& g, DataFile& f, int format, int r1, int r2, int c1, int c2,
                        const DataBlock<const int>& a) {
  writeRecord(g, f, format, r1, r2, c1, c2, a);
}

void writeDataFileReal2d(const Global& g, DataFile& f, int format, int r1, int r2, int c1, int c2,
                         const DataBlock<const double>& a) {
  writeRecord(g, f, format, r1, r2, c1, c2, a);
}

void writeDataFileReal1d(const Global& g, DataFile& f, int format, int c1, int c2,
                         const DataBlock<const double>& a) {
  writeRecord(g, f, format, 1, 1, c1, c2, a);
}

}  // namespace vorn
