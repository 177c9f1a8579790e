// Small text helpers of all programs.
#pragma once

#include <string_view>

namespace vorn {

// The text without its trailing blanks.
inline std::string_view trimTrailingBlanks(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The text without its trailing blanks and tabs (the end of a header line).
inline std::string_view trimTrailingSpace(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// True when the text holds nothing but blanks (or nothing at all).
inline bool isBlank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace vorn
