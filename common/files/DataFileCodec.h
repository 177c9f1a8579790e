// Byte order of binary array records: every integer and real is stored
// little-endian whatever the byte order of the machine.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace vorn::detail {

template <typename T>
inline void encodeLittleEndian(T v, unsigned char* out) {
  std::memcpy(out, &v, sizeof(T));
  if constexpr (std::endian::native == std::endian::big) {
    for (std::size_t a = 0, b = sizeof(T) - 1; a < b; ++a, --b) std::swap(out[a], out[b]);
  }
}

template <typename T>
inline T decodeLittleEndian(const unsigned char* in) {
  unsigned char tmp[sizeof(T)];
  std::memcpy(tmp, in, sizeof(T));
  if constexpr (std::endian::native == std::endian::big) {
    for (std::size_t a = 0, b = sizeof(T) - 1; a < b; ++a, --b) std::swap(tmp[a], tmp[b]);
  }
  T v;
  std::memcpy(&v, tmp, sizeof(T));
  return v;
}

// Values moved per chunk between a record and the caller's block.
constexpr long long RECORD_CHUNK_VALUES = 8192;

}  // namespace vorn::detail
