// Small text helpers of all programs.
#pragma once

#include <string>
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

// A text as a message shows it: a tab, form feed, vertical tab, CR, NUL and
// no-break space (U+00A0) by name in <>, other control characters in hex
// (<0x1A>), the rest as it is; cut after maxChars characters of the text
// ("..." then follows).
inline std::string shownText(std::string_view s, std::size_t maxChars = std::string_view::npos) {
  std::string out;
  std::size_t i = 0;
  for (; i < s.size() && i < maxChars; ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (s.substr(i, 2) == "\xC2\xA0") {
      out += "<no-break space>";
      ++i;
    } else if (c == '\t') {
      out += "<tab>";
    } else if (c == '\f') {
      out += "<form feed>";
    } else if (c == '\v') {
      out += "<vertical tab>";
    } else if (c == '\r') {
      out += "<CR>";
    } else if (c == 0) {
      out += "<NUL>";
    } else if (c < 0x20 || c == 0x7f) {
      static constexpr char hex[] = "0123456789ABCDEF";
      out += std::string("<0x") + hex[c >> 4] + hex[c & 15] + ">";
    } else {
      out += static_cast<char>(c);
    }
  }
  if (i < s.size()) out += "...";
  return out;
}

}  // namespace vorn
