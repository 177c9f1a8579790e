// Every format string of the programs' sources parses. The formats are parsed
// when their line is written, so a typo in one on a rare path (the text of an
// error stop) would show only when that path runs; this test reads the
// sources, finds every call of the formatting helper and parses each format
// it is given.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <utility>
#include <stdexcept>
#include <string>
#include <vector>

#include "Format.h"
#include "TestUtil.h"

namespace vorn::test {
namespace {

namespace fs = std::filesystem;

// A name, a string literal (adjacent literals joined, escapes resolved) or
// any other character of C++ source; comments, numbers and character
// literals are dropped.
struct Token {
  enum class Kind { Name, Text, Other } kind;
  std::string text;
  int line;
};

std::vector<Token> tokensOf(const std::string& src) {
  std::vector<Token> tokens;
  int line = 1;
  std::size_t p = 0;
  const std::size_t n = src.size();
  auto isNameChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; };
  // The text of the quoted literal that starts at p (at the quote), p then
  // past its closing quote.
  auto quoted = [&](char quote) {
    std::string text;
    for (++p; p < n && src[p] != quote; ++p) {
      char c = src[p];
      if (c == '\n') ++line;
      if (c == '\\' && p + 1 < n) {
        c = src[++p];
        c = c == 'n' ? '\n' : c == 't' ? '\t' : c;
      }
      text += c;
    }
    ++p;
    return text;
  };
  while (p < n) {
    const char c = src[p];
    if (c == '\n') {
      ++line;
      ++p;
    } else if (std::isspace(static_cast<unsigned char>(c)) != 0) {
      ++p;
    } else if (src.compare(p, 2, "//") == 0) {
      while (p < n && src[p] != '\n') ++p;
    } else if (src.compare(p, 2, "/*") == 0) {
      const std::size_t end = src.find("*/", p + 2);
      const std::size_t stop = end == std::string::npos ? n : end + 2;
      line += static_cast<int>(std::count(src.begin() + static_cast<long>(p), src.begin() + static_cast<long>(stop), '\n'));
      p = stop;
    } else if (c == '"') {
      const int at = line;
      std::string text = quoted('"');
      if (!tokens.empty() && tokens.back().kind == Token::Kind::Text)
        tokens.back().text += text;
      else
        tokens.push_back({Token::Kind::Text, std::move(text), at});
    } else if (c == '\'') {
      quoted('\'');
    } else if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
      // Numbers with exponents, suffixes and digit separators.
      while (p < n && (isNameChar(src[p]) || src[p] == '.' || src[p] == '\'' ||
                       ((src[p] == '+' || src[p] == '-') && (src[p - 1] == 'e' || src[p - 1] == 'E'))))
        ++p;
    } else if (isNameChar(c)) {
      const std::size_t start = p;
      while (p < n && isNameChar(src[p])) ++p;
      tokens.push_back({Token::Kind::Name, src.substr(start, p - start), line});
    } else {
      tokens.push_back({Token::Kind::Other, std::string(1, c), line});
      ++p;
    }
  }
  return tokens;
}

// The functions that take a format: the format is their first argument,
// writeFormatted's second (after the stream).
const std::set<std::string> kFormatTakers = {"fortranFormat", "formatField", "writeFormatted", "FortranFormat"};

// Format parameters of routines that pass them on to the helper, and the
// named constants their callers give them.
const std::map<std::string, std::vector<std::string>> kPassedFormats = {
    {"turbCountText", {"SOLVER_TURB_COUNT_TEXT", "POST_TURB_COUNT_TEXT"}}};

struct Format {
  std::string where;  // file:line
  std::string text;
};

struct Scan {
  std::vector<Format> formats;
  std::map<std::string, int> callsPerFile;  // calls of a format taker, by file
  std::vector<std::string> problems;        // format arguments that could not be followed
};

// Every format passed to the helper in the files, named by their paths
// relative to base.
Scan scanSources(const std::vector<fs::path>& files, const fs::path& base) {
  std::map<std::string, std::vector<Token>> tokens;
  std::map<std::string, Format> constants;  // NAME = "literal";
  for (const fs::path& f : files) {
    const std::string name = fs::relative(f, base).generic_string();
    std::vector<Token>& t = tokens[name] = tokensOf(readFile(f));
    for (std::size_t i = 0; i + 3 < t.size(); ++i)
      if (t[i].kind == Token::Kind::Name && t[i + 1].text == "=" && t[i + 2].kind == Token::Kind::Text &&
          t[i + 3].text == ";")
        constants[t[i].text] = {name + ":" + std::to_string(t[i + 2].line), t[i + 2].text};
  }

  Scan scan;
  auto constant = [&](const std::string& name, const std::string& where) {
    const auto c = constants.find(name);
    if (c == constants.end()) {
      scan.problems.push_back(where + ": format argument " + name + " is neither a literal nor a named constant");
      return;
    }
    scan.formats.push_back(c->second);
  };
  for (const auto& [name, t] : tokens) {
    int& calls = scan.callsPerFile[name];
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
      if (t[i].kind != Token::Kind::Name || kFormatTakers.count(t[i].text) == 0) continue;
      const bool constructor = t[i].text == "FortranFormat";
      std::size_t open = i + 1;
      // FortranFormat f("...") and FortranFormat f{"..."} as well.
      if (constructor && t[open].kind == Token::Kind::Name && open + 1 < t.size()) ++open;
      if (!(t[open].text == "(" || (constructor && t[open].text == "{"))) continue;
      ++calls;
      const std::string where = name + ":" + std::to_string(t[i].line);
      // The tokens of the format argument.
      const std::size_t wanted = t[i].text == "writeFormatted" ? 1 : 0;
      std::size_t argument = 0;
      int depth = 0;
      std::vector<const Token*> arg;
      for (std::size_t j = open + 1; j < t.size(); ++j) {
        const std::string& s = t[j].text;
        if (t[j].kind == Token::Kind::Other && (s == "(" || s == "{" || s == "[")) ++depth;
        if (t[j].kind == Token::Kind::Other && (s == ")" || s == "}" || s == "]") && depth-- == 0) break;
        if (depth == 0 && t[j].kind == Token::Kind::Other && s == ",") {
          ++argument;
          continue;
        }
        if (argument == wanted) arg.push_back(&t[j]);
      }
      bool literal = false;
      for (const Token* a : arg)
        if (a->kind == Token::Kind::Text) {
          scan.formats.push_back({name + ":" + std::to_string(a->line), a->text});
          literal = true;
        }
      if (literal) continue;
      const auto named = std::find_if(arg.begin(), arg.end(), [](const Token* a) { return a->kind == Token::Kind::Name; });
      if (named == arg.end()) {
        scan.problems.push_back(where + ": no format argument found");
        continue;
      }
      const auto passed = kPassedFormats.find((*named)->text);
      if (passed == kPassedFormats.end()) {
        constant((*named)->text, where);
      } else {
        for (const std::string& c : passed->second) constant(c, where);
      }
    }
  }
  return scan;
}

// The formats the helper refuses, with its reasons.
std::vector<std::pair<Format, std::string>> unparsed(const Scan& scan) {
  std::vector<std::pair<Format, std::string>> bad;
  for (const Format& f : scan.formats) {
    try {
      FortranFormat parsed(f.text);
    } catch (const std::invalid_argument& e) {
      bad.emplace_back(f, e.what());
    }
  }
  return bad;
}

// The calls of a format taker in a file as a plain pattern search counts
// them, to check that the scan above misses none.
int callsByPattern(const fs::path& file) {
  static const std::regex call(R"(\b(fortranFormat|formatField|writeFormatted)\s*\(|\bFortranFormat\s*(\w+\s*)?[({])");
  const std::string text = readFile(file);
  return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), call), std::sregex_iterator()));
}

// The source files of the programs, the helper's own files aside.
std::vector<fs::path> programSources(const fs::path& root) {
  std::vector<fs::path> files;
  for (const char* dir : {"common", "solver", "tools", "post", "bench"}) {
    if (!fs::exists(root / dir)) continue;
    for (const auto& e : fs::recursive_directory_iterator(root / dir)) {
      const fs::path& p = e.path();
      if (!e.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h")) continue;
      if (p.parent_path() == root / "common" && (p.filename() == "Format.cpp" || p.filename() == "Format.h")) continue;
      files.push_back(p);
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(FormatStrings, EveryFormatInTheSourcesParses) {
  const fs::path root = VORN_SOURCE_DIR;
  const std::vector<fs::path> files = programSources(root);
  ASSERT_GT(files.size(), 100u) << "sources not found under " << root;
  const Scan scan = scanSources(files, root);
  for (const std::string& p : scan.problems) ADD_FAILURE() << p;
  for (const auto& [f, what] : unparsed(scan))
    ADD_FAILURE() << f.where << ": format that does not parse: " << f.text << " (" << what << ")";

  // The scan finds every call that a pattern search finds.
  int calls = 0, withCalls = 0;
  for (const fs::path& f : files) {
    const std::string name = fs::relative(f, root).generic_string();
    const int found = scan.callsPerFile.at(name);
    EXPECT_EQ(found, callsByPattern(f)) << name;
    calls += found;
    withCalls += found > 0 ? 1 : 0;
  }
  EXPECT_GE(scan.formats.size(), static_cast<std::size_t>(calls));
  std::printf("%zu formats parsed, of %d calls in %d files\n", scan.formats.size(), calls, withCalls);
}

// The scan follows every form in which a format reaches the helper, and a
// typo in any of them is reported with its file and line.
TEST(FormatStrings, TyposInEveryFormOfCallAreFound) {
  struct Case {
    const char* name;
    const char* source;
    std::vector<std::string> bad;  // where: format, of each format refused
  };
  const std::vector<Case> cases = {
      {"Literal", "put(fortranFormat(\"(A,I5)\", {a, 1}));\nput(fortranFormat(\"(A,Q5)\", {a, 1}));\n",
       {"a.cpp:2: (A,Q5)"}},
      {"JoinedLiteralsOverLines",
       "x = formatField(\n    \"('Region ',I5,\"\n    \"', patch ',I3\", {r, p});\n", {"a.cpp:2: ('Region ',I5,', patch ',I3"}},
      {"StreamFirst", "writeFormatted(stdout, \"(/,A,I8\", {\"n = \", n});\n", {"a.cpp:1: (/,A,I8"}},
      {"EitherOfTwo", "s = fortranFormat(turb ? \"(1PE13.4,9E13.4)\" : \"(1PE13.4,8E13.)\", items);\n",
       {"a.cpp:1: (1PE13.4,8E13.)"}},
      {"EscapedQuotes", "s = fortranFormat(\"('ZONE T=\\\"',A,'\\\", I=',I6,)\", {t, 3});\n",
       {"a.cpp:1: ('ZONE T=\"',A,'\", I=',I6,)"}},
      {"NamedConstant",
       "constexpr const char* kCell = \"('Value = ',1PE12.5,', i= ',3I6\";\n/* \"(bad\" */\n"
       "errorStop(g, 3, formatField(kCell, {v, i, j, k}));\n",
       {"a.cpp:1: ('Value = ',1PE12.5,', i= ',3I6"}},
      {"PassedParameter",
       "inline constexpr std::string_view SOLVER_TURB_COUNT_TEXT = \"('Region ',I5,' has ',I1)\";\n"
       "inline constexpr std::string_view POST_TURB_COUNT_TEXT = \"('Region ',I5,' has ',1I)\";\n"
       "void f(std::string_view turbCountText) { errorStop(g, 1, formatField(turbCountText, {r, n})); }\n",
       {"a.cpp:2: ('Region ',I5,' has ',1I)"}},
      {"FormatObject", "const FortranFormat row(\"(1P,7E13.5\");\nconst FortranFormat ok{\"(1P,7E13.5)\"};\n",
       {"a.cpp:1: (1P,7E13.5"}},
      {"NoTypo", "s = fortranFormat(\"(2X,I6,1PE13.4,E13.4)\", {m, a, b});\nc = '\"';\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    writeFile(dir.path / "a.cpp", c.source);
    const Scan scan = scanSources({dir.path / "a.cpp"}, dir.path);
    for (const std::string& p : scan.problems) ADD_FAILURE() << p;
    EXPECT_EQ(scan.callsPerFile.at("a.cpp"), callsByPattern(dir.path / "a.cpp"));
    std::vector<std::string> bad;
    for (const auto& [f, what] : unparsed(scan)) bad.push_back(f.where + ": " + f.text);
    EXPECT_EQ(bad, c.bad);
  }
}

// A format argument that is neither a literal nor a known constant is
// reported: the scan cannot vouch for it.
TEST(FormatStrings, UnfollowedFormatArgumentIsReported) {
  TempDir dir;
  writeFile(dir.path / "a.cpp", "std::string f(const std::string& fmt) { return fortranFormat(fmt, {1}); }\n");
  const Scan scan = scanSources({dir.path / "a.cpp"}, dir.path);
  ASSERT_EQ(scan.problems.size(), 1u);
  EXPECT_EQ(scan.problems[0], "a.cpp:1: format argument fmt is neither a literal nor a named constant");
}

}  // namespace
}  // namespace vorn::test
