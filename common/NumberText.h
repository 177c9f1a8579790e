// The one syntax of a number in every text file the programs read (user
// input, boundary conditions, distribution files, topology, text grids and
// solutions, PLOT3D files), and the rule of a value that begins with a comma.
// Header-only, so that plt3dvorn3d, which links nothing of the case library,
// reads numbers as the other programs do.
//
// A real: an optional sign, digits with an optional decimal point (at least
// one digit: "5." and ".5" are numbers), then optionally an exponent letter
// E, e, D or d, an optional sign and at least one digit; nothing else. Its
// value must be finite: a value beyond the range of a double is an error, a
// value too small for one becomes 0 or a subnormal number. An integer: an
// optional sign and digits, within the range of int. Hexadecimal forms,
// "nan", "inf", two signs and a missing exponent are no numbers.
#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace vorn {

enum class NumberRead {
  Ok,
  Malformed,   // the text is not of the syntax
  OutOfRange,  // of the syntax, but beyond the range of the type
};

namespace detail {

inline bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// Converts a text of the real syntax whose exponent letter (if any) is 'e' or
// 'E' and whose sign is not '+'. from_chars is correctly rounded, as strtod
// is; it reports values outside the range of a double without a value, for
// which strtod gives 0, the subnormal number or infinity.
inline NumberRead convertReal(const char* b, const char* e, double& v) {
  const auto r = std::from_chars(b, e, v, std::chars_format::general);
  if (r.ec == std::errc() && r.ptr == e) return std::isfinite(v) ? NumberRead::Ok : NumberRead::OutOfRange;
  if (r.ec != std::errc::result_out_of_range) return NumberRead::Malformed;
  const std::string text(b, e);
  v = std::strtod(text.c_str(), nullptr);
  return std::isfinite(v) ? NumberRead::Ok : NumberRead::OutOfRange;
}

}  // namespace detail

// Reads the whole text as a real; v is set only when Ok is returned.
inline NumberRead readNumber(std::string_view s, double& v) {
  const char* b = s.data();
  const char* const e = b + s.size();
  const char* p = b;
  // Fast path of the common forms: whatever from_chars reads whole to a finite
  // value is of the syntax (it takes no '+', no hexadecimal form without being
  // asked, and reads "inf" and "nan" to values that are not finite).
  {
    const char* q = (p < e && *p == '+') ? p + 1 : p;
    if (q < e && !(q > b && *q == '-')) {
      double x = 0.0;
      const auto r = std::from_chars(q, e, x, std::chars_format::general);
      if (r.ec == std::errc() && r.ptr == e && std::isfinite(x)) {
        v = x;
        return NumberRead::Ok;
      }
    }
  }
  if (p < e && (*p == '+' || *p == '-')) ++p;
  // from_chars takes a leading '-' but no '+'.
  const char* const start = (p > b && *b == '-') ? b : p;
  const char* const mantissa = p;
  while (p < e && detail::isDecimalDigit(*p)) ++p;
  std::size_t digits = static_cast<std::size_t>(p - mantissa);
  if (p < e && *p == '.') {
    const char* const fraction = ++p;
    while (p < e && detail::isDecimalDigit(*p)) ++p;
    digits += static_cast<std::size_t>(p - fraction);
  }
  if (digits == 0) return NumberRead::Malformed;
  const char* const letter = p;
  if (p < e) {
    if (*p != 'E' && *p != 'e' && *p != 'D' && *p != 'd') return NumberRead::Malformed;
    ++p;
    if (p < e && (*p == '+' || *p == '-')) ++p;
    const char* const exponent = p;
    while (p < e && detail::isDecimalDigit(*p)) ++p;
    if (p == exponent || p != e) return NumberRead::Malformed;
  }
  double x = 0.0;
  NumberRead r;
  if (letter < e && (*letter == 'D' || *letter == 'd')) {
    // The exponent letter of a Fortran double precision value, read as E
    // (in a copy on the stack unless the text is long).
    const std::size_t n = static_cast<std::size_t>(e - start);
    char small[64];
    std::string large;
    char* text = small;
    if (n > sizeof small) {
      large.assign(start, e);
      text = large.data();
    } else {
      std::copy(start, e, small);
    }
    text[letter - start] = 'E';
    r = detail::convertReal(text, text + n, x);
  } else {
    r = detail::convertReal(start, e, x);
  }
  if (r == NumberRead::Ok) v = x;
  return r;
}

// Reads the whole text as an int; v is set only when Ok is returned.
inline NumberRead readNumber(std::string_view s, int& v) {
  const char* b = s.data();
  const char* const e = b + s.size();
  const char* p = b;
  if (p < e && (*p == '+' || *p == '-')) ++p;
  const char* const start = (p > b && *b == '-') ? b : p;
  if (p == e) return NumberRead::Malformed;
  for (const char* q = p; q < e; ++q)
    if (!detail::isDecimalDigit(*q)) return NumberRead::Malformed;
  int x = 0;
  const auto r = std::from_chars(start, e, x);
  if (r.ec == std::errc::result_out_of_range) return NumberRead::OutOfRange;
  if (r.ec != std::errc() || r.ptr != e) return NumberRead::Malformed;
  v = x;
  return NumberRead::Ok;
}

// The characters between the values of a free-format data file (text grids
// and solutions, PLOT3D files): blanks, tabs, commas and line ends; a run of
// them is one gap.
inline bool isValueSeparator(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\n'; }

// A value that begins with a comma: a comma glued to the front of the value
// that ends no value before it (",5" at the start of a line or after a
// blank, the second comma of "0,,5"). Free format would read the number
// behind it, 5, where the text means 0.5 written with a decimal comma and
// no leading zero, or (read list-directed) an empty value first: every
// reader refuses it, as it refuses the decimal comma of "0,5" where one
// number is read. A comma right after a value ("1.0,2.0", "1.0, 2.0") only
// separates. before is the character right before the value, beforeThat the
// one before that ('\n' at the start of a line or a text).
inline bool valueBeginsWithComma(char before, char beforeThat) {
  return before == ',' && isValueSeparator(beforeThat);
}

// The same for the value that begins at text[at]; what lies before the text
// counts as the start of a line.
inline bool valueBeginsWithComma(std::string_view text, std::size_t at) {
  return at >= 1 && valueBeginsWithComma(text[at - 1], at >= 2 ? text[at - 2] : '\n');
}

// The real the whole text reads as; none when it is no number of the syntax
// or beyond the range of a double.
inline std::optional<double> parseReal(std::string_view s) {
  double v = 0.0;
  if (readNumber(s, v) != NumberRead::Ok) return std::nullopt;
  return v;
}

// The int the whole text reads as; none when it is no integer of the syntax
// or beyond the range of an int.
inline std::optional<int> parseInt(std::string_view s) {
  int v = 0;
  if (readNumber(s, v) != NumberRead::Ok) return std::nullopt;
  return v;
}

// The length of the number a value begins with when bytes that no number
// holds are glued to it (a form feed, ^Z, a NUL, a no-break space: "1.5" of
// "1.5\f"); 0 for a value that begins with no number so followed.
template <typename T>
std::size_t numberBeforeGlued(std::string_view token) {
  const std::size_t n = token.find_first_not_of("0123456789+-.eEdD");
  if (n == std::string_view::npos || n == 0) return 0;
  T v{};
  return readNumber(token.substr(0, n), v) == NumberRead::Ok ? n : 0;
}

}  // namespace vorn
