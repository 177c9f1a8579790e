// Readers of the records of grid, solution and wall-coordinates files for the
// tests of the tools: text records are lines of numbers, binary records are
// framed by their 4-byte little-endian length.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "TestUtil.h"

namespace vorn::test {

// The numbers of every line of a text file, one vector per line.
inline std::vector<std::vector<double>> textRecords(const std::filesystem::path& p) {
  std::vector<std::vector<double>> records;
  std::istringstream in(readFile(p));
  for (std::string line; std::getline(in, line);) {
    std::istringstream items(line);
    std::vector<double> values;
    for (std::string item; items >> item;) values.push_back(std::stod(item));
    records.push_back(values);
  }
  return records;
}

// The bodies of the records of a binary file; a broken frame fails the test.
inline std::vector<std::string> binaryRecords(const std::filesystem::path& p) {
  const std::string bytes = readFile(p);
  std::vector<std::string> records;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::int32_t head = 0, tail = 0;
    if (pos + 4 > bytes.size()) break;
    std::memcpy(&head, bytes.data() + pos, 4);
    const std::size_t end = pos + 4 + static_cast<std::size_t>(head);
    if (head < 0 || end + 4 > bytes.size()) break;
    std::memcpy(&tail, bytes.data() + end, 4);
    EXPECT_EQ(head, tail) << "record at byte " << pos;
    records.push_back(bytes.substr(pos + 4, static_cast<std::size_t>(head)));
    pos = end + 4;
  }
  EXPECT_EQ(pos, bytes.size()) << "bytes after the last whole record";
  return records;
}

template <typename T>
std::vector<double> decode(const std::string& record) {
  std::vector<double> values(record.size() / sizeof(T));
  for (std::size_t i = 0; i < values.size(); ++i) {
    T v;
    std::memcpy(&v, record.data() + i * sizeof(T), sizeof(T));
    values[i] = static_cast<double>(v);
  }
  return values;
}

}  // namespace vorn::test
