// The reference of the case files (docs/case-files.md) against the readers:
// every block header, every key and every patch type the sources know must
// be documented, each key under the heading of its block. The keys are taken
// from the reader sources when the test runs, so a key added to a reader
// without its documentation fails here. The reverse holds too: a key of a
// table must be a key of its block's reader. The default and allowed columns
// are compared with what the readers set: the case record after the defaults
// (both ways: each documented default is the record's, each field of the
// record the test knows has its documented default), and the values the
// readers store for probe values at and around every threshold a rule names,
// in the tables of the user input, the boundary-condition file, the control
// file and the topology. A rule or default the test cannot check fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "CaseBuilder.h"
#include "Post.h"
#include "Routines.h"
#include "TestUtil.h"

namespace {

using vorn::Global;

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


// The cells of a table row; "\|" is a bar inside a cell.
std::vector<std::string> cellsOf(const std::string& row) {
  std::vector<std::string> cells;
  std::string cell;
  for (std::size_t i = 1; i < row.size(); ++i) {
    if (row[i] == '\\' && i + 1 < row.size() && row[i + 1] == '|') {
      cell += '|';
      ++i;
    } else if (row[i] == '|') {
      cells.push_back(cell);
      cell.clear();
    } else {
      cell += row[i];
    }
  }
  for (std::string& c : cells) c = std::regex_replace(c, std::regex("^ +| +$"), "");
  return cells;
}

// One documented key: its row's cells by column name ("key", "default", "allowed", ...).
struct KeyRow {
  std::string key;
  std::map<std::string, std::string> cells;
};

// The keys of the tables of a section: the backquoted upper-case names of
// every row's first cell (`ACCELX`, `ACCELY`, `ACCELZ` share one row).
std::vector<KeyRow> keyRows(const std::string& section) {
  std::vector<KeyRow> out;
  std::vector<std::string> columns;
  std::size_t pos = 0;
  bool inTable = false;
  static const std::regex name("`([A-Z][A-Z0-9_]*)`");
  while (pos < section.size()) {
    std::size_t end = section.find('\n', pos);
    if (end == std::string::npos) end = section.size();
    const std::string line = section.substr(pos, end - pos);
    pos = end + 1;
    if (line.rfind("|", 0) != 0) {
      inTable = false;
      continue;
    }
    const std::vector<std::string> cells = cellsOf(line);
    if (!inTable) {
      columns = cells;
      inTable = true;
      continue;
    }
    if (cells.empty() || cells[0].rfind("---", 0) == 0) continue;
    std::map<std::string, std::string> byColumn;
    for (std::size_t c = 0; c < std::min(cells.size(), columns.size()); ++c) byColumn[columns[c]] = cells[c];
    for (std::sregex_iterator it(cells[0].begin(), cells[0].end(), name), e; it != e; ++it)
      out.push_back({(*it)[1], byColumn});
  }
  return out;
}

TEST(CaseFileReference, EveryKeyOfATableIsAKeyOfItsReader) {
  const std::string doc = documentText();
  std::size_t count = 0;
  for (const auto& [header, keys] : blockKeys())
    for (const KeyRow& row : keyRows(sectionOf(doc, header))) {
      EXPECT_TRUE(keys.count(row.key)) << "`" << row.key << "` is documented under `" << header
                                       << "` but its reader takes no such key";
      ++count;
    }
  EXPECT_GE(count, 100u);
}

// The value a reader stored for a key, in the key's terms (codes as the
// documented numbers, K4INV as 1/k4); per-region keys of region 1.
using Field = std::function<double(const Global&)>;
const std::map<std::string, std::map<std::string, Field>>& storedFields() {
  static const auto r1 = [](const Global& g) -> const vorn::Region& { return g.regions[0]; };
  static const std::map<std::string, std::map<std::string, Field>> fields = {
      {"# REFERENCE",
       {{"ABSVEL", [](const Global& g) { return g.absVel; }},
        {"PRESS", [](const Global& g) { return g.press; }},
        {"DENS", [](const Global& g) { return g.dens; }},
        {"CP", [](const Global& g) { return g.cp; }},
        {"GAMMA", [](const Global& g) { return g.gamma; }},
        {"LENGTH", [](const Global& g) { return g.length; }},
        {"VISCLAM", [](const Global& g) { return g.visc; }},
        {"PRLAM", [](const Global& g) { return g.prLam; }},
        {"PRTURB", [](const Global& g) { return g.prTurb; }},
        {"SCNLAM", [](const Global& g) { return g.scnLam; }},
        {"SCNTURB", [](const Global& g) { return g.scnTurb; }}}},
      {"# FLOWMODEL",
       {{"MODEL", [](const Global& g) { return double(r1(g).flowModel); }},
        {"MOVEGRID", [](const Global& g) { return double(r1(g).movingGrid); }}}},
      {"# VISCMODEL",
       {{"MODEL", [](const Global& g) { return double(r1(g).viscModel); }},
        {"REFTEMP", [](const Global& g) { return r1(g).refTemp; }},
        {"SUTHCOEF", [](const Global& g) { return r1(g).suthCoef; }}}},
      {"# TURBULENCE",
       {{"TURBMODEL", [](const Global& g) { return double(r1(g).turbModel); }},
        {"CFL", [](const Global& g) { return r1(g).turbCfl; }},
        {"SMOOCF", [](const Global& g) { return r1(g).turbSmoocf; }},
        {"ENTRLIN", [](const Global& g) { return r1(g).entrLin; }},
        {"TURBITER", [](const Global& g) { return double(g.turbIter); }}}},
      {"# NUMERICS",
       {{"CFL", [](const Global& g) { return r1(g).cfl; }},
        {"SMOOCF", [](const Global& g) { return r1(g).smoocf; }},
        {"DISCR", [](const Global& g) { return double(r1(g).discr); }},
        {"ORDER", [](const Global& g) { return double(r1(g).order); }},
        {"LIMFAC", [](const Global& g) { return r1(g).limfac; }},
        {"ENTROPY", [](const Global& g) { return r1(g).entropy; }},
        {"K2", [](const Global& g) { return r1(g).k2; }},
        {"K4INV", [](const Global& g) { return r1(g).k4 > 0.0 ? 1.0 / r1(g).k4 : 0.0; }},
        {"PSWTYPE", [](const Global& g) { return double(r1(g).pswitch); }},
        {"PSWOMEGA", [](const Global& g) { return r1(g).pswOmega; }}}},
      {"# TIMESTEP",
       {{"FLOWTYPE", [](const Global& g) { return double(g.flowType); }},
        {"MAXITER", [](const Global& g) { return double(g.maxIter); }},
        {"RESTOL", [](const Global& g) { return g.resTol; }},
        {"WRIITER", [](const Global& g) { return double(g.wriIter); }},
        {"PRNITER", [](const Global& g) { return double(g.prnIter); }},
        {"STARTITER", [](const Global& g) { return double(g.iter); }},
        {"TIMESTEP", [](const Global& g) { return g.timeStep; }},
        {"MAXTIME", [](const Global& g) { return g.maxTime; }},
        {"WRITIME", [](const Global& g) { return g.wriTime; }},
        {"PRNTIME", [](const Global& g) { return g.prnTime; }},
        {"STARTTIME", [](const Global& g) { return g.startTime; }},
        {"SOLVERTYPE", [](const Global& g) { return double(g.solverType); }},
        {"ORDER", [](const Global& g) { return double(g.timeOrder); }},
        {"MAXSUBITER", [](const Global& g) { return double(g.maxSubIter); }},
        {"TOLSUBITER", [](const Global& g) { return g.tolSubIter; }},
        {"PRECONDON", [](const Global& g) { return double(g.precondOn); }},
        {"PRECONDCOEF", [](const Global& g) { return g.precondCoef; }}}},
      {"# MULTIGRID",
       {{"START", [](const Global& g) { return double(g.startLevel); }},
        {"CYCLE", [](const Global& g) { return double(g.mgCycle); }},
        {"REFINE", [](const Global& g) { return double(g.refine); }},
        {"SMOOCF", [](const Global& g) { return g.mgSmoocf; }}}},
      {"# FORMATS",
       {{"GRID", [](const Global& g) { return double(g.gridFormat == vorn::DATA_FORMAT_BINARY); }},
        {"SOLUTION", [](const Global& g) { return double(g.solutionFormat == vorn::DATA_FORMAT_BINARY); }},
        {"CONVER", [](const Global& g) { return double(g.converFormat == vorn::PLOT_FORMAT_LUMO2D); }},
        {"PROBE", [](const Global& g) { return double(g.probeFormat == vorn::PLOT_FORMAT_LUMO2D); }},
        {"THRUST", [](const Global& g) { return double(g.thrustFormat == vorn::PLOT_FORMAT_LUMO2D); }}}},
      {"# FORCES", {{"TYPE", [](const Global& g) { return double(g.forcesType); }}}},
      {"# THRUST",
       {{"TYPE", [](const Global& g) { return double(g.thrustType); }},
        {"PLANE", [](const Global& g) { return double(g.thrustPlane); }},
        {"COORD", [](const Global& g) { return g.thrustCoord; }},
        {"WRITIME", [](const Global& g) { return g.thrustWriTime; }},
        {"WRIITER", [](const Global& g) { return double(g.thrustWriIter); }},
        {"OPENCLOSE", [](const Global& g) { return double(g.thrustOpenClose); }},
        {"PAMB", [](const Global& g) { return g.pAmb; }}}},
      {"# PROBE",
       {{"NUMBER", [](const Global& g) { return double(g.nProbes); }},
        {"WRITIME", [](const Global& g) { return g.probeWriTime; }},
        {"WRIITER", [](const Global& g) { return double(g.probeWriIter); }},
        {"OPENCLOSE", [](const Global& g) { return double(g.probeOpenClose); }}}},
      {"# ACCELERATION",
       {{"TYPE", [](const Global& g) { return double(g.accelType); }},
        {"ACCELX", [](const Global& g) { return g.accelX; }},
        {"ACCELY", [](const Global& g) { return g.accelY; }},
        {"ACCELZ", [](const Global& g) { return g.accelZ; }}}},
      {"# GRIDMOTION",
       {{"TYPE", [](const Global& g) { return double(g.gridMotionType); }},
        {"NITER", [](const Global& g) { return double(g.gridMotionNiter); }},
        {"WEIGHT", [](const Global& g) { return g.gridMotionWeight; }}}},
  };
  return fields;
}

constexpr int kLevels = 3;  // the grid levels of the probe case

// The case record after the defaults and the reading of a user input.
class ReadCase {
 public:
  const Global& read(const std::string& rin) {
    g = vorn::test::topologyCase({{}}, kLevels);
    vorn::setDefaults(g);
    g.inputDir = dir.path.string() + "/";
    g.casename = "case";
    vorn::test::writeFile(dir.path / "case.rin", rin);
    vorn::readInputFile(g);
    return g;
  }

 private:
  vorn::test::ErrorStopThrows throws;
  vorn::test::TempDir dir;
  Global g;
};

// The first number of a default cell ("9999999 (never)"), none for "-" or text.
std::optional<double> firstNumber(const std::string& cell) {
  static const std::regex number(R"(^-?[0-9.]+([eE][-+]?[0-9]+)?)");
  std::smatch m;
  if (!std::regex_search(cell, m, number)) return std::nullopt;
  return std::stod(m[0]);
}

bool sameValue(double a, double b) { return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b)); }

// Defaults written as text, by their value in the record.
const std::map<std::string, double> kTextDefaults = {{"no probes", 0.0}};

// The rows of the tables of every block of the files.
std::map<std::string, std::vector<KeyRow>> documentedRows() {
  const std::string doc = documentText();
  std::map<std::string, std::vector<KeyRow>> out;
  for (const auto& [header, keys] : blockKeys()) out[header] = keyRows(sectionOf(doc, header));
  return out;
}

TEST(CaseFileReference, DefaultsAreWhatTheCaseRecordHoldsBeforeAnyInput) {
  ReadCase c;
  const Global& g = c.read("");
  std::set<std::pair<std::string, std::string>> compared;
  for (const auto& [header, rows] : documentedRows()) {
    const auto fields = storedFields().find(header);
    for (const KeyRow& row : rows) {
      const auto cell = row.cells.find("default");
      if (cell == row.cells.end()) continue;
      if (cell->second == "-") {
        // No default: the key is read and ignored (below).
        EXPECT_EQ(row.cells.at("meaning"), "read and ignored") << header << " " << row.key << ": no default";
        continue;
      }
      std::optional<double> value = firstNumber(cell->second);
      if (!value && kTextDefaults.count(cell->second)) value = kTextDefaults.at(cell->second);
      if (!value) {
        ADD_FAILURE() << header << " " << row.key << ": a default \"" << cell->second << "\" this test cannot read";
        continue;
      }
      if (fields == storedFields().end() || !fields->second.count(row.key)) {
        ADD_FAILURE() << header << " " << row.key << ": a documented default but no field to compare it with";
        continue;
      }
      EXPECT_TRUE(sameValue(fields->second.at(row.key)(g), *value))
          << header << " " << row.key << ": documented default " << cell->second << ", set "
          << fields->second.at(row.key)(g);
      compared.insert({header, row.key});
    }
  }
  // The other way: every field the test knows has its documented default.
  for (const auto& [header, fields] : storedFields())
    for (const auto& [key, field] : fields)
      EXPECT_TRUE(compared.count({header, key})) << header << " " << key << ": the record sets " << field(g)
                                                 << " but the page documents no default";
  EXPECT_GE(compared.size(), 70u);
}

// A key read and ignored leaves every field the test knows at its default.
TEST(CaseFileReference, KeysReadAndIgnoredChangeNothing) {
  ReadCase c;
  std::map<std::pair<std::string, std::string>, double> defaults;
  for (const auto& [header, fields] : storedFields())
    for (const auto& [key, field] : fields) defaults[{header, key}] = field(c.read(""));
  std::size_t count = 0;
  for (const auto& [header, rows] : documentedRows())
    for (const KeyRow& row : rows) {
      const auto meaning = row.cells.find("meaning");
      if (meaning == row.cells.end() || meaning->second != "read and ignored") continue;
      const Global& g = c.read(header + "\n" + row.key + " 7.4\n#\n");
      for (const auto& [field, value] : defaults)
        EXPECT_TRUE(sameValue(storedFields().at(field.first).at(field.second)(g), value))
            << header << " " << row.key << " 7.4 changes " << field.first << " " << field.second;
      ++count;
    }
  EXPECT_GE(count, 1u);  // TIMESCHEME
}

// What an allowed cell says a reader stores for the value v, or none when
// the cell names no rule of the forms below. The forms: "|v|", "v",
// "nint|v|", "rounded", "R when <condition>" (R a number or v; the
// condition v > t, v >= t, v < t, a < v < b), "R below t", "else R", the
// bounds "at least N", "at most the levels of the topology", "1 or less
// gives 2", and "as `KEY`" or "as `# SECTION`" for the rule of another row.
// Text in parentheses is comment. Without an "else" a value that meets no
// condition gives the default; a key without a default needs the "else".
using RuleOf = std::function<std::optional<std::string>(const std::string& header, const std::string& key)>;

std::optional<double> ruleValue(const std::string& header, const std::string& key, double v, const RuleOf& ruleOf,
                                std::optional<double> fallback, std::vector<double>* thresholds = nullptr) {
  const std::optional<std::string> cell = ruleOf(header, key);
  if (!cell) return std::nullopt;
  std::string text = std::regex_replace(*cell, std::regex(R"( *\([^)]*\))"), "");
  text = std::regex_replace(text, std::regex(R"(nint\|v\| at least)"), "nint|v|, at least");
  static const std::regex as("^as `(# [A-Z]+)`$"), asKey("^as `([A-Z0-9_]+)`$");
  std::smatch m;
  if (std::regex_match(text, m, as)) return ruleValue(m[1], key, v, ruleOf, fallback, thresholds);
  if (std::regex_match(text, m, asKey)) return ruleValue(header, m[1], v, ruleOf, fallback, thresholds);

  static const std::regex when(R"(^(v|-?[0-9.]+) when v (>=|>|<) (-?[0-9.]+)$)");
  static const std::regex between(R"(^(v|-?[0-9.]+) when (-?[0-9.]+) < v < (-?[0-9.]+)$)");
  static const std::regex below(R"(^(-?[0-9.]+) below (-?[0-9.]+)$)");
  static const std::regex otherwise(R"(^else (-?[0-9.]+)$)");
  static const std::regex atLeast(R"(^at least (-?[0-9]+)$)");
  std::optional<double> x;         // the value of the transforms and bounds
  std::optional<double> chosen;    // the result of the first condition met
  bool conditional = false, otherwiseGiven = false;
  auto result = [&](const std::string& r) { return r == "v" ? v : std::stod(r); };
  auto note = [&](double t) {
    if (thresholds) thresholds->push_back(t);
  };
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find_first_of(",;", pos);
    if (end == std::string::npos) end = text.size();
    const std::string clause = std::regex_replace(text.substr(pos, end - pos), std::regex("^ +| +$"), "");
    pos = end + 1;
    if (clause == "|v|") x = std::fabs(v);
    else if (clause == "v") x = v;
    else if (clause == "nint|v|") x = std::floor(std::fabs(v) + 0.5);
    else if (clause == "rounded") x = std::round(v);
    else if (std::regex_match(clause, m, atLeast)) x = std::max(x.value_or(v), std::stod(m[1]));
    else if (clause == "at most the levels of the topology") x = std::min(x.value_or(v), double(kLevels));
    else if (clause == "1 or less gives 2") x = x.value_or(v) <= 1.0 ? 2.0 : x.value_or(v);
    else if (std::regex_match(clause, m, when)) {
      conditional = true;
      const double t = std::stod(m[3]);
      note(t);
      const bool met = m[2] == ">=" ? v >= t : (m[2] == ">" ? v > t : v < t);
      if (met && !chosen) chosen = result(m[1]);
    } else if (std::regex_match(clause, m, between)) {
      conditional = true;
      const double a = std::stod(m[2]), b = std::stod(m[3]);
      note(a);
      note(b);
      if (a < v && v < b && !chosen) chosen = result(m[1]);
    } else if (std::regex_match(clause, m, below)) {
      conditional = true;
      note(std::stod(m[2]));
      if (v < std::stod(m[2]) && !chosen) chosen = std::stod(m[1]);
    } else if (std::regex_match(clause, m, otherwise)) {
      conditional = otherwiseGiven = true;
      if (!chosen) chosen = std::stod(m[1]);
    } else if (!clause.empty()) {
      return std::nullopt;
    }
  }
  if (conditional && !otherwiseGiven && !fallback) return std::nullopt;
  if (conditional) return chosen ? chosen : fallback;
  return x;
}

// The rule a row documents: its allowed cell, or in a table without that
// column a rule in parentheses in another cell ("(1 when v >= 0.9, else 0)");
// a cell that speaks of "when v" otherwise is returned whole, so that it fails
// as a rule this test does not know.
std::optional<std::string> ruleOfRow(const KeyRow& row) {
  const auto allowed = row.cells.find("allowed");
  if (allowed != row.cells.end())
    return allowed->second.empty() || allowed->second == "-" ? std::nullopt : std::optional(allowed->second);
  static const std::regex inParentheses(R"(\(([^()]*\bwhen v\b[^()]*)\))");
  std::smatch m;
  for (const auto& [column, text] : row.cells) {
    if (column == "key" || text.find("when v") == std::string::npos) continue;
    if (std::regex_search(text, m, inParentheses)) return m[1].str();
    return text;
  }
  return std::nullopt;
}

// The values of the boundary-condition blocks' keys on the patch they reach,
// and the patch type of each block.
using PatchField = std::function<double(const vorn::Patch&)>;
const std::map<std::string, std::pair<int, std::map<std::string, PatchField>>>& patchFields() {
  static const std::map<std::string, std::pair<int, std::map<std::string, PatchField>>> fields = {
      {"# BC_SLIPW",
       {vorn::BC_SLIPW,
        {{"EXTRAPOL", [](const vorn::Patch& p) { return double(p.bcSwitch(1)); }},
         {"MAXCHANGE", [](const vorn::Patch& p) { return p.maxChange; }},
         {"COMPFORCE", [](const vorn::Patch& p) { return double(p.compForce); }}}}},
      {"# BC_NOSLIP", {vorn::BC_NOSLIP, {{"ADIABAT", [](const vorn::Patch& p) { return double(p.bcSwitch(1)); }}}}},
  };
  return fields;
}

// The values of the control file's keys in the entry of their block.
using SurfaceField = std::function<double(const vorn::SurfaceEntry&)>;
const std::map<std::string, std::map<std::string, SurfaceField>>& controlFields() {
  static const std::map<std::string, std::map<std::string, SurfaceField>> fields = {
      {"# SURFACE",
       {{"CFRICT", [](const vorn::SurfaceEntry& e) { return double(e.cfrict); }},
        {"YPLUS", [](const vorn::SurfaceEntry& e) { return double(e.yplus); }}}},
  };
  return fields;
}

// How one key of a documented block is read back: the value stored after a
// block with the key's line (and the lines the block needs besides), and the
// value when no rule applies (the default, where the key has one).
struct KeyProbe {
  std::function<double(const std::string& keyLine)> stored;
  std::optional<double> fallback;
};

// The probe of a key of any file, none for a key whose value the test does not read.
std::optional<KeyProbe> keyProbe(ReadCase& c, const std::string& header, const KeyRow& row,
                                 const std::vector<KeyRow>& rows) {
  // The block's other keys, at 0 (the blocks below need all of them).
  std::string others;
  for (const KeyRow& r : rows)
    if (r.key != row.key) others += r.key + " 0\n";
  std::optional<double> fallback;
  if (row.cells.count("default")) fallback = firstNumber(row.cells.at("default"));

  const auto user = storedFields().find(header);
  if (user != storedFields().end()) {
    if (!user->second.count(row.key)) return std::nullopt;
    const Field field = user->second.at(row.key);
    // The model's other keys apply only to regions that have it, the keys
    // of unsteady runs to those (a steady run is explicit whatever
    // SOLVERTYPE says); the output keys of the probes stand in the second
    // block of the section.
    std::string before;
    if (header == "# TURBULENCE" && row.key != "TURBMODEL") before = "TURBMODEL 2\n";
    const std::string meaning = row.cells.count("meaning") ? row.cells.at("meaning") : "";
    if (header == "# TIMESTEP" && (meaning.rfind("unsteady", 0) == 0 || meaning.rfind("dual", 0) == 0))
      before = "FLOWTYPE 1\n";
    if (header == "# PROBE") before = "NUMBER 0\n#\n";
    return KeyProbe{[&c, field, header, before](const std::string& line) {
                      return field(c.read(header + "\n" + before + line + "#\n"));
                    },
                    field(c.read(""))};
  }
  const auto bc = patchFields().find(header);
  if (bc != patchFields().end()) {
    if (!bc->second.second.count(row.key)) return std::nullopt;
    const PatchField field = bc->second.second.at(row.key);
    const int type = bc->second.first;
    return KeyProbe{[field, header, others, type](const std::string& line) {
                      vorn::test::TempDir dir;
                      Global g = vorn::test::topologyCase({{4, 4, 4, {{type, 1, 1, 4, 1, 4}}}});
                      g.inputDir = dir.path.string() + "/";
                      g.casename = "case";
                      vorn::test::writeFile(dir.path / "case.rbc", header + "\n" + others + line + "#\n");
                      vorn::readBcInputFile(g);
                      return field(vorn::patchOf(vorn::levelOf(vorn::regionOf(g, 1), 1), 1));
                    },
                    fallback};
  }
  const auto control = controlFields().find(header);
  if (control != controlFields().end()) {
    if (!control->second.count(row.key)) return std::nullopt;
    const SurfaceField field = control->second.at(row.key);
    return KeyProbe{[field, header, others](const std::string& line) {
                      vorn::test::TempDir dir;
                      Global g = vorn::test::topologyCase({{}});
                      vorn::test::writeFile(dir.path / "plot.ctl", header + "\n" + others + line + "#\n");
                      vorn::PlotControl control;
                      vorn::readControlFile(g, (dir.path / "plot.ctl").string(), control);
                      return field(control.surfaces.at(0));
                    },
                    fallback};
  }
  return std::nullopt;
}

TEST(CaseFileReference, AllowedValuesAreWhatTheReadersStore) {
  const std::map<std::string, std::vector<KeyRow>> rowsOf = documentedRows();
  const RuleOf ruleOf = [&](const std::string& header, const std::string& key) -> std::optional<std::string> {
    const auto rows = rowsOf.find(header);
    if (rows != rowsOf.end())
      for (const KeyRow& row : rows->second)
        if (row.key == key) return ruleOfRow(row);
    return std::nullopt;
  };
  ReadCase c;
  std::size_t count = 0;
  for (const auto& [header, rows] : rowsOf) {
    for (const KeyRow& row : rows) {
      const std::optional<std::string> rule = ruleOfRow(row);
      if (!rule) continue;
      const std::optional<KeyProbe> probe = keyProbe(c, header, row, rows);
      if (!probe) {
        ADD_FAILURE() << header << " " << row.key << ": the rule \"" << *rule
                      << "\" is documented but the test reads no value of the key";
        continue;
      }
      std::vector<double> thresholds;
      if (!ruleValue(header, row.key, 1.0, ruleOf, probe->fallback, &thresholds)) {
        ADD_FAILURE() << header << " " << row.key << ": the rule \"" << *rule
                      << "\" is no rule this test knows (a condition without \"else\" needs a default)";
        continue;
      }
      std::vector<double> probes = {-2.6, -0.3, 0.0, 0.3, 2.6, 7.4, 1.0, 2.0};
      for (double t : thresholds) {
        probes.push_back(t);
        probes.push_back(t - 0.01);
        probes.push_back(t + 0.01);
      }
      for (double v : probes) {
        const double expected = *ruleValue(header, row.key, v, ruleOf, probe->fallback);
        char line[64];
        std::snprintf(line, sizeof line, "%s %.17g\n", row.key.c_str(), v);
        const double stored = probe->stored(line);
        EXPECT_TRUE(sameValue(stored, expected))
            << header << " " << line << "documented (\"" << *rule << "\"): " << expected << ", stored " << stored;
      }
      ++count;
    }
  }
  EXPECT_GE(count, 54u);
}

// The level count of the topology: the range the page gives, of the
// absolute value read.
TEST(CaseFileReference, TopologyLevelsAreWhatThePageSays) {
  const std::string section = sectionOf(documentText(), "\\.rtp");
  static const std::regex rule(R"(number of grid levels, ([0-9]+)\.\.([0-9]+) \(the absolute value is taken and clamped\))");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(section, m, rule)) << "the levels' rule is no longer in the form this test reads";
  const int lo = std::stoi(m[1]), hi = std::stoi(m[2]);
  vorn::test::ErrorStopThrows throws;
  for (int levels : {-hi - 3, -hi, -2, -1, 0, 1, 2, hi, hi + 1, hi + 5}) {
    vorn::test::TempDir dir;
    vorn::test::writeFile(dir.path / "t.rtp", "title\ntitle\n1 " + std::to_string(levels) +
                                                   "\n1\n1 64 64 64\n 70 1 1 64 1 64 0 0 0 0 0 0\n");
    Global g;
    g.inputDir = dir.path.string() + "/";
    g.casename = "t";
    vorn::readRegionTopology(g);
    EXPECT_EQ(g.nLevels, std::clamp(std::abs(levels), lo, hi)) << "levels " << levels;
  }
}

}  // namespace
