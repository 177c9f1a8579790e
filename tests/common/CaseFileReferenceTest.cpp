// The reference of the case files (docs/case-files.md) against the readers:
// every block header, every key and every patch type the sources know must
// be documented, each key under the heading of its block. The keys are taken
// from the reader sources when the test runs, so a key added to a reader
// without its documentation fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "TestUtil.h"

namespace {

namespace fs = std::filesystem;
using vorn::test::readFile;

const fs::path kSource = VORN_SOURCE_DIR;

// The folders whose files named read*.cpp or turbRead*.cpp read a text input file.
const char* const kReaderFolders[] = {"common/input", "post", "tools/prep", "solver/turbulence"};

std::vector<std::string> literalsIn(const std::string& text) {
  std::vector<std::string> out;
  static const std::regex literal("\"([^\"]*)\"");
  for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) out.push_back((*it)[1]);
  return out;
}

// Block headers ("# NAME") named in a source text.
std::vector<std::string> headersIn(const std::string& text) {
  std::vector<std::string> out;
  static const std::regex header("^# [A-Z_]+$");
  for (const std::string& s : literalsIn(text))
    if (std::regex_match(s, header) && std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
  return out;
}

// Keys declared by a reader: the literals of its key tables
// (`keys[N] = {...}`) and of its single keys (`tableKey = "..."`).
std::set<std::string> keysIn(const std::string& text) {
  std::set<std::string> out;
  static const std::regex table(R"re([kK]eys\w*\s*(\[[^\]]*\])?\s*=\s*\{([^}]*)\})re");
  static const std::regex single(R"re([kK]ey\w*\s*=\s*"([A-Z0-9_]+)")re");
  for (std::sregex_iterator it(text.begin(), text.end(), table), end; it != end; ++it)
    for (const std::string& s : literalsIn((*it)[2])) out.insert(s);
  for (std::sregex_iterator it(text.begin(), text.end(), single), end; it != end; ++it) out.insert((*it)[1]);
  return out;
}

struct Reader {
  fs::path file;
  std::string text;
};

// Every reader source by its routine's name (the file name).
std::map<std::string, Reader> readers() {
  std::map<std::string, Reader> out;
  for (const char* folder : kReaderFolders)
    for (const auto& e : fs::directory_iterator(kSource / folder)) {
      const std::string stem = e.path().stem().string();
      if (e.path().extension() != ".cpp" || (stem.rfind("read", 0) != 0 && stem.rfind("turbRead", 0) != 0)) continue;
      out[stem] = {e.path(), readFile(e.path())};
    }
  return out;
}

// The keys of one reader routine; a routine without keys of its own takes
// those of the reader routines it calls (the turbulence blocks share one).
std::set<std::string> readerKeys(const std::map<std::string, Reader>& all, const std::string& name) {
  const auto it = all.find(name);
  if (it == all.end()) return {};
  std::set<std::string> keys = keysIn(it->second.text);
  if (!keys.empty()) return keys;
  for (const auto& [other, r] : all)
    if (other != name && it->second.text.find(other + "(") != std::string::npos)
      for (const std::string& k : keysIn(r.text)) keys.insert(k);
  return keys;
}

// Header -> keys of every block reader: the dispatch tables
// ({"# HEADER", routine}), the control file's header list with its readers
// called in the same order, and readers that name their own one header.
std::map<std::string, std::set<std::string>> blockKeys() {
  const std::map<std::string, Reader> all = readers();
  std::map<std::string, std::set<std::string>> out;
  static const std::regex entry(R"re(\{\s*"(# [A-Z_]+)"\s*,\s*(\w+)\s*(,\s*\w+\s*)?\})re");
  static const std::regex call(R"((read\w+)\(g, f, control\.)");
  for (const auto& [name, r] : all) {
    for (std::sregex_iterator it(r.text.begin(), r.text.end(), entry), end; it != end; ++it) {
      std::set<std::string>& keys = out[(*it)[1]];
      for (const std::string& k : readerKeys(all, (*it)[2])) keys.insert(k);
    }
    std::vector<std::string> called;
    for (std::sregex_iterator it(r.text.begin(), r.text.end(), call), end; it != end; ++it) called.push_back((*it)[1]);
    const std::vector<std::string> headers = headersIn(r.text);
    if (!called.empty()) {
      EXPECT_EQ(called.size(), headers.size()) << r.file;
      for (std::size_t i = 0; i < std::min(called.size(), headers.size()); ++i)
        for (const std::string& k : readerKeys(all, called[i])) out[headers[i]].insert(k);
    } else if (headers.size() == 1 && !std::regex_search(r.text, entry)) {
      for (const std::string& k : keysIn(r.text)) out[headers[0]].insert(k);
    }
  }
  return out;
}

// The part of the document under the heading that names `header` in
// backquotes, up to the next heading of the same or a higher rank.
std::string sectionOf(const std::string& doc, const std::string& header) {
  const std::regex heading("(^|\\n)(#+) [^\\n]*`" + header + "`[^\\n]*\\n");
  std::smatch m;
  if (!std::regex_search(doc, m, heading)) return {};
  const std::size_t begin = static_cast<std::size_t>(m.position(0) + m.length(0));
  const std::string rank = m[2];
  std::size_t end = begin;
  for (;;) {
    end = doc.find("\n#", end);
    if (end == std::string::npos) return doc.substr(begin);
    std::size_t hashes = 0;
    while (end + 1 + hashes < doc.size() && doc[end + 1 + hashes] == '#') ++hashes;
    if (hashes <= rank.size() && end + 1 + hashes < doc.size() && doc[end + 1 + hashes] == ' ') break;
    ++end;
  }
  return doc.substr(begin, end - begin);
}

// The document without its fenced examples, whose lines may begin with "#".
std::string documentText() {
  const std::string doc = readFile(kSource / "docs" / "case-files.md");
  std::string out;
  bool fenced = false;
  std::size_t pos = 0;
  while (pos < doc.size()) {
    std::size_t end = doc.find('\n', pos);
    if (end == std::string::npos) end = doc.size();
    const std::string line = doc.substr(pos, end - pos);
    if (line.rfind("```", 0) == 0) fenced = !fenced;
    else if (!fenced) out += line + "\n";
    pos = end + 1;
  }
  return out;
}

bool names(const std::string& text, const std::string& word) { return text.find("`" + word + "`") != std::string::npos; }

TEST(CaseFileReference, EveryKeyOfTheReadersIsDocumentedUnderItsBlock) {
  const std::string doc = documentText();
  ASSERT_FALSE(doc.empty());
  const std::map<std::string, std::set<std::string>> blocks = blockKeys();
  // The user input's sections, the boundary blocks, INITFLOW and the control file's blocks.
  ASSERT_GE(blocks.size(), 24u);
  std::size_t keyCount = 0;
  for (const auto& [header, keys] : blocks) {
    const std::string section = sectionOf(doc, header);
    EXPECT_FALSE(section.empty()) << "no heading names `" << header << "`";
    EXPECT_FALSE(keys.empty()) << header << ": no keys found in its reader";
    for (const std::string& key : keys) {
      EXPECT_TRUE(names(section, key)) << "`" << key << "` of `" << header << "` is not documented under its heading";
      ++keyCount;
    }
  }
  EXPECT_GE(keyCount, 100u);
}

TEST(CaseFileReference, EveryLineKindAndPatchTypeIsDocumented) {
  const std::string doc = documentText();
  // The lines that every block body may hold besides keys.
  const std::string util = readFile(kSource / "common/input/readInputUtil.cpp");
  static const std::regex lineKind(R"re(startsWith\(line, "([A-Z]+)"\))re");
  std::set<std::string> kinds;
  for (std::sregex_iterator it(util.begin(), util.end(), lineKind), end; it != end; ++it) kinds.insert((*it)[1]);
  for (const std::string& kind : kinds) EXPECT_TRUE(doc.find("`" + kind) != std::string::npos) << kind;
  EXPECT_EQ(kinds.size(), 4u);  // REGION, PATCH, DISTRIB, FILE
  // Every patch type: a row of the patch-type table.
  const std::string types = readFile(kSource / "common/PatchTypes.h");
  static const std::regex code(R"(BC_\w+ = (\d+),)");
  int count = 0;
  for (std::sregex_iterator it(types.begin(), types.end(), code), end; it != end; ++it, ++count)
    EXPECT_TRUE(std::regex_search(doc, std::regex("\\n\\| " + std::string((*it)[1]) + " \\|"))) << "type " << (*it)[1];
  EXPECT_EQ(count, 13);
}

}  // namespace
