// Mutated inputs of every kind for every program (topology, user input,
// boundary conditions and distribution files, text and binary grids and
// solutions, wall coordinates, vnpost's control file, the PLOT3D file and the
// console names of plt3dvorn3d, the arguments), drawn with a fixed seed: values
// and bytes replaced (numbers of every malformed spelling among them), lines
// removed, doubled, swapped, indented or with a tab after their key, headers in
// lower case, with a tab or indented, with "##", a "#" at their end, the
// full-width sign, a no-break space, form feed or vertical tab, a decimal point
// made a comma, data after the end of a file (values, text, a stray byte glued
// to the last value, the file again, bytes after a binary file's last record), a UTF-8 byte-order mark, the whole file in UTF-16, connections
// of the topology broken; some runs also find stale temporary files of every kind
// (links into and out of the case, FIFOs, plain files) under the names the
// program writes, and some runs of the solver its history files as a link out
// of the case, a second name of an input, a FIFO or a link to one. Each
// program runs as a child process with a time and a memory limit and must end
// as the README says it ends: no crash or signal, no hang, no sanitizer
// report, an exit status of 0, 1 or 2, never 0 after an ERROR line, no
// temporary file left, and no file it writes holding a number that is not
// finite (history files aside: a diverged run writes the lines of its last
// iteration, not-a-number included, to show where it ended), no file written
// through a stale temporary name and every file written a regular one.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "CaseFiles.h"
#include "RunInChild.h"
#include "TestUtil.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

using test::Files;
using test::filesOf;


// ---- The cases ---------------------------------------------------------------

// The box case with every kind of text input and the two names plt3dvorn3d
// asks for.
void writeBoxFuzzCase(const fs::path& dir) {
  test::writeBoxEveryInputCase(dir);
  test::writeFile(dir / "names.txt", "box.x\nout.rgra\n");
}

// The turbulent channel of vnprep (wall coordinates), with text files, and a
// copy with binary grid and solution.
void writeTurbulentFuzzCases(const fs::path& text, const fs::path& binary) {
  test::writeTurbulentBumpCase(text, 8, 4, 4);
  test::writeFile(text / "walls.ctl", "# SURFACE\nREGION 1 1\nPATCH 1 6\nCFRICT 1\nYPLUS 1\n#\n");
  test::copyFiles(text, binary);
  test::editInput(binary / "bump.rin", {{"GRID", "1"}, {"SOLUTION", "1"}});
  const test::RunResult split = test::runProgram("vnsplit", "bump 0 1 2", binary);
  fs::rename(binary / "bump_split.rgrb", binary / "bump.rgrb");
  fs::remove(binary / "bump.rgra");
  fs::remove(binary / "bump.rsoa_000000");
  const test::RunResult prep = test::runProgram("vnprep", "bump 1", binary);
  if (split.status != 0 || prep.status != 0 || !fs::exists(binary / "bump.rsob_000000"))
    throw std::runtime_error("cannot prepare the binary turbulent case:\n" + split.out + prep.out);
}

// ---- Mutations -----------------------------------------------------------------

const char* const kValues[] = {"0",     "-1",         "1",          "2",    "-0",          "7",
                               "1e308", "-1e308",     "1e-308",     "nan",  "inf",         "-inf",
                               "0.5",   "2147483647", "-2147483648", "2147483648", "100000000", "999999",
                               "x",     "",           "1,2",        "1d400", "3.0e-30",     "65",
                               "+-0.375", "++1",      "0x1p-2",     "1e999", "-1e999",      "1.5e",
                               "1..0",  ".",          "1.0D+00",    "5.",   ".5",          "1e-400"};

// Keys whose larger value is a legal longer run, not a fault: left alone.
bool isRunLengthLine(const std::string& line) {
  for (const char* k : {"MAXITER", "MAXTIME", "MAXSUBITER", "NUMBER"})
    if (line.rfind(k, 0) == 0) return true;
  return false;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string l;
  while (std::getline(in, l)) lines.push_back(l);
  return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string t;
  for (const std::string& l : lines) t += l + "\n";
  return t;
}

// A connection of a topology broken: its partner region made itself, its
// partner face another one, or one of its partner's index ranges shortened or
// lengthened by a cell. Lines of other files have no connection and are kept.
std::string breakConnection(std::vector<std::string> lines, std::mt19937& rng, std::string& what) {
  auto pick = [&](std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  std::vector<std::size_t> connections;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    std::istringstream in(lines[l]);
    std::vector<std::string> t;
    for (std::string w; in >> w;) t.push_back(w);
    if (t.size() >= 12 && t[6] != "0" && t[7] != "0") connections.push_back(l);
  }
  if (connections.empty()) {
    what = "no connection found";
    return joinLines(lines);
  }
  const std::size_t l = connections[pick(connections.size())];
  std::istringstream in(lines[l]);
  std::vector<std::string> t;
  for (std::string w; in >> w;) t.push_back(w);
  const auto asInt = [](const std::string& w) { return std::atoi(w.c_str()); };
  switch (pick(4)) {
    case 0:  // the region it lies in (a connection with itself or its own region)
      what = "connection of line " + std::to_string(l + 1) + " to partner region 1";
      t[6] = "1";
      break;
    case 1:
      what = "connection of line " + std::to_string(l + 1) + " to another partner face";
      t[7] = std::to_string(asInt(t[7]) % 6 + 1);
      break;
    default: {
      const std::size_t f = 8 + pick(4);
      const int v = asInt(t[f]);
      const int d = pick(2) == 0 ? -1 : 1;
      what = "connection of line " + std::to_string(l + 1) + " with partner range " + std::to_string(f - 7) +
             " moved by " + std::to_string(d);
      t[f] = std::to_string(v < 0 ? v - d : v + d);
      break;
    }
  }
  std::string joined;
  for (const std::string& w : t) joined += " " + w;
  lines[l] = joined;
  return joinLines(lines);
}

// The lines of a text that hold a header ("#" and a name).
std::vector<std::size_t> headerLines(const std::vector<std::string>& lines) {
  std::vector<std::size_t> headers;
  for (std::size_t l = 0; l < lines.size(); ++l)
    if (lines[l].size() > 2 && lines[l][0] == '#') headers.push_back(l);
  return headers;
}

std::string mutateText(std::string text, std::mt19937& rng, std::string& what) {
  auto pick = [&](std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  std::vector<std::string> lines = splitLines(text);
  if (lines.empty()) return "1\n";
  const int kind = static_cast<int>(pick(17));
  const std::size_t li = pick(lines.size());
  switch (kind) {
    case 0:
    case 1:
    case 2: {  // a value of a line replaced
      for (int tries = 0; tries < 20; ++tries) {
        const std::size_t l = pick(lines.size());
        if (isRunLengthLine(lines[l])) continue;
        std::vector<std::pair<std::size_t, std::size_t>> tokens;
        const std::string& s = lines[l];
        for (std::size_t p = 0; p < s.size();) {
          while (p < s.size() && std::isspace(static_cast<unsigned char>(s[p]))) ++p;
          const std::size_t b = p;
          while (p < s.size() && !std::isspace(static_cast<unsigned char>(s[p]))) ++p;
          if (p > b && (std::isdigit(static_cast<unsigned char>(s[b])) || s[b] == '-' || s[b] == '.' || s[b] == '+'))
            tokens.emplace_back(b, p - b);
        }
        if (tokens.empty()) continue;
        const auto [b, n] = tokens[pick(tokens.size())];
        const char* v = kValues[pick(std::size(kValues))];
        what = "line " + std::to_string(l + 1) + " value " + s.substr(b, n) + " -> '" + v + "'";
        lines[l].replace(b, n, v);
        return joinLines(lines);
      }
      what = "no value found";
      return joinLines(lines);
    }
    case 3:
      what = "line " + std::to_string(li + 1) + " removed";
      lines.erase(lines.begin() + static_cast<long>(li));
      return joinLines(lines);
    case 4:
      what = "line " + std::to_string(li + 1) + " doubled";
      lines.insert(lines.begin() + static_cast<long>(li), lines[li]);
      return joinLines(lines);
    case 5: {
      const std::size_t at = pick(text.size());
      what = "cut at byte " + std::to_string(at);
      return text.substr(0, at);
    }
    case 6: {
      const std::size_t lj = pick(lines.size());
      what = "lines " + std::to_string(li + 1) + " and " + std::to_string(lj + 1) + " swapped";
      std::swap(lines[li], lines[lj]);
      return joinLines(lines);
    }
    case 8: {  // the blank after the first word of a line made a tab
      std::string& l = lines[li];
      const std::size_t word = l.find_first_not_of(' ');
      const std::size_t b = word == std::string::npos ? std::string::npos : l.find(' ', word);
      what = "line " + std::to_string(li + 1) + " with a tab after its first word";
      if (b != std::string::npos) l[b] = '\t';
      return joinLines(lines);
    }
    case 9:
      what = "line " + std::to_string(li + 1) + " indented";
      lines[li] = "  " + lines[li];
      return joinLines(lines);
    case 10: {  // a header in lower case
      const std::vector<std::size_t> headers = headerLines(lines);
      if (headers.empty()) {
        what = "no header found";
        return joinLines(lines);
      }
      const std::size_t l = headers[pick(headers.size())];
      what = "header of line " + std::to_string(l + 1) + " in lower case";
      std::transform(lines[l].begin(), lines[l].end(), lines[l].begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      return joinLines(lines);
    }
    case 11:
      what = "UTF-8 byte-order mark";
      return "\xEF\xBB\xBF" + text;
    case 12: {
      what = "UTF-16 (little-endian, with its mark)";
      return test::utf16(text);
    }
    case 13:
      return breakConnection(lines, rng, what);
    case 14: {  // a header with a tab or an indent
      const std::vector<std::size_t> headers = headerLines(lines);
      if (headers.empty()) {
        what = "no header found";
        return joinLines(lines);
      }
      const std::size_t l = headers[pick(headers.size())];
      const char* spellings[] = {"a tab after its #",        "a tab at its end",          "an indent",
                                 "a doubled #",              "a # at its end",            "a no-break space after its #",
                                 "a no-break space at its end", "a form feed at its end", "a vertical tab at its end",
                                 "the full-width sign"};
      const std::size_t s = pick(std::size(spellings));
      what = "header of line " + std::to_string(l + 1) + " with " + spellings[s];
      std::string& h = lines[l];
      const bool blankAfterSign = h.size() > 1 && h[1] == ' ';
      if (s == 0 && blankAfterSign) h[1] = '\t';
      if (s == 1) h += '\t';
      if (s == 2) h = " " + h;
      if (s == 3) h = "#" + h;
      if (s == 4) h += "#";
      if (s == 5 && blankAfterSign) h.replace(1, 1, "\xC2\xA0");
      if (s == 6) h += "\xC2\xA0";
      if (s == 7) h += "\f";
      if (s == 8) h += "\v";
      if (s == 9) h.replace(0, 1, "\xEF\xBC\x83");
      return joinLines(lines);
    }
    case 15: {  // a decimal point made a comma
      std::vector<std::size_t> points;
      for (std::size_t p = 1; p + 1 < text.size(); ++p)
        if (text[p] == '.' && std::isdigit(static_cast<unsigned char>(text[p + 1]))) points.push_back(p);
      if (points.empty()) {
        what = "no decimal point found";
        return text;
      }
      const std::size_t p = points[pick(points.size())];
      what = "decimal comma at byte " + std::to_string(p);
      text[p] = ',';
      return text;
    }
    case 16: {  // data after the end of the file
      const char* tails[] = {"1.0\n", "0.5 0.5 0.5\n", "end of the data\n", "\n\t \n"};
      // Stray bytes glued to the last value (the last line end removed).
      const std::string glued[] = {"\f", "\x1A", std::string(1, '\0'), "\xC2\xA0"};
      const std::size_t t = pick(std::size(tails) + std::size(glued) + 1);
      if (t == std::size(tails) + std::size(glued)) {
        what = "the file twice";
        return text + text;
      }
      if (t >= std::size(tails)) {
        const std::string& g = glued[t - std::size(tails)];
        what = "byte " + std::to_string(static_cast<unsigned char>(g[0])) + " glued to the last value";
        std::string cut = text;
        while (!cut.empty() && (cut.back() == '\n' || cut.back() == ' ')) cut.pop_back();
        return cut + g + "\n";
      }
      what = "'" + std::string(tails[t]) + "' appended";
      return text + tails[t];
    }
    default: {
      const std::size_t at = pick(text.size());
      const char bytes[] = {'\0', '\t', ',', '#', '-', '9', '\r', '\xff', ' ', '\n', '.', 'E'};
      const char c = bytes[pick(sizeof bytes)];
      what = "byte " + std::to_string(at) + " set to " + std::to_string(static_cast<unsigned char>(c));
      if (at < text.size()) text[at] = c;
      return text;
    }
  }
}

std::string mutateBinary(std::string data, std::mt19937& rng, std::string& what) {
  auto pick = [&](std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  if (data.empty()) return data;
  const std::size_t at = pick(data.size());
  switch (pick(6)) {
    case 0: {
      const std::int32_t ints[] = {0, -1, 1, 2147483647, static_cast<std::int32_t>(0x80000000u), 100000000, 16, 24, 7};
      const std::int32_t v = ints[pick(std::size(ints))];
      // Mostly at a record length or an integer of the file: 4-byte aligned.
      const std::size_t a = at & ~static_cast<std::size_t>(3);
      what = "int " + std::to_string(v) + " at byte " + std::to_string(a);
      if (a + 4 <= data.size()) std::memcpy(&data[a], &v, 4);
      return data;
    }
    case 1: {
      const double reals[] = {std::nan(""), INFINITY, -1.0e308, 0.0, -1.0, 1.0e-310};
      const double v = reals[pick(std::size(reals))];
      what = "real " + std::to_string(v) + " at byte " + std::to_string(at);
      if (at + 8 <= data.size()) std::memcpy(&data[at], &v, 8);
      return data;
    }
    case 2:
      what = "cut at byte " + std::to_string(at);
      return data.substr(0, at);
    case 3:
      what = "byte " + std::to_string(at) + " flipped";
      data[at] = static_cast<char>(~data[at]);
      return data;
    case 4:  // data after the last record: a byte, a record, the file again
      switch (pick(3)) {
        case 0:
          what = "a byte appended";
          return data + '\n';
        case 1:
          what = "the first 12 bytes appended";
          return data + data.substr(0, 12);
        default:
          what = "the file twice";
          return data + data;
      }
    default:
      what = "8 bytes removed at " + std::to_string(at);
      return data.erase(at, 8);
  }
}

std::vector<std::string> mutateArguments(std::vector<std::string> args, std::mt19937& rng, std::string& what) {
  auto pick = [&](std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  const char* const values[] = {"", " ", "x", "-1", "0", "9", "99999", "1e300", "2147483648", "\t",
                                "11111111111111111111111", "-", "+5", "0x10", "3.5", "../box"};
  switch (pick(3)) {
    case 0:
      if (!args.empty()) {
        what = "last argument dropped";
        args.pop_back();
        return args;
      }
      [[fallthrough]];
    case 1: {
      what = "an argument added";
      args.push_back(values[pick(std::size(values))]);
      return args;
    }
    default: {
      const std::size_t i = pick(args.size());
      const char* v = values[pick(std::size(values))];
      what = "argument " + std::to_string(i + 1) + " -> '" + v + "'";
      if (i < args.size()) args[i] = v;
      return args;
    }
  }
}

// ---- Checks --------------------------------------------------------------------

bool isBinaryFile(const std::string& name) {
  return name.find(".rgrb") != std::string::npos || name.find(".rsob_") != std::string::npos ||
         name.find(".rwall") != std::string::npos;
}

// A text token that spells a number that is not finite.
bool isNonFiniteToken(std::string t) {
  while (!t.empty() && (t.front() == '-' || t.front() == '+' || t.front() == '"' || t.front() == '(')) t.erase(0, 1);
  while (!t.empty() && (t.back() == '"' || t.back() == ')' || t.back() == ',')) t.pop_back();
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
  return t == "nan" || t == "inf" || t == "infinity" || t.rfind("nan(", 0) == 0;
}

// Where the file holds a number that is not finite ("" when it holds none):
// text files token by token, binary files as records of reals.
std::string nonFinite(const std::string& name, const std::string& data) {
  if (isBinaryFile(name)) {
    std::size_t p = 0;
    while (p + 4 <= data.size()) {
      std::int32_t len = 0;
      std::memcpy(&len, &data[p], 4);
      if (len < 0 || p + 8 + static_cast<std::size_t>(len) > data.size()) break;
      if (len % 8 == 0)
        for (std::int32_t b = 0; b < len; b += 8) {
          double v;
          std::memcpy(&v, &data[p + 4 + static_cast<std::size_t>(b)], 8);
          if (!std::isfinite(v)) return "record at byte " + std::to_string(p);
        }
      p += 8 + static_cast<std::size_t>(len);
    }
    return "";
  }
  std::istringstream in(data);
  std::string t;
  while (in >> t)
    if (isNonFiniteToken(t)) return "'" + t + "'";
  return "";
}

// ---- Stale temporary files --------------------------------------------------------

struct Planted {
  std::string name;  // the file written; the stale entry is name + ".part"
  test::StaleEntry kind;
};

std::vector<Planted> plantStaleParts(const fs::path& dir, const std::vector<std::string>& written,
                                     std::mt19937& rng, std::string& what) {
  std::vector<Planted> planted;
  for (const std::string& name : written) {
    // The first five kinds: links to the file, out of the case and to
    // nothing, a pipe, a stale file.
    const auto kind = static_cast<test::StaleEntry>(std::uniform_int_distribution<int>(0, 4)(rng));
    test::plantStaleEntry(dir / (name + ".part"), kind, dir / name, "../victim");
    planted.push_back({name, kind});
    what += (what.empty() ? "" : ", ") + std::string("stale ") + name + ".part (" + test::staleEntryLabel(kind) + ")";
  }
  return planted;
}

// ---- History files as links and pipes ---------------------------------------------

bool isHistoryFile(const std::string& name) {
  return name.find("_rconv") != std::string::npos || name.find("_rprobe_") != std::string::npos ||
         name.find("_rthrust") != std::string::npos;
}

// Each history file the solver writes planted as a link out of the case, a
// second name of the input file input, a FIFO, or a link to a FIFO: a run may
// neither write through them nor wait on them.
std::string plantHistoryFiles(const fs::path& dir, const std::vector<std::string>& histories,
                              const std::string& input, std::mt19937& rng) {
  std::string what;
  for (const std::string& name : histories) {
    const fs::path file = dir / name;
    const int kind = std::uniform_int_distribution<int>(0, 3)(rng);
    switch (kind) {
      case 0: fs::create_symlink("../victim", file); break;
      case 1: fs::create_hard_link(dir / input, file); break;
      case 2: mkfifo(file.c_str(), 0644); break;
      default:
        mkfifo((dir / (name + ".fifo")).c_str(), 0644);
        fs::create_symlink(name + ".fifo", file);
        break;
    }
    const char* kinds[] = {"link out of the case", "second name of ", "FIFO", "link to a FIFO"};
    what += (what.empty() ? "" : ", ") + std::string("history ") + name + " (" + kinds[kind] +
            (kind == 1 ? input : std::string()) + ")";
  }
  return what;
}

// A stale entry that is still there as it was planted (the program ended
// before it wrote that file).
bool stillAsPlanted(const fs::path& part, test::StaleEntry kind) {
  struct stat st;
  if (lstat(part.c_str(), &st) != 0) return false;
  switch (kind) {
    case test::StaleEntry::Pipe: return S_ISFIFO(st.st_mode);
    case test::StaleEntry::File: return S_ISREG(st.st_mode) && test::readFile(part) == "stale\n";
    default: return S_ISLNK(st.st_mode);
  }
}

// The files that a run of the program on the unchanged case writes through a
// temporary name (the histories are appended to and written directly).
std::vector<std::string> writtenFiles(const Files& before, const Files& after) {
  std::vector<std::string> names;
  for (const auto& [name, data] : after) {
    if (name.find("_rconv") != std::string::npos || name.find("_rprobe_") != std::string::npos ||
        name.find("_rthrust") != std::string::npos)
      continue;
    const auto old = before.find(name);
    if (old == before.end() || old->second != data) names.push_back(name);
  }
  return names;
}

// ---- The runs ------------------------------------------------------------------

enum class Kind { Text, Binary, Arguments };

struct Target {
  const char* base;     // case directory
  const char* program;
  std::vector<std::string> args;
  const char* file;     // the file mutated (none for the arguments)
  Kind kind;
  const char* input = "";  // standard input from this file of the case
};

// The cases the targets run on: the box case with every kind of text input
// ("box") and the turbulent channel with text ("turb") and binary ("turbbin")
// grid and solution, in a temporary folder.
struct FuzzCases {
  test::TempDir work;
  std::map<std::string, fs::path> bases;
  FuzzCases() {
    const fs::path box = work.path / "box", turb = work.path / "turb", turbBin = work.path / "turbbin";
    fs::create_directories(box);
    fs::create_directories(turb);
    writeBoxFuzzCase(box);
    writeTurbulentFuzzCases(turb, turbBin);
    bases = {{"box", box}, {"turb", turb}, {"turbbin", turbBin}};
  }
};

// Every program with every input file it reads, and with its arguments.
std::vector<Target> fuzzTargets() {
  const std::vector<std::string> solv = {"box", "0"}, post = {"box", "2", "2", "1", "0", "plots.ctl"},
                                 split = {"box", "3", "1", "2"}, bumpSolv = {"bump", "0"},
                                 bumpPost = {"bump", "2", "2", "1", "0", "walls.ctl"}, prep = {"bump", "1"};
  return {
      {"box", "vnsolv", solv, "box.rtp", Kind::Text},
      {"box", "vnsolv", solv, "box.rin", Kind::Text},
      {"box", "vnsolv", solv, "box.rbc", Kind::Text},
      {"box", "vnsolv", solv, "far.dat", Kind::Text},
      {"box", "vnsolv", solv, "box.rgra", Kind::Text},
      {"box", "vnsolv", solv, "box.rsoa_000000", Kind::Text},
      {"box", "vnsolv", solv, "", Kind::Arguments},
      {"turb", "vnsolv", bumpSolv, "bump.rwall", Kind::Binary},
      {"turb", "vnsolv", bumpSolv, "bump.rin", Kind::Text},
      {"turb", "vnsolv", bumpSolv, "bump.rbc", Kind::Text},
      {"turbbin", "vnsolv", bumpSolv, "bump.rgrb", Kind::Binary},
      {"turbbin", "vnsolv", bumpSolv, "bump.rsob_000000", Kind::Binary},
      {"turb", "vnprep", prep, "bump.rtp", Kind::Text},
      {"turb", "vnprep", prep, "bump.rin", Kind::Text},
      {"turb", "vnprep", prep, "bump.rgra", Kind::Text},
      {"turbbin", "vnprep", prep, "bump.rgrb", Kind::Binary},
      {"turb", "vnprep", prep, "", Kind::Arguments},
      {"box", "vnsplit", split, "box.rtp", Kind::Text},
      {"box", "vnsplit", split, "box.rgra", Kind::Text},
      {"turbbin", "vnsplit", {"bump", "2", "2", "1"}, "bump.rgrb", Kind::Binary},
      {"box", "vnsplit", split, "", Kind::Arguments},
      {"box", "vnpost", post, "box.rtp", Kind::Text},
      {"box", "vnpost", post, "box.rin", Kind::Text},
      {"box", "vnpost", post, "box.rgra", Kind::Text},
      {"box", "vnpost", post, "box.rsoa_000000", Kind::Text},
      {"box", "vnpost", post, "plots.ctl", Kind::Text},
      {"box", "vnpost", post, "", Kind::Arguments},
      {"turb", "vnpost", bumpPost, "bump.rsoa_000000", Kind::Text},
      {"turbbin", "vnpost", bumpPost, "bump.rsob_000000", Kind::Binary},
      {"turbbin", "vnpost", {"bump", "1", "1", "2", "0"}, "bump.rgrb", Kind::Binary},
      {"box", "plt3dvorn3d", {}, "box.x", Kind::Text, "names.txt"},
      {"box", "plt3dvorn3d", {}, "names.txt", Kind::Text, "names.txt"},
  };
}

TEST(InputFuzz, EveryProgramEndsCleanlyOnMutatedInput) {
  FuzzCases cases;
  const test::TempDir& work = cases.work;
  const std::map<std::string, fs::path>& bases = cases.bases;
  const std::vector<Target> targets = fuzzTargets();
  std::map<std::string, Files> baseFiles;
  for (const auto& [name, dir] : bases) baseFiles[name] = filesOf(dir);

  constexpr int kMutantsPerTarget = 9;
  constexpr long long kMemory = 3LL << 30;

  // The files each program writes on the unchanged case: their temporary
  // names are where stale entries are planted.
  const auto runKey = [](const Target& t) {
    std::string k = std::string(t.base) + " " + t.program;
    for (const std::string& a : t.args) k += " " + a;
    return k;
  };
  std::map<std::string, std::vector<std::string>> written, histories;
  for (const Target& t : targets) {
    if (written.count(runKey(t)) != 0) continue;
    const fs::path dir = work.path / "clean";
    test::copyFiles(bases.at(t.base), dir);
    const pid_t pid = test::startProgram(t.program, t.args, dir, *t.input ? (dir / t.input).string() : std::string());
    const test::ProgramEnd end = test::waitProgram(pid, dir, 120.0);
    ASSERT_EQ(end.status, 0) << runKey(t) << " on the unchanged case:\n" << end.out << end.err;
    written[runKey(t)] = writtenFiles(baseFiles.at(t.base), filesOf(dir));
    for (const auto& [name, data] : filesOf(dir))
      if (isHistoryFile(name) && baseFiles.at(t.base).count(name) == 0) histories[runKey(t)].push_back(name);
    fs::remove_all(dir);
  }
  const fs::path victim = work.path / "victim";
  test::writeFile(victim, "victim\n");

  std::mt19937 rng(29u);
  std::vector<std::string> failures;
  std::map<std::string, int> endings;
  int n = 0;
  for (int round = 0; round < kMutantsPerTarget; ++round) {
    for (const Target& t : targets) {
      const fs::path dir = work.path / ("m" + std::to_string(n++));
      test::copyFiles(bases.at(t.base), dir);
      std::vector<std::string> args = t.args;
      std::string what;
      if (t.kind == Kind::Arguments) {
        args = mutateArguments(args, rng, what);
      } else {
        const std::string data = test::readFile(dir / t.file);
        test::writeFile(dir / t.file,
                        t.kind == Kind::Text ? mutateText(data, rng, what) : mutateBinary(data, rng, what));
      }
      // Every third run also finds stale temporary files.
      std::vector<Planted> planted;
      if (n % 3 == 0) {
        std::string stale;
        planted = plantStaleParts(dir, written.at(runKey(t)), rng, stale);
        if (!stale.empty()) what += "; " + stale;
      }
      // Every third run, another third, finds the history files in the way.
      std::string linkedInput;
      const std::vector<std::string>& runHistories = histories[runKey(t)];
      if (n % 3 == 1 && !runHistories.empty()) {
        for (const auto& [name, data] : filesOf(dir))
          if (name.size() > 4 && name.substr(name.size() - 4) == ".rin") linkedInput = name;
        if (!linkedInput.empty()) what += "; " + plantHistoryFiles(dir, runHistories, linkedInput, rng);
      }
      const Files before = filesOf(dir);
      const std::string inputBefore = linkedInput.empty() ? std::string() : test::readFile(dir / linkedInput);
      const pid_t pid =
          test::startProgram(t.program, args, dir, *t.input ? (dir / t.input).string() : std::string(), kMemory);
      const test::ProgramEnd end = test::waitProgram(pid, dir, 120.0);

      std::string label = std::string(t.program);
      for (const std::string& a : args) label += " '" + a + "'";
      label += std::string(" [") + t.base + (*t.file ? std::string(", ") + t.file : std::string()) + ": " + what + "]";
      std::vector<std::string> faults;
      if (end.timedOut) faults.push_back("no end within the time limit");
      if (end.signal != 0) faults.push_back("ended by signal " + std::to_string(end.signal));
      if (!end.timedOut && end.signal == 0 && (end.status < 0 || end.status > 2))
        faults.push_back("exit status " + std::to_string(end.status));
      for (const char* report : {"Sanitizer", "runtime error:", "bounds"})
        if (end.err.find(report) != std::string::npos) faults.push_back(std::string("report: ") + report);
      if (end.status == 0 && (end.out.find("ERROR") != std::string::npos || end.err.find("ERROR") != std::string::npos))
        faults.push_back("status 0 after an ERROR line");
      std::set<std::string> stillPlanted;
      for (const Planted& p : planted) {
        const fs::path part = dir / (p.name + ".part");
        if (stillAsPlanted(part, p.kind)) stillPlanted.insert(p.name + ".part");
        struct stat st;
        if (lstat((dir / p.name).c_str(), &st) == 0 && !S_ISREG(st.st_mode))
          faults.push_back(p.name + " is no regular file after the run");
      }
      if (!linkedInput.empty() && test::readFile(dir / linkedInput) != inputBefore)
        faults.push_back("the input " + linkedInput + " written through a history file of a second name");
      if (end.status == 0)
        for (const std::string& name : linkedInput.empty() ? std::vector<std::string>() : runHistories) {
          struct stat st;
          if (lstat((dir / name).c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            faults.push_back("history file " + name + " is no regular file after the run");
        }
      if (test::readFile(victim) != "victim\n") {
        faults.push_back("a file outside the case written through a stale link");
        test::writeFile(victim, "victim\n");
      }
      for (const auto& [name, data] : filesOf(dir)) {
        if (name.size() > 5 && name.substr(name.size() - 5) == ".part" && stillPlanted.count(name) == 0)
          faults.push_back("temporary file left: " + name);
        const auto old = before.find(name);
        if (old != before.end() && old->second == data) continue;  // not written
        if (name.find("_rconv") != std::string::npos || name.find("_rprobe_") != std::string::npos ||
            name.find("_rthrust") != std::string::npos)
          continue;
        const std::string where = nonFinite(name, data);
        if (!where.empty()) faults.push_back(name + " holds a number that is not finite: " + where);
      }
      ++endings[std::string(t.program) + " status " + std::to_string(end.status)];
      if (!faults.empty()) {
        std::string f = label + ":";
        for (const std::string& x : faults) f += "\n    " + x;
        f += "\n    stdout tail: " + end.out.substr(end.out.size() > 300 ? end.out.size() - 300 : 0);
        f += "\n    stderr: " + end.err.substr(0, 600);
        failures.push_back(f);
      }
      fs::remove_all(dir);
    }
  }
  std::string summary;
  for (const auto& [k, v] : endings) summary += "  " + k + ": " + std::to_string(v) + "\n";
  std::printf("%d mutants\n%s", n, summary.c_str());
  std::string all;
  for (const std::string& f : failures) all += f + "\n";
  EXPECT_TRUE(failures.empty()) << failures.size() << " of " << n << " mutants:\n" << all;
}

// A pipe (no writer ever comes) or a device that never ends (/dev/zero, by a
// link) in place of every input of every program, binary ones included: the
// program must not wait on the open or read on, but stop at once with the
// error naming the file (plt3dvorn3d: status 2 and its message line), and
// leave no temporary file.
TEST(InputFuzz, PipeOrDeviceInPlaceOfEveryInputIsAnErrorNamingTheFile) {
  FuzzCases cases;
  const test::TempDir& work = cases.work;
  const std::map<std::string, fs::path>& bases = cases.bases;
  std::vector<Target> targets;
  // Standard input from a pipe is what a console is: plt3dvorn3d's names stay.
  for (const Target& t : fuzzTargets())
    if (t.kind != Kind::Arguments && std::string(t.file) != t.input) targets.push_back(t);
  int n = 0;
  for (const Target& t : targets) {
    for (const std::string kind : {"pipe", "/dev/zero"}) {
      SCOPED_TRACE(std::string(t.program) + " [" + t.base + "]: " + t.file + " a " + kind);
      const fs::path dir = work.path / ("p" + std::to_string(n++));
      test::copyFiles(bases.at(t.base), dir);
      fs::remove(dir / t.file);
      if (kind == "pipe")
        ASSERT_EQ(mkfifo((dir / t.file).c_str(), 0644), 0);
      else
        fs::create_symlink(kind, dir / t.file);
      const pid_t pid = test::startProgram(t.program, t.args, dir, *t.input ? (dir / t.input).string() : "");
      const test::ProgramEnd end = test::waitProgram(pid, dir, 20.0);
      ASSERT_FALSE(end.timedOut) << "no end within 20 s";
      if (std::string(t.program) == "plt3dvorn3d") {
        EXPECT_EQ(end.status, 2);
        EXPECT_EQ(end.err, std::string("plt3dvorn3d: cannot open ") + t.file + ": not a regular file\n");
      } else {
        EXPECT_EQ(end.status, 1) << end.out;
        const std::string line = test::errorLine(end.out);
        EXPECT_EQ(line.rfind("ERROR (proc. 00000) - cannot open file. File: ", 0), 0u) << line;
        const std::string tail = std::string(t.file) + " (not a regular file)";
        EXPECT_TRUE(line.size() >= tail.size() && line.substr(line.size() - tail.size()) == tail) << line;
      }
      for (const auto& e : fs::directory_iterator(dir))
        EXPECT_NE(e.path().extension(), ".part") << e.path().filename();
      fs::remove_all(dir);
    }
  }
}

// An output that is a file the program read (here a second name of it, made
// by a hard link, or the very name: a control file or a distribution file
// named like an output) is refused before it is created: error 20 naming the
// output and the input, and the input stays as it was. Every input of every
// program (plt3dvorn3d refuses its own in its words), against the first file
// the program writes (or rewrites) on the unchanged case, history files included.
TEST(InputFuzz, OutputThatIsAFileReadIsRefusedNamingBoth) {
  FuzzCases cases;
  const test::TempDir& work = cases.work;
  const std::map<std::string, fs::path>& bases = cases.bases;
  struct Row {
    Target t;
    std::string output;    // a name of the input when the program starts
    bool sameName = false;  // the input itself renamed to the output's name
    std::string edit;       // then this file of the case names it instead
  };
  std::vector<Row> rows;
  std::map<std::string, std::string> firstWritten;
  int n = 0;
  for (const Target& t : fuzzTargets()) {
    if (t.kind == Kind::Arguments || std::string(t.program) == "plt3dvorn3d") continue;
    std::string key = std::string(t.base) + " " + t.program;
    for (const std::string& a : t.args) key += " " + a;
    if (firstWritten.count(key) == 0) {
      const fs::path dir = work.path / ("clean" + std::to_string(n++));
      test::copyFiles(bases.at(t.base), dir);
      // A file written is new, or another file (renamed over the old one).
      const auto inodes = [&dir] {
        std::map<std::string, ino_t> m;
        struct stat st;
        for (const auto& e : fs::directory_iterator(dir))
          if (lstat(e.path().c_str(), &st) == 0) m[e.path().filename().string()] = st.st_ino;
        return m;
      };
      const std::map<std::string, ino_t> before = inodes();
      const test::ProgramEnd end = test::waitProgram(test::startProgram(t.program, t.args, dir), dir, 120.0);
      ASSERT_EQ(end.status, 0) << key << end.out;
      for (const auto& [name, ino] : inodes())
        if (before.count(name) == 0 || before.at(name) != ino) {
          firstWritten[key] = name;
          break;
        }
      ASSERT_EQ(firstWritten.count(key), 1u) << key;
    }
    rows.push_back({t, firstWritten[key], false, ""});
  }
  const std::vector<std::string> post = {"box", "2", "2", "1", "0", "box_000000.tec"};
  rows.push_back({{"box", "vnpost", post, "plots.ctl", Kind::Text}, "box_000000.tec", true, ""});
  rows.push_back({{"box", "vnsolv", {"box", "0"}, "far.dat", Kind::Text}, "box_rconv.tec", true, "box.rbc"});
  for (const Row& row : rows) {
    const Target& t = row.t;
    SCOPED_TRACE(std::string(t.program) + " [" + t.base + "]: " + row.output + (row.sameName ? " is " : " a link to ") +
                 t.file);
    const fs::path dir = work.path / ("o" + std::to_string(n++));
    test::copyFiles(bases.at(t.base), dir);
    fs::remove(dir / row.output);
    if (row.sameName)
      fs::rename(dir / t.file, dir / row.output);
    else
      fs::create_hard_link(dir / t.file, dir / row.output);
    if (!row.edit.empty()) {
      std::string text = test::readFile(dir / row.edit);
      text.replace(text.find(t.file), std::string(t.file).size(), row.output);
      test::writeFile(dir / row.edit, text);
    }
    const std::string input = test::readFile(dir / row.output);
    const test::ProgramEnd end = test::waitProgram(test::startProgram(t.program, t.args, dir), dir, 120.0);
    EXPECT_EQ(end.status, 1) << end.out;
    const std::string line = test::errorLine(end.out);
    const std::string read = row.sameName ? row.output : t.file;
    EXPECT_EQ(line.rfind("ERROR (proc. 00000) - cannot open file. File: ", 0), 0u) << line;
    const std::size_t out = line.find(row.output + " (an output that would replace the input file ");
    EXPECT_NE(out, std::string::npos) << line;
    EXPECT_EQ(line.substr(line.size() - read.size() - 1), read + ")") << line;
    EXPECT_TRUE(test::readFile(dir / row.output) == input) << "the input changed";
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace vorn
