// Fortran-style formatted output: format parsing, record control and the I, E and A field conversions.
#include "Format.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <unordered_map>

namespace vorn {

namespace {

// Format strings are parsed once into a flat list of nodes, which is then run against the output
// items to build text. The parser records groups as index ranges in that list and literal text as
// slices of one shared string. A run walks the nodes with a State that carries the item cursor,
// scale factor and pending blanks, and hands each item to the field conversions, which append to
// the caller's string. When items remain at the end of the format, it restarts at the reversion
// node with a new record. The free functions reach parsed formats through a per-thread cache,
// while appendE and appendI skip parsing and check their own arguments.
constexpr int kMaxNumber = 1000000;  // largest width / repeat count accepted in a format
constexpr int kMaxDigits = 100;      // largest d of an E descriptor (bounds the digit buffer)
constexpr int kMaxDepth = 32;        // deepest group nesting

[[noreturn]] void badFormat(std::string_view format, const char* what) {
  throw std::invalid_argument("Fortran format \"" + std::string(format) + "\": " + what);
}

// A field too narrow for its value becomes w asterisks, so the columns after it keep their place.
void appendStars(std::string& out, int w) { out.append(static_cast<std::size_t>(w), '*'); }

// Used for NaN and infinity, which are right-aligned like numbers.
void appendRight(std::string& out, int w, std::string_view text) {
  if (static_cast<int>(text.size()) > w) return appendStars(out, w);
  out.append(w - text.size(), ' ');
  out.append(text);
}

// Iw.m; m < 0: no minimum digit count. With m == 0 a zero value gives a blank field, as Fortran specifies.
void appendInt(std::string& out, long long v, int w, int m) {
  const bool neg = v < 0;
  // Negating in unsigned arithmetic also gives the right magnitude for the most negative long
  // long, whose negation does not fit the signed type.
  const unsigned long long u = neg ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  char buf[24];
  int nd = static_cast<int>(std::to_chars(buf, buf + sizeof buf, u).ptr - buf);
  if (m == 0 && u == 0) nd = 0;
  // Example: v = -7 as I6.3 has nd = 1, zeros = 2 and len = 4, which gives two blanks and then
  // "-007".
  const int zeros = m > nd ? m - nd : 0;
  const int len = (neg ? 1 : 0) + zeros + nd;
  // Width 0 means as narrow as the number allows, but at least one column, so a zero value under
  // I0.0 still gives one blank.
  if (w == 0) w = len > 0 ? len : 1;
  if (len > w) return appendStars(out, w);
  out.append(static_cast<std::size_t>(w - len), ' ');
  if (neg) out += '-';
  out.append(static_cast<std::size_t>(zeros), '0');
  out.append(buf, static_cast<std::size_t>(nd));
}

// Ew.d[Ee] under scale factor k (caller checks -d < k < d+2). For k <= 0 the mantissa is 0.ddd with -k leading
// zeros in the fraction, the "0" before the point only when the field has room; for k > 0 k digits precede the
// point. The decimal digits come from to_chars, which rounds the exact binary value half-to-even.
void appendExp(std::string& out, double v, int w, int d, int k, int e) {
  if (std::isnan(v)) return appendRight(out, w, "NaN");
  if (std::isinf(v)) {
    if (v > 0) return appendRight(out, w, w >= 8 ? "Infinity" : "Inf");
    return appendRight(out, w, w >= 9 ? "-Infinity" : "-Inf");
  }
  const bool neg = std::signbit(v);
  // Example: 1234.5 as 1PE11.5 has sig = 6, digits "123450" and exponent 3, giving "1.23450E+03".
  // As E13.6 with k = 0 it has the same digits but exponent 4, giving " 0.123450E+04".
  const int sig = k > 0 ? d + 1 : d + k;  // significant digits written
  char digits[kMaxDigits + 2];
  int expo = 0;
  // Zero has no decimal exponent to read back, so its digits are filled in and the exponent stays
  // 0.
  if (v == 0.0) {
    std::fill(digits, digits + sig, '0');
  } else {
    // "D.DDDe+XX", or "De+XX" for a single digit.
    char buf[kMaxDigits + 16];
    // The precision counts digits after the point, hence sig - 1. Rounding to the final digit
    // count happens here once, so a carry such as 9.99 to 10.0 is already in the exponent.
    char* end = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, sig - 1).ptr;
    digits[0] = buf[0];
    // Copies the sig - 1 digits after the point; for a single digit the range is empty, as there
    // is no point to skip.
    std::copy(buf + 2, buf + 1 + sig, digits + 1);
    const char* ep = buf + (sig > 1 ? sig + 2 : 2);  // after 'e'
    int x = 0;
    // from_chars accepts a minus sign but not a plus, so the plus is stepped over.
    std::from_chars(ep + (*ep == '+' ? 1 : 0), end, x);
    // to_chars puts one digit before the point and the field puts k there, so the exponent moves
    // by 1 - k.
    expo = x + 1 - k;
  }
  const int absExp = expo < 0 ? -expo : expo;
  char eb[8];
  const int nexp = static_cast<int>(std::to_chars(eb, eb + sizeof eb, absExp).ptr - eb);
  // Without an explicit e, a three-digit exponent drops the letter E to keep the field length:
  // "E+03" and "-100" both take four columns.
  const int expDigits = e > 0 ? e : (absExp > 99 ? 3 : 2);
  if (nexp > expDigits) return appendStars(out, w);
  const bool letter = e > 0 || absExp <= 99;
  const int lead = k > 0 ? k : 0;
  // With k digits before the point, d - k + 1 follow it, so the total stays d + 1.
  const int frac = k > 0 ? d - k + 1 : d;
  const int base = (neg ? 1 : 0) + lead + 1 + frac + (letter ? 2 : 1) + expDigits;
  if (base > w) return appendStars(out, w);
  // The optional zero is the first thing given up: a field that fits exactly starts with the
  // point, or with the sign and the point.
  const bool zeroLead = k <= 0 && base < w;
  out.append(static_cast<std::size_t>(w - base - (zeroLead ? 1 : 0)), ' ');
  if (neg) out += '-';
  if (zeroLead) out += '0';
  if (k > 0) {
    out.append(digits, static_cast<std::size_t>(k));
    out += '.';
    out.append(digits + k, static_cast<std::size_t>(sig - k));
  } else {
    out += '.';
    out.append(static_cast<std::size_t>(-k), '0');
    out.append(digits, static_cast<std::size_t>(sig));
  }
  if (letter) out += 'E';
  out += expo < 0 ? '-' : '+';
  out.append(static_cast<std::size_t>(expDigits - nexp), '0');
  out.append(eb, static_cast<std::size_t>(nexp));
}

// The lower bound keeps at least one significant digit for k <= 0, the upper one keeps the
// fraction length d - k + 1 from going negative. For d = 5, k may run from -4 to 6.
bool scaleFits(int d, int k) { return -d < k && k < d + 2; }

const char* kindName(FmtValue::Kind k) {
  switch (k) {
    case FmtValue::Kind::Int: return "an integer";
    case FmtValue::Kind::Real: return "a real";
    default: return "a text";
  }
}

}  // namespace

FmtValue::FmtValue(unsigned long v) : FmtValue(static_cast<unsigned long long>(v)) {}
FmtValue::FmtValue(unsigned long long v) : kind(Kind::Int), i(static_cast<long long>(v)) {
  if (v > static_cast<unsigned long long>(LLONG_MAX)) throw std::out_of_range("FmtValue: integer too large");
}

// ---------------------------------------------------------------------------------------------------------------
// Parsing

struct FortranFormat::Parser {
  FortranFormat& f;
  std::string s;  // the format without blanks, letters upper-cased (literals untouched)
  std::size_t p = 0;
  // Counts only groups inside the outer parentheses, which the constructor opens itself.
  int depth = 0;

  // What an item means for the comma rule: a Plain item needs a comma before the next one unless
  // that is a Slash, while nothing is required after a Slash or a Scale. So "1PE11.5" is accepted
  // and "A1P" is not.
  enum class Item { Plain, Slash, Scale };

  [[noreturn]] void fail(const char* what) const { badFormat(f.text_, what); }
  char peek() const { return p < s.size() ? s[p] : '\0'; }
  bool atDigit() const { return p < s.size() && s[p] >= '0' && s[p] <= '9'; }

  int number() {
    if (!atDigit()) fail("number expected");
    int v = 0;
    while (atDigit()) {
      v = v * 10 + (s[p++] - '0');
      // Checked after each digit, so v never gets large enough for the next multiplication to
      // overflow.
      if (v > kMaxNumber) fail("number too large");
    }
    return v;
  }

  void add(Node n) { f.nodes_.push_back(n); }

  // Parses the items of a group up to and including its ')'.
  void list() {
    bool itemSinceComma = false, sawComma = false, commaNeeded = false;
    for (;;) {
      const char c = peek();
      if (c == '\0') fail("missing ')'");
      if (c == ')') {
        // An empty group "()" passes, but a comma directly before the parenthesis does not.
        if (sawComma && !itemSinceComma) fail("edit descriptor expected after ','");
        ++p;
        return;
      }
      if (c == ',') {
        if (!itemSinceComma) fail("unexpected ','");
        ++p;
        itemSinceComma = false;
        sawComma = true;
        commaNeeded = false;
        continue;
      }
      const Item kind = item();
      // The kind of an item is known only once it is parsed, so the missing comma is reported
      // after the item has been read.
      if (commaNeeded && kind != Item::Slash) fail("missing ','");
      commaNeeded = kind == Item::Plain;
      itemSinceComma = true;
    }
  }

  Item item() {
    char c = peek();
    if (c == '\'' || c == '"') {
      Node n{Node::Op::Literal};
      // Literals share one string and the node keeps offset and length. A doubled quote is stored
      // once: 'it''s' becomes it's.
      n.a = f.literals_.size();
      for (++p;; ++p) {
        if (p >= s.size()) fail("unterminated literal");
        if (s[p] == c) {
          if (p + 1 < s.size() && s[p + 1] == c) {
            ++p;
          } else {
            break;
          }
        }
        f.literals_ += s[p];
      }
      ++p;
      n.b = f.literals_.size() - n.a;
      add(n);
      return Item::Plain;
    }
    if (c == ':') {
      ++p;
      add(Node{Node::Op::Colon});
      // A colon follows the comma rule of a slash, so it needs no comma on either side.
      return Item::Slash;
    }
    int sign = 0;
    if (c == '+' || c == '-') {
      sign = c == '-' ? -1 : 1;
      ++p;
      if (!atDigit()) fail("number expected after sign");
    }
    // -1 marks an absent number, which must stay distinct from 0: "0P" is valid and resets the
    // scale, while "0X" is an error.
    const int r = atDigit() ? number() : -1;
    c = peek();
    if (sign != 0 && c != 'P') fail("a signed number must be a scale factor (kP)");
    if (r == 0 && c != 'P') fail("zero repeat count or width");
    Node n;
    n.repeat = r < 0 ? 1 : r;
    ++p;
    switch (c) {
      case 'P':
        if (r < 0) fail("scale factor without a number");
        n.op = Node::Op::Scale;
        n.repeat = 1;
        n.d = sign < 0 ? -r : r;
        add(n);
        return Item::Scale;
      case '/':
        n.op = Node::Op::Slash;
        add(n);
        return Item::Slash;
      case 'X':
        n.op = Node::Op::Space;
        add(n);
        return Item::Plain;
      case '(': {
        n.op = Node::Op::Group;
        if (++depth > kMaxDepth) fail("groups nested too deeply");
        const std::size_t at = f.nodes_.size();
        add(n);  // Op::Group
        list();
        --depth;
        // The end index is known only after the nested list is parsed. The node is reached by
        // index because adding nodes may have moved the vector's storage.
        f.nodes_[at].a = f.nodes_.size();
        return Item::Plain;
      }
      case 'I':
        n.op = Node::Op::Int;
        n.w = number();
        n.d = -1;
        if (peek() == '.') {
          ++p;
          n.d = number();
          // The check is skipped for width 0, where the field grows to fit the minimum digits.
          if (n.w > 0 && n.d > n.w) fail("I: minimum digits exceed the width");
        }
        break;
      case 'E':
        n.op = Node::Op::Exp;
        n.w = number();
        if (n.w == 0) fail("E: zero width");
        if (peek() != '.') fail("E: '.d' expected");
        ++p;
        n.d = number();
        // appendExp writes its digits into fixed buffers sized by this limit.
        if (n.d > kMaxDigits) fail("E: too many digits");
        if (peek() == 'E') {
          ++p;
          n.e = number();
          if (n.e == 0) fail("E: zero exponent digits");
        }
        break;
      case 'A':
        n.op = Node::Op::Alpha;
        n.w = atDigit() ? number() : -1;
        if (n.w == 0) fail("A: zero width");
        break;
      default:
        --p;
        fail(c == '\0' ? "missing ')'" : "unsupported or malformed edit descriptor");
    }
    add(n);
    return Item::Plain;
  }
};

FortranFormat::FortranFormat(std::string_view format) : text_(format) {
  // Blanks are dropped and letters raised before parsing, so the parser needs to handle neither;
  // quoted text is copied unchanged.
  Parser ps{*this, {}};
  ps.s.reserve(format.size());
  char quote = 0;
  for (char c : format) {
    if (quote != 0) {
      if (c == quote) quote = 0;  // a doubled quote closes and reopens: same result
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ' ' || c == '\t') {
      continue;
    } else if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
    ps.s += c;
  }
  if (ps.peek() != '(') badFormat(format, "must start with '('");
  ++ps.p;
  ps.list();
  if (ps.p != ps.s.size()) badFormat(format, "text after the closing ')'");

  // Reversion restarts at the last top-level group, or at the start if there is none.
  for (std::size_t i = 0; i < nodes_.size(); i = nodes_[i].op == Node::Op::Group ? nodes_[i].a : i + 1) {
    // A group node jumps to its end index, so nested groups are passed over. In "(I3,2(A,I2))" the
    // nodes are I3, the group, A and I2, so revert_ is 1 and the repeat count 2 applies again on
    // reversion.
    if (nodes_[i].op == Node::Op::Group) revert_ = i;
  }
  for (std::size_t i = revert_; i < nodes_.size(); ++i) {
    const Node::Op op = nodes_[i].op;
    // Without a data descriptor in the reverted part, repeating it would take no items and never
    // end; appendTo tests this flag before it reverts.
    if (op == Node::Op::Int || op == Node::Op::Exp || op == Node::Op::Alpha) revertHasData_ = true;
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Output

struct FortranFormat::State {
  std::string& out;
  const FmtValue* item;
  const FmtValue* end;
  // Start of the items, kept so that an error can give the item's number.
  const FmtValue* first;
  // Stays in force until the next kP, also across records and format reversion.
  int scale = 0;
  int pendingBlanks = 0;  // X positions; written only if something follows in the same record

  void flush() {
    if (pendingBlanks > 0) out.append(static_cast<std::size_t>(pendingBlanks), ' ');
    pendingBlanks = 0;
  }
  void endRecord() {
    // Blanks at the end of a record are dropped, so "(A,3X)" leaves none after the text.
    pendingBlanks = 0;
    out += '\n';
  }
};

void FortranFormat::emit(const Node& n, const FmtValue& v, State& st) const {
  const FmtValue::Kind want = n.op == Node::Op::Int   ? FmtValue::Kind::Int
                              : n.op == Node::Op::Exp ? FmtValue::Kind::Real
                                                      : FmtValue::Kind::Text;
  if (v.kind != want) {
    const char* desc = n.op == Node::Op::Int ? "I" : n.op == Node::Op::Exp ? "E" : "A";
    throw std::logic_error("Fortran format \"" + text_ + "\": item " + std::to_string(&v - st.first + 1) + " is " +
                           kindName(v.kind) + " but its descriptor is " + desc);
  }
  // Tested here and not while parsing, because the scale in force depends on the path taken: after
  // reversion, a kP later in the format also acts on earlier descriptors.
  if (n.op == Node::Op::Exp && !scaleFits(n.d, st.scale)) badFormat(text_, "scale factor does not suit E w.d");
  st.flush();
  switch (n.op) {
    case Node::Op::Int: appendInt(st.out, v.i, n.w, n.d); break;
    case Node::Op::Exp: appendExp(st.out, v.d, n.w, n.d, st.scale, n.e); break;
    default:
      if (n.w < 0) {
        st.out.append(v.s);
      } else if (static_cast<int>(v.s.size()) >= n.w) {
        // Text too long for Aw keeps its first w characters and shorter text is right-aligned:
        // under A5, "ab" becomes three blanks and "ab".
        st.out.append(v.s.substr(0, static_cast<std::size_t>(n.w)));
      } else {
        st.out.append(n.w - v.s.size(), ' ');
        st.out.append(v.s);
      }
  }
}

// Runs nodes [begin, end); false once a data descriptor (or ':') finds no item left.
bool FortranFormat::run(std::size_t begin, std::size_t end, State& st) const {
  for (std::size_t i = begin; i < end;) {
    const Node& n = nodes_[i];
    switch (n.op) {
      case Node::Op::Group:
        // Runs the nodes between the group node and its end index once per repeat; running out of
        // items inside ends the whole format, not just this group.
        for (int r = 0; r < n.repeat; ++r) {
          if (!run(i + 1, n.a, st)) return false;
        }
        i = n.a;
        continue;
      case Node::Op::Literal:
        st.flush();
        st.out.append(literals_, n.a, n.b);
        break;
      case Node::Op::Space: st.pendingBlanks += n.repeat; break;
      case Node::Op::Slash:
        for (int r = 0; r < n.repeat; ++r) st.endRecord();
        break;
      case Node::Op::Colon:
        // Ends the output here once the items are used up, so that literals after the colon are
        // not written.
        if (st.item == st.end) return false;
        break;
      case Node::Op::Scale: st.scale = n.d; break;
      default:
        for (int r = 0; r < n.repeat; ++r) {
          // The format stops at the first descriptor without an item, so literals before it are
          // still written: "(I3,' a',I3)" with one item ends in " a".
          if (st.item == st.end) return false;
          emit(n, *st.item++, st);
        }
    }
    ++i;
  }
  return true;
}

void FortranFormat::appendTo(std::string& out, const FmtValue* items, std::size_t count) const {
  // Length to cut back to on an exception, which removes records already appended by this call.
  const std::size_t mark = out.size();
  State st{out, items, items + count, items};
  try {
    if (run(0, nodes_.size(), st)) {
      // Example: "(2I3)" with five items runs three times, taking 2, 2 and 1 items, and gives
      // three records; the last run returns false and ends the loop.
      while (st.item != st.end) {
        if (!revertHasData_) throw std::logic_error("Fortran format \"" + text_ + "\": more items than it can take");
        st.endRecord();
        if (!run(revert_, nodes_.size(), st)) break;
      }
    }
  } catch (...) {
    out.resize(mark);
    throw;
  }
  // Ends the last record, so even an empty format with no items gives one line end.
  out += '\n';
}

std::string FortranFormat::operator()(std::initializer_list<FmtValue> items) const {
  std::string out;
  appendTo(out, items.begin(), items.size());
  return out;
}

std::string FortranFormat::operator()(const std::vector<FmtValue>& items) const {
  std::string out;
  appendTo(out, items.data(), items.size());
  return out;
}

// ---------------------------------------------------------------------------------------------------------------
// Free functions

namespace {

// The reference holds until a later call on the same thread clears the cache, so it must be used
// at once and not kept.
const FortranFormat& cachedFormat(std::string_view format) {
  struct Hash {
    using is_transparent = void;
    // Hashing as a string_view lets a lookup run without building a std::string key.
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  thread_local std::unordered_map<std::string, FortranFormat, Hash, std::equal_to<>> cache;
  if (auto it = cache.find(format); it != cache.end()) return it->second;
  // Parsed before the cache is touched, so a malformed format throws and leaves the cache as it
  // was.
  FortranFormat parsed(format);
  if (cache.size() >= 256) cache.clear();  // formats are program constants; this only bounds odd callers
  return cache.emplace(std::string(format), std::move(parsed)).first->second;
}

std::string formatItems(std::string_view format, const FmtValue* items, std::size_t count) {
  std::string out;
  cachedFormat(format).appendTo(out, items, count);
  return out;
}

bool writeItems(std::FILE* f, std::string_view format, const FmtValue* items, std::size_t count) {
  // The whole text is built first, so a format error throws before anything reaches the stream.
  const std::string s = formatItems(format, items, count);
  // The stream's error flag is sticky, so an earlier failed write also gives false. Buffered data
  // that fails only when flushed is not seen here.
  return std::fwrite(s.data(), 1, s.size(), f) == s.size() && std::ferror(f) == 0;
}

}  // namespace

std::string fortranFormat(std::string_view format) { return formatItems(format, nullptr, 0); }
std::string fortranFormat(std::string_view format, std::initializer_list<FmtValue> items) {
  return formatItems(format, items.begin(), items.size());
}
std::string fortranFormat(std::string_view format, const std::vector<FmtValue>& items) {
  return formatItems(format, items.data(), items.size());
}

std::string formatField(std::string_view format, std::initializer_list<FmtValue> items) {
  std::string s = formatItems(format, items.begin(), items.size());
  // Removes only the final line end; those from slashes inside the format stay.
  if (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

bool writeFormatted(std::FILE* f, std::string_view format, std::initializer_list<FmtValue> items) {
  return writeItems(f, format, items.begin(), items.size());
}
bool writeFormatted(std::FILE* f, std::string_view format, const std::vector<FmtValue>& items) {
  return writeItems(f, format, items.data(), items.size());
}

void appendE(std::string& out, double v, int w, int d, int scale, int exponentDigits) {
  // Direct callers bypass the parser, so its limits are checked again here, including the one that
  // keeps the digits within the buffers of appendExp.
  if (w <= 0 || d < 0 || d > kMaxDigits || exponentDigits < 0 || !scaleFits(d, scale)) {
    throw std::invalid_argument("appendE: invalid E" + std::to_string(w) + "." + std::to_string(d) +
                                " with scale " + std::to_string(scale));
  }
  appendExp(out, v, w, d, scale, exponentDigits);
}

void appendI(std::string& out, long long v, int w, int m) {
  if (w < 0 || (w > 0 && m > w)) {
    throw std::invalid_argument("appendI: invalid I" + std::to_string(w) + "." + std::to_string(m));
  }
  // Here m = 0 means no minimum, so a zero value prints as 0, unlike Iw.0 in a format string,
  // which leaves it blank.
  appendInt(out, v, w, m > 0 ? m : -1);
}

std::string formatE(double v, int w, int d, int scale) {
  std::string out;
  appendE(out, v, w, d, scale);
  return out;
}

std::string formatI(long long v, int w, int m) {
  std::string out;
  appendI(out, v, w, m);
  return out;
}

std::string integerField(long long v, int w, int m) {
  std::string s = formatI(v, w, m);
  // An asterisk appears only when the field overflowed: 1234567 in six columns gives "******" and
  // is replaced by "1234567".
  if (s.find('*') != std::string::npos) s = std::to_string(v);
  return s;
}

std::string iterationField(int iter) { return integerField(iter, 6, 0); }

}  // namespace vorn
