#include "Allocation.h"
#include "readInputUtil.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "FileStream.h"
#include "Format.h"
#include "InputFiles.h"
#include "ModError.h"
#include "NumberText.h"

namespace vorn {

namespace {

// The separators of free-format items, those of the data files.
constexpr auto isSeparator = isValueSeparator;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the item (a view into text) begins with a comma (NumberText.h).
bool beginsWithComma(std::string_view text, std::string_view item) {
  return valueBeginsWithComma(text, static_cast<std::size_t>(item.data() - text.data()));
}

// ": \"<text>\" is no number" for the first of the first `count` items of
// text that has an empty value before it (NumberText.h), shown from the
// comma that opens it; empty when none has.
std::string emptyValueText(std::string_view text, std::string_view item) {
  const std::size_t at = static_cast<std::size_t>(item.data() - text.data());
  const std::size_t open = emptyValueBefore(text, at);
  if (open == std::string_view::npos) return {};
  return ": \"" + shownText(text.substr(open, at + item.size() - open), 40) + "\" is no number";
}
std::string emptyValueText(std::string_view text, std::size_t count) {
  const std::vector<std::string_view> items = freeFormatItems(text);
  for (std::size_t i = 0; i < items.size() && i < count; ++i)
    if (std::string shown = emptyValueText(text, items[i]); !shown.empty()) return shown;
  return {};
}

// Columns `from` (0-based) to the end of the line.
std::string_view fromColumn(const std::string& line, std::size_t from) {
  std::string_view s(line);
  return from < s.size() ? s.substr(from) : std::string_view{};
}

// The line begins with the key followed by one blank.
bool matchesKey(const std::string& line, std::string_view key) {
  key = trimTrailingBlanks(key);
  return !key.empty() && line.size() > key.size() && line.compare(0, key.size(), key) == 0 &&
         line[key.size()] == ' ';
}

bool startsWith(const std::string& line, std::string_view word) { return line.compare(0, word.size(), word) == 0; }

std::optional<int> readFirstInt(std::string_view text) {
  std::vector<std::string_view> items = freeFormatItems(text);
  if (items.empty() || beginsWithComma(text, items[0])) return std::nullopt;
  return parseInt(items[0]);
}

// The next line of a block body; the end of the file or a read failure before
// the closing line ends the program.
std::string nextBodyLine(const Global& g, InputFile& f) {
  std::string line;
  const LineStatus st = readInputLine(f, line);
  if (st == LineStatus::TooLong || st == LineStatus::HoldsNul) inputLineFailure(g, f, st);
  if (st == LineStatus::End)
    errorStop(g, ERR_CANNOT_READ_FILE, inputPlace(f) + ": the file ends before the closing line \"#\"");
  if (st != LineStatus::Ok) errorStop(g, ERR_CANNOT_READ_FILE, InputPlace{.file = f.name});
  return line;
}

// The closing line of a block; a header standing there closes the block and
// is lost as a header, which is warned of.
bool isClosingLine(InputFile& f, const std::string& line) {
  if (line[0] != '#') return false;
  const std::string_view text = trimTrailingSpace(line);
  f.closingLine = std::string(text);
  if (f.warn && (looksLikeHeader(text) || headerSpelt(text, f.headers)))
    warnSkippedLine(f, shownLine(text) + " closes " + std::string(f.blockWord) + " " + f.block + " of line " +
                           std::to_string(f.blockLine) + " and is not read as a header");
  return true;
}

// The word of a key line: its text up to the first blank.
std::string_view keyWord(const std::string& line) {
  const std::size_t b = line.find(' ');
  return std::string_view(line).substr(0, b);
}

bool isKeyOf(std::string_view word, int nKeys, std::span<const std::string_view> keys) {
  for (int i = 0; i < nKeys; ++i)
    if (word == trimTrailingBlanks(keys[i])) return true;
  return false;
}

// A line that no class of the block took: a warning when it looks like a key
// line of an unknown key, or holds a key of the block (one of `keys`,
// otherKeys or the `special` words of the block) that is not read as one: a
// tab instead of the blank after it, or blanks before it.
void skippedLine(const InputFile& f, const std::string& line, int nKeys, std::span<const std::string_view> keys,
                 std::initializer_list<std::string_view> special = {}) {
  if (!f.warn) return;
  // A header of the file that does not begin in column 1 with "#" (indented,
  // or with a full-width sign) is no closing line: the block runs on past it.
  if (headerSpelt(line, f.headers)) {
    warnSkippedLine(f, shownLine(line) + " stands in " + std::string(f.blockWord) + " " + f.block + " of line " +
                           std::to_string(f.blockLine) + " before its closing line \"#\" and is not read as a header");
    return;
  }
  auto known = [&](std::string_view word) {
    if (isKeyOf(word, nKeys, keys) || isKeyOf(word, static_cast<int>(f.otherKeys.size()), f.otherKeys)) return true;
    for (std::string_view s : special)
      if (word == s) return true;
    return false;
  };
  const std::string_view text = trimTrailingBlanks(line);
  const std::size_t begin = text.find_first_not_of(" \t");
  if (begin != std::string_view::npos) {
    const std::size_t end = text.find_first_of(" \t", begin);
    const std::string_view word = text.substr(begin, end == std::string_view::npos ? end : end - begin);
    const std::string what = "key " + std::string(word) + " of " + std::string(f.blockWord) + " " + f.block;
    if (begin > 0 && known(word)) {
      warnSkippedLine(f, what + " does not start in column 1, line skipped");
      return;
    }
    if (begin == 0 && end != std::string_view::npos && text[end] == '\t' && known(word)) {
      warnSkippedLine(f, what + " is followed by a tab, not a blank, line skipped");
      return;
    }
  }
  if (!looksLikeKeyLine(line)) return;
  const std::string_view word = keyWord(line);
  if (known(word)) return;
  warnSkippedLine(f, "key " + std::string(word) + " unknown in " + std::string(f.blockWord) + " " + f.block +
                         ", line skipped");
}

// The value of a key line: the first item after the key. A key takes one
// number: a second one after it, or a decimal comma, stops the program with
// error 22 naming the line and the key.
double keyValue(const Global& g, const InputFile& f, const std::string& line, std::string_view key) {
  const std::string_view rest = trimTrailingBlanks(fromColumn(line, key.size()));
  const std::vector<std::string_view> items = freeFormatItems(rest);
  const std::optional<double> v = items.empty() ? std::nullopt : parseReal(items[0]);
  if (!v) errorStop(g, ERR_CANNOT_READ_FILE, inputPlace(f, key));
  const std::size_t begin = static_cast<std::size_t>(items[0].data() - rest.data());
  if (beginsWithComma(rest, items[0]))
    errorStop(g, ERR_CANNOT_READ_FILE,
              inputPlace(f, key) + ": \"" + shownLine(rest.substr(rest.find_first_not_of(" \t"))) + "\" is no number");
  const bool decimalComma = decimalCommaAfter(rest, items[0]);
  if (decimalComma || (items.size() > 1 && parseReal(items[1])))
    errorStop(g, ERR_CANNOT_READ_FILE,
              inputPlace(f, key) + ": \"" + shownLine(rest.substr(begin)) + "\" is more than one number" +
                  (decimalComma ? " (the decimal mark is a point)" : ""));
  return *v;
}

// Tries every key on the line (the region and patch readers): every match reads its value.
bool readAllMatchingKeys(const Global& g, const InputFile& f, const std::string& line, int nKeys,
                         std::span<const std::string_view> keys, std::span<double> values, std::span<int> found) {
  bool any = false;
  for (int i = 0; i < nKeys; ++i) {
    if (!matchesKey(line, keys[i])) continue;
    values[i] = keyValue(g, f, line, trimTrailingBlanks(keys[i]));
    found[i] = 1;
    any = true;
  }
  return any;
}

void readRegionLine(const Global& g, const InputFile& f, const std::string& line, int& firstRegion,
                    int& lastRegion) {
  int a = 0, b = 0;
  if (!readTwoInts(fromColumn(line, 6), a, b))
    errorStop(g, ERR_CANNOT_READ_FILE, inputPlace(f, "REGION") + emptyValueText(fromColumn(line, 6), 2));
  if (a < 1) a = 1;
  if (b > g.nRegions) b = g.nRegions;
  if (b < 1) b = g.nRegions;
  if (b < a) b = a;
  // A range that starts beyond the last region selects none.
  if (a > g.nRegions) b = a - 1;
  firstRegion = a;
  lastRegion = b;
}

}  // namespace

bool decimalCommaAfter(std::string_view text, std::string_view item) {
  const std::size_t end = static_cast<std::size_t>(item.data() - text.data()) + item.size();
  return end + 1 < text.size() && text[end] == ',' && isDigit(text[end + 1]);
}

void skipByteOrderMark(std::FILE* f) {
  if (ftello(f) != 0) return;
  const int c = std::getc(f);
  if (c != 0xEF) {
    if (c != EOF) std::ungetc(c, f);
    return;
  }
  if (std::getc(f) == 0xBB && std::getc(f) == 0xBF) return;
  // Not a mark: back to the start (input files are regular files).
  fseeko(f, 0, SEEK_SET);
}

LineStatus readTextLine(std::FILE* f, std::string& line) {
  line.clear();
  skipByteOrderMark(f);
  bool any = false;
  int c = 0;
  while ((c = std::getc(f)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (c == '\0') return LineStatus::HoldsNul;
    line.push_back(static_cast<char>(c));
    // A CR just past the limit may still be the line's end (CR LF): the next
    // character tells.
    const long long n = static_cast<long long>(line.size());
    if (n > MAX_INPUT_LINE && !(n == MAX_INPUT_LINE + 1 && c == '\r')) return LineStatus::TooLong;
  }
  if (c == EOF) {
    if (std::ferror(f)) return LineStatus::Error;
    if (!any) return LineStatus::End;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return LineStatus::Ok;
}

LineStatus readInputLine(std::FILE* f, std::string& line) {
  const LineStatus st = readTextLine(f, line);
  if (st == LineStatus::Ok) line.resize(INPUT_LINE_LENGTH, ' ');
  return st;
}

std::FILE* openInputFile(const Global& g, const std::string& name) {
  // A directory opens, and its first read fails (error 22).
  bool noFile = false;
  std::FILE* f = openInputStream(name, "r", noFile);
  if (noFile) errorStop(g, ERR_CANNOT_OPEN_FILE, InputPlace{.file = name}, " (not a regular file)");
  if (f == nullptr) errorStop(g, ERR_CANNOT_OPEN_FILE, InputPlace{.file = name});
  noteInputFile(name, fileno(f));
  return f;
}

LineStatus readInputLine(InputFile& in, std::string& line) {
  const LineStatus st = readInputLine(in.f, line);
  if (st != LineStatus::End) ++in.line;
  return st;
}

std::string lineFailureText(LineStatus st) {
  if (st == LineStatus::HoldsNul) return std::string(NUL_BYTE_TEXT);
  return "no line end within " + std::to_string(MAX_INPUT_LINE) + " characters";
}

void inputLineFailure(const Global& g, const InputFile& in, LineStatus st) {
  // An input error (a directory, a failing device) is of the file, not of a line.
  if (st == LineStatus::TooLong || st == LineStatus::HoldsNul)
    errorStop(g, ERR_CANNOT_READ_FILE, InputPlace{.file = in.name, .line = in.line}.text() + ": " + lineFailureText(st));
  errorStop(g, ERR_CANNOT_READ_FILE, InputPlace{.file = in.name});
}

bool looksLikeKeyLine(std::string_view line) {
  line = trimTrailingBlanks(line);
  const std::size_t b = line.find(' ');
  if (b == std::string_view::npos || b == 0) return false;
  const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (!isLetter(line[0])) return false;
  for (std::size_t i = 0; i < b; ++i)
    if (!isLetter(line[i]) && !isDigit(line[i]) && line[i] != '_') return false;
  return readFirstReal(line.substr(b)).has_value();
}

bool looksLikeHeader(std::string_view line) {
  if (line.empty() || line[0] != '#') return false;
  std::size_t i = 1;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  const std::size_t b = i;
  while (i < line.size() && ((line[i] >= 'A' && line[i] <= 'Z') || isDigit(line[i]) || line[i] == '_')) ++i;
  return i - b >= 2 && (i == line.size() || line[i] == ' ' || line[i] == '\t');
}

namespace {

// A header line as written: what stands before its number sign, the sign or
// signs, what stands between them and the name, the name, and what follows
// it (trailing blanks and tabs aside). A number sign is "#" or the full-width
// sign U+FF03; spacing is a blank, tab, form feed, vertical tab, CR or
// no-break space U+00A0 (text copied from web pages and word processors).
struct HeaderParts {
  std::string_view lead, signs, gap, name, tail;
};

constexpr std::string_view FULL_WIDTH_SIGN = "\xEF\xBC\x83";
constexpr std::string_view NO_BREAK_SPACE = "\xC2\xA0";

// The length of the spacing character or number sign at text[i], 0 for another.
std::size_t spacingAt(std::string_view text, std::size_t i) {
  const char c = text[i];
  if (c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\r') return 1;
  return text.substr(i, 2) == NO_BREAK_SPACE ? 2 : 0;
}
std::size_t signAt(std::string_view text, std::size_t i) {
  if (text[i] == '#') return 1;
  return text.substr(i, 3) == FULL_WIDTH_SIGN ? 3 : 0;
}

// The parts of a line that begins, after spacing, with a number sign and
// holds more than signs and spacing; nothing for any other line.
std::optional<HeaderParts> headerParts(std::string_view text) {
  text = trimTrailingSpace(text);
  std::size_t i = 0, n = 0;
  while (i < text.size() && (n = spacingAt(text, i)) > 0) i += n;
  const std::size_t sign = i;
  while (i < text.size() && (n = signAt(text, i)) > 0) i += n;
  if (i == sign) return std::nullopt;
  const std::size_t gap = i;
  while (i < text.size() && (n = spacingAt(text, i)) > 0) i += n;
  if (i == text.size()) return std::nullopt;
  return HeaderParts{text.substr(0, sign), text.substr(sign, gap - sign), text.substr(gap, i - gap), text.substr(i), {}};
}

// Whether the rest of a header line after its name is spacing and number
// signs only (a sign or a no-break space glued to the name).
bool onlySpacingAndSigns(std::string_view text) {
  std::size_t i = 0, n = 0;
  while (i < text.size() && ((n = spacingAt(text, i)) > 0 || (n = signAt(text, i)) > 0)) i += n;
  return i == text.size();
}

// The parts of line as a spelling of header, whose name is split from what
// follows it; nothing when line spells another name.
std::optional<HeaderParts> spelling(std::string_view line, std::string_view header) {
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  std::optional<HeaderParts> l = headerParts(line);
  const std::optional<HeaderParts> h = headerParts(header);
  if (!l || !h || l->name.size() < h->name.size()) return std::nullopt;
  const std::string_view name = l->name.substr(0, h->name.size());
  if (!std::equal(name.begin(), name.end(), h->name.begin(), [&](char a, char b) { return upper(a) == upper(b); }))
    return std::nullopt;
  l->tail = l->name.substr(name.size());
  l->name = name;
  if (!l->tail.empty() && spacingAt(l->tail, 0) == 0 && signAt(l->tail, 0) == 0) return std::nullopt;
  if (!onlySpacingAndSigns(l->tail)) return std::nullopt;
  return l;
}

}  // namespace

std::optional<std::string_view> headerSpelt(std::string_view line, std::span<const std::string_view> headers) {
  for (std::string_view h : headers)
    if (spelling(line, h)) return h;
  return std::nullopt;
}

std::string shownLine(std::string_view line) { return shownText(trimTrailingSpace(line)); }

std::string inputPlace(const InputFile& in, std::string_view key) {
  return InputPlace{.file = in.name, .line = in.line, .blockWord = in.blockWord, .block = in.block, .key = key}.text();
}

std::string blockPlace(const InputFile& in, std::string_view key) {
  return InputPlace{.file = in.name, .blockWord = in.blockWord, .block = in.block, .blockLine = in.blockLine, .key = key}
      .text();
}

std::string withPlace(std::string_view text, const std::string& place) {
  text = trimTrailingBlanks(text);
  if (text.empty()) return place;
  std::string out(text);
  if (out.back() != '.') out += '.';
  return out + " " + place;
}

void enterBlock(InputFile& in, std::string_view header, bool warn, std::span<const std::string_view> otherKeys) {
  in.block = std::string(header);
  in.blockLine = in.line;
  in.warn = warn && in.warnings;
  in.otherKeys = otherKeys;
}

bool warnMisspeltHeader(const InputFile& in, std::string_view text, std::span<const std::string_view> headers,
                        std::string_view blockWord) {
  text = trimTrailingSpace(text);
  const std::optional<std::string_view> h = headerSpelt(text, headers);
  if (!h || text == *h) return false;
  // How the line departs from the header: where its "#" stands, its number
  // sign, what follows the "#", the case of the name, what follows the name.
  const HeaderParts l = *spelling(text, *h);
  const HeaderParts w = *headerParts(*h);
  std::string how;
  auto add = [&](std::string_view part) { how += (how.empty() ? "" : ", ") + std::string(part); };
  if (!l.lead.empty()) add("from column 1");
  if (l.signs.find(FULL_WIDTH_SIGN) != std::string_view::npos) add("with the ASCII sign \"#\"");
  if (l.signs.size() > 1 && l.signs != FULL_WIDTH_SIGN) add("with one \"#\"");
  if (l.gap != w.gap) add("with one blank after \"#\"");
  if (l.name != w.name) add("in upper case");
  if (!l.tail.empty()) add("with nothing but blanks and tabs after its name");
  warnSkippedLine(in, shownLine(text) + " is no " + std::string(blockWord) + " of the file (" + std::string(blockWord) +
                          " " + std::string(*h) + " is written " + how + "), skipped");
  return true;
}

void warnSkippedLine(const InputFile& in, std::string_view what) {
  std::string text = "WARNING - line " + std::to_string(in.line) + " of " + in.name + ": ";
  text += what;
  writeFormatted(stdout, "(A)", {text + "."});
}

std::vector<std::string_view> freeFormatItems(std::string_view text) {
  std::vector<std::string_view> items;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isSeparator(text[i])) ++i;
    std::size_t b = i;
    while (i < text.size() && !isSeparator(text[i])) ++i;
    if (i > b) items.push_back(text.substr(b, i - b));
  }
  return items;
}


std::optional<double> readFirstReal(std::string_view text) {
  std::vector<std::string_view> items = freeFormatItems(text);
  if (items.empty()) return std::nullopt;
  return parseReal(items[0]);
}

bool readTwoInts(std::string_view text, int& a, int& b) {
  std::vector<std::string_view> items = freeFormatItems(text);
  if (items.size() < 2 || beginsWithComma(text, items[0]) || beginsWithComma(text, items[1])) return false;
  std::optional<int> x = parseInt(items[0]);
  std::optional<int> y = parseInt(items[1]);
  if (!x || !y) return false;
  a = *x;
  b = *y;
  return true;
}

void readSectionValues(const Global& g, InputFile& f, int nKeys, std::span<const std::string_view> keys,
                       std::span<double> values, std::span<int> found) {
  for (int i = 0; i < nKeys; ++i) found[i] = 0;
  for (;;) {
    std::string line = nextBodyLine(g, f);
    if (isClosingLine(f, line)) return;
    // Only the first line of a key counts: keys already found are skipped.
    bool taken = false;
    for (int i = 0; i < nKeys && !taken; ++i) {
      if (found[i] != 0 || !matchesKey(line, keys[i])) continue;
      values[i] = keyValue(g, f, line, trimTrailingBlanks(keys[i]));
      found[i] = 1;
      taken = true;
    }
    if (!taken) skippedLine(f, line, nKeys, keys);
  }
}

void readSectionRegionValues(const Global& g, InputFile& f, int nKeys, std::span<const std::string_view> keys,
                             std::span<double> values, int& firstRegion, int& lastRegion, std::span<int> found) {
  firstRegion = 1;
  lastRegion = g.nRegions;
  for (int i = 0; i < nKeys; ++i) found[i] = 0;
  for (;;) {
    std::string line = nextBodyLine(g, f);
    if (isClosingLine(f, line)) return;
    if (startsWith(line, "REGION")) {
      readRegionLine(g, f, line, firstRegion, lastRegion);
    } else if (!readAllMatchingKeys(g, f, line, nKeys, keys, values, found)) {
      skippedLine(f, line, nKeys, keys, {"REGION"});
    }
  }
}

void readSectionPatchValues(const Global& g, InputFile& f, int nKeys, std::span<const std::string_view> keys,
                            std::span<double> values, int& firstRegion, int& lastRegion, int& firstPatch,
                            int& lastPatch, int& distrib, std::string& fileName, std::span<int> found) {
  firstRegion = 1;
  lastRegion = g.nRegions;
  firstPatch = 1;
  lastPatch = 999999;
  distrib = 0;
  fileName.clear();
  for (int i = 0; i < nKeys; ++i) found[i] = 0;
  for (;;) {
    std::string line = nextBodyLine(g, f);
    if (isClosingLine(f, line)) return;
    if (startsWith(line, "REGION")) {
      readRegionLine(g, f, line, firstRegion, lastRegion);
    } else if (startsWith(line, "PATCH")) {
      int a = 0, b = 0;
      if (!readTwoInts(fromColumn(line, 5), a, b))
        errorStop(g, ERR_CANNOT_READ_FILE, inputPlace(f, "PATCH") + emptyValueText(fromColumn(line, 5), 2));
      if (a < 1) a = 1;
      if (b < 1) b = 999999;
      if (b < a) b = a;
      firstPatch = a;
      lastPatch = b;
    } else if (startsWith(line, "DISTRIB")) {
      std::optional<int> n = readFirstInt(fromColumn(line, 7));
      if (!n) errorStop(g, ERR_CANNOT_READ_FILE, inputPlace(f, "DISTRIB") + emptyValueText(fromColumn(line, 7), 1));
      distrib = *n > 0 ? 1 : 0;
    } else if (startsWith(line, "FILE")) {
      // The whole next line is the name, leading blanks included.
      std::string name = nextBodyLine(g, f);
      fileName = std::string(trimTrailingBlanks(name));
    } else if (!readAllMatchingKeys(g, f, line, nKeys, keys, values, found)) {
      skippedLine(f, line, nKeys, keys, {"REGION", "PATCH", "DISTRIB", "FILE"});
    }
  }
}

long long bytesLeft(std::FILE* f) {
  struct stat st;
  if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  const long long at = ftello(f);
  return at < 0 ? -1 : std::max(0LL, static_cast<long long>(st.st_size) - at);
}

void readSectionTable(const Global& g, InputFile& f, std::string_view key, int nCol, int& nRows, RealArray& table,
                      int& tableRead) {
  nRows = 0;
  tableRead = 0;
  key = trimTrailingBlanks(key);
  for (;;) {
    std::string line = nextBodyLine(g, f);
    if (isClosingLine(f, line)) return;
    if (!startsWith(line, key)) {
      skippedLine(f, line, 1, std::span<const std::string_view>(&key, 1));
      continue;
    }
    std::optional<int> count = readFirstInt(fromColumn(line, key.size()));
    if (!count) errorStop(g, ERR_CANNOT_READ_FILE, inputPlace(f, key) + emptyValueText(fromColumn(line, key.size()), 1));
    nRows = *count;
    if (nRows <= 0) continue;
    // Every value takes at least a character and a separator: a count the
    // rest of the file cannot hold is a short file, found before allocating.
    const long long left = bytesLeft(f.f);
    if (left >= 0 && static_cast<long long>(nRows) * nCol * 2 > left)
      errorStop(g, ERR_CANNOT_READ_FILE, inputPlace(f, key) + ": more rows than the file holds");
    allocateOrStop(g, [&] { table.allocate(1, nRows, 1, nCol); });
    // Each row starts on a new line and may continue over further lines; the
    // rest of the line after a row's last value is ignored.
    for (int r = 1; r <= nRows; ++r) {
      int c = 1;
      while (c <= nCol) {
        std::string row = nextBodyLine(g, f);
        for (std::string_view item : freeFormatItems(row)) {
          const bool comma = beginsWithComma(row, item);
          std::optional<double> v = comma ? std::nullopt : parseReal(item);
          if (!v)
            errorStop(g, ERR_CANNOT_READ_FILE,
                      inputPlace(f) + ", row " + std::to_string(r) + " of " + std::string(key) +
                          (comma ? emptyValueText(row, item) : ""));
          table(r, c++) = *v;
          if (c > nCol) break;
        }
      }
    }
    tableRead = 1;
  }
}

void readTextFileLines(Global& g, const std::string& fileName,
                       const std::function<void(std::string_view line, InputFile& f)>& onLine) {
  InputFile in;
  in.name = fileName;
  in.warnings = g.inputWarnings;
  in.f = openInputFile(g, fileName);
  std::string line;
  for (;;) {
    const LineStatus st = readInputLine(in, line);
    if (st == LineStatus::End) break;
    if (st != LineStatus::Ok) inputLineFailure(g, in, st);
    onLine(trimTrailingBlanks(line), in);
  }
  if (std::fclose(in.f) != 0) errorStop(g, ERR_CANNOT_CLOSE_FILE, InputPlace{.file = fileName});
}

void readBlockFile(Global& g, const std::string& fileName, std::span<const BlockReader> readers,
                   const BlockFileWarnings& warnings) {
  const bool warn = warnings.warn && g.inputWarnings;
  std::vector<std::string_view> headers(warnings.otherHeaders.begin(), warnings.otherHeaders.end());
  for (const BlockReader& b : readers) headers.push_back(b.header);
  readTextFileLines(g, fileName, [&](std::string_view line, InputFile& f) {
    f.blockWord = warnings.blockWord;
    f.headers = headers;
    // A header may end in blanks and tabs.
    const std::string_view text = trimTrailingSpace(line);
    for (const BlockReader& b : readers) {
      if (text == b.header) {
        enterBlock(f, b.header, warn, b.otherKeys);
        b.read(g, f);
        f.block.clear();
        return;
      }
    }
    if (!warn) return;
    if (warnMisspeltHeader(f, text, headers, warnings.blockWord) || !looksLikeHeader(text)) return;
    for (std::string_view h : warnings.otherHeaders)
      if (text == h) return;
    warnSkippedLine(f, shownLine(text) + " is no " + std::string(warnings.blockWord) + " of the file, skipped");
  });
}

int nintAbs(const Global& g, double v, std::string_view key) {
  double a = std::floor(std::fabs(v) + 0.5);
  if (!(a <= static_cast<double>(INT_MAX))) errorStop(g, ERR_QUANTITY_OUT_OF_RANGE, key);
  return static_cast<int>(a);
}

int nintAbsAtLeast1(const Global& g, double v, std::string_view key) {
  int n = nintAbs(g, v, key);
  return n < 1 ? 1 : n;
}

int roundSigned(const Global& g, double v, std::string_view key) {
  double r = std::round(v);
  if (!(r <= static_cast<double>(INT_MAX) && r >= static_cast<double>(INT_MIN)))
    errorStop(g, ERR_QUANTITY_OUT_OF_RANGE, key);
  return static_cast<int>(r);
}

}  // namespace vorn
