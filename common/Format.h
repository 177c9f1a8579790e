// Fortran-style formatted output. Every console line and text file of the programs is described by a Fortran
// format string such as "(A,1PE11.5)" or "(1P,15(1X,E13.6))"; these helpers reproduce such a WRITE byte for byte.
//
// Supported edit descriptors (case-insensitive, blanks outside literals ignored):
//   Iw, Iw.m, Ew.d, Ew.dEe, A, Aw, nX, kP, /, r/, :, 'literal', "literal", r(...) nested groups, repeat counts.
// Anything else is rejected with std::invalid_argument.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

// One output item. Text items only refer to their characters: the text must outlive the formatting call
// (temporaries inside a braced item list in the call itself are fine).
struct FmtValue {
  enum class Kind { Int, Real, Text } kind;
  long long i = 0;
  double d = 0.0;
  std::string_view s;

  FmtValue(int v) : kind(Kind::Int), i(v) {}
  FmtValue(long v) : kind(Kind::Int), i(v) {}
  FmtValue(long long v) : kind(Kind::Int), i(v) {}
  FmtValue(unsigned v) : kind(Kind::Int), i(v) {}
  FmtValue(unsigned long v);       // throws std::out_of_range above LLONG_MAX
  FmtValue(unsigned long long v);  // throws std::out_of_range above LLONG_MAX
  FmtValue(double v) : kind(Kind::Real), d(v) {}
  FmtValue(const char* v) : kind(Kind::Text), s(v) {}
  FmtValue(std::string_view v) : kind(Kind::Text), s(v) {}
  FmtValue(const std::string& v) : kind(Kind::Text), s(v) {}
};

// A parsed format string, for writers that format many records with the same format.
class FortranFormat {
public:
  explicit FortranFormat(std::string_view format);  // throws std::invalid_argument if malformed

  // Appends all records of one WRITE of the items, each terminated by '\n'. Throws std::logic_error when an item
  // does not match its descriptor (or items remain but the format cannot take them), std::invalid_argument for a
  // scale factor that does not suit an E descriptor; `out` is then left as it was.
  void appendTo(std::string& out, const FmtValue* items, std::size_t count) const;
  void appendTo(std::string& out, std::initializer_list<FmtValue> items) const {
    appendTo(out, items.begin(), items.size());
  }
  void appendTo(std::string& out, const std::vector<FmtValue>& items) const {
    appendTo(out, items.data(), items.size());
  }
  std::string operator()(std::initializer_list<FmtValue> items) const;
  std::string operator()(const std::vector<FmtValue>& items) const;

  const std::string& text() const { return text_; }

private:
  struct Node {
    enum class Op : unsigned char { Int, Exp, Alpha, Space, Slash, Colon, Literal, Scale, Group };
    Op op = Op::Group;
    int repeat = 1;        // repeat count; Space: number of blanks; Slash: number of records ended
    int w = 0, d = 0;      // Int: w, d = m (-1 if absent); Exp: w, d; Alpha: w (-1 = text length); Scale: d = k
    int e = 0;             // Exp: exponent digits (0 = default form)
    std::size_t a = 0;     // Literal: offset in literals_; Group: index one past the group's last node
    std::size_t b = 0;     // Literal: length
  };
  struct State;
  struct Parser;

  bool run(std::size_t begin, std::size_t end, State& st) const;
  void emit(const Node& n, const FmtValue& v, State& st) const;

  std::string text_;      // the format as given, for error messages
  std::vector<Node> nodes_;
  std::string literals_;
  std::size_t revert_ = 0;        // node where format reversion restarts
  bool revertHasData_ = false;    // whether the reverted part holds a data descriptor
};

// Formats the items by the parenthesised Fortran format exactly as one WRITE statement would: every record,
// each terminated by '\n'. Parsed formats are cached per thread.
std::string fortranFormat(std::string_view format);
std::string fortranFormat(std::string_view format, std::initializer_list<FmtValue> items);
std::string fortranFormat(std::string_view format, const std::vector<FmtValue>& items);

// The formatted items of one record without the record's line end (the text
// of an error message, or a field of a longer line).
std::string formatField(std::string_view format, std::initializer_list<FmtValue> items);

// An integer field Iw.m (Iw for m 0), or the number's plain digits when it
// needs more than w columns: numbers in file names and titles that must stay
// readable however large they grow.
std::string integerField(long long v, int w, int m);

// The iteration as a field of a line or title: right-aligned in six columns
// (I6), or its plain digits when it needs more.
std::string iterationField(int iter);

// The same written to a C stream; false on a write error.
bool writeFormatted(std::FILE* f, std::string_view format, std::initializer_list<FmtValue> items);
bool writeFormatted(std::FILE* f, std::string_view format, const std::vector<FmtValue>& items);

// Single fields. formatE: Ew.d with scale factor kP (needs -d < k < d+2). formatI: Iw, or Iw.m for m > 0.
std::string formatE(double v, int w, int d, int scale);
std::string formatI(long long v, int w, int m);
// Appending forms of the same, for hot loops (exponentDigits 0 = the default exponent form).
void appendE(std::string& out, double v, int w, int d, int scale, int exponentDigits = 0);
void appendI(std::string& out, long long v, int w, int m);

}  // namespace vorn
