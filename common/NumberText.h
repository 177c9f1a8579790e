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

// A value that begins with a comma, which free format would read as an
// empty value and the number behind it: a comma with nothing but blanks
// between it and the start of its line (",5" as the first value of a line)
// or between it and the comma before it ("1,,5", "1, ,5"). Such a text may
// as well mean 0.5 written with a decimal comma and no leading zero: every
// reader refuses it, as it refuses the decimal comma of "0,5" where one real
// is read. A comma after a value, with or without blanks around it ("1,8",
// "1, 8", "1 , 8", "1 ,8"), separates two values.
//
// For a text of one line: where the value that begins at text[at] has an
// empty value before it, the position of the comma that opens it (the
// error shows the text from there to the value); npos when it has none.
// What lies before the text counts as the start of a line.
inline std::size_t emptyValueBefore(std::string_view text, std::size_t at) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  std::size_t i = std::min(at, text.size());
  while (i > 0 && blank(text[i - 1])) --i;
  if (i == 0 || text[i - 1] != ',') return std::string_view::npos;
  const std::size_t comma = i - 1;
  std::size_t j = comma;
  while (j > 0 && blank(text[j - 1])) --j;
  if (j == 0 || text[j - 1] == '\n') return comma;
  return text[j - 1] == ',' ? j - 1 : std::string_view::npos;
}

inline bool valueBeginsWithComma(std::string_view text, std::size_t at) {
  return emptyValueBefore(text, at) != std::string_view::npos;
}

// The same rule for a reader that goes through the separators between values
// one character at a time (text grids and solutions, PLOT3D files): it is
// given every comma and line end between two values (blanks change
// nothing) and every value, and tells whether the next value has an empty
// value before it. A reading starts at the start of a line.
class ValueGap {
 public:
  void separator(char c) {
    if (c == ',')
      state_ = state_ == State::AfterValue ? State::AfterComma : State::Empty;
    else if (c == '\n' && state_ != State::Empty)
      state_ = State::LineStart;
  }
  void value() { state_ = State::AfterValue; }
  bool emptyBefore() const { return state_ == State::Empty; }

 private:
  enum class State { LineStart, AfterValue, AfterComma, Empty };
  State state_ = State::LineStart;
};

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
