// Reader of the region topology file "<case>.rtp": regions, cell counts,
// grid levels and the level-1 patches with their types and connections.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Allocation.h"
#include "CaseInput.h"
#include "FileNames.h"
#include "Format.h"
#include "Global.h"
#include "ModError.h"
#include "NumberText.h"
#include "readInputUtil.h"

namespace vorn {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Free-format reads from a text file: every read starts on a new line, takes
// its values separated by blanks, commas or line ends, over as many lines as
// needed, and ignores the rest of the line that held its last value.
class FreeFormatFile {
 public:
  explicit FreeFormatFile(std::FILE* f) : f_(f) {}

  bool skipLine() { return nextLine(); }
  bool tooLong() const { return tooLong_; }
  bool holdsNul() const { return holdsNul_; }
  bool atEnd() const { return atEnd_; }
  long long lineNo() const { return lineNo_; }

  // n integers of 32 bits each (magnitudes up to 2147483647).
  bool readInts(int* v, int n) {
    if (!nextLine()) return false;
    for (int k = 0; k < n; ++k) {
      std::string tok;
      if (!nextToken(tok)) return false;
      // Integers of the file are counts, indices and signed marks:
      // -2147483648, whose magnitude no int holds, is none of them.
      const std::optional<int> x = parseInt(tok);
      if (!x || *x == INT_MIN) return false;
      v[k] = *x;
    }
    return true;
  }

  // One real; a decimal comma after it ("0,5", of which the 0 alone would be
  // read) is no real.
  bool readReal(double& v) {
    if (!nextLine()) return false;
    std::string tok;
    if (!nextToken(tok)) return false;
    const std::optional<double> x = parseReal(tok);
    const std::size_t e = tokenEnd_;
    if (x && e + 1 < line_.size() && line_[e] == ',' && line_[e + 1] >= '0' && line_[e + 1] <= '9') {
      std::size_t m = e + 1;
      while (m < line_.size() && !isSpace(line_[m])) ++m;
      why_ = "\"" + shownText(std::string_view(line_).substr(e - tok.size(), m - e + tok.size()), 40) +
             "\" is more than one number (the decimal mark is a point)";
      return false;
    }
    if (x) v = *x;
    return x.has_value();
  }

  // Why the last read failed where a value names it ("\",5\" is no number"),
  // else empty.
  const std::string& why() const { return why_; }

 private:
  // The next line whole (free-format reads are not cut at a column); false at
  // the end of the file, and for a line too long or holding a NUL byte, which
  // tooLong() and holdsNul() then tell.
  bool nextLine() {
    pos_ = 0;
    const LineStatus st = readTextLine(f_, line_);
    tooLong_ = st == LineStatus::TooLong;
    holdsNul_ = st == LineStatus::HoldsNul;
    atEnd_ = st == LineStatus::End;
    if (st != LineStatus::Ok) return false;
    ++lineNo_;
    return true;
  }

  // Next value of the current read; the comma that separates it from the
  // value before it (with or without blanks around it) is taken with that
  // value. A comma found here opens an empty value (NumberText.h): the
  // second of two commas, or the first thing of its line.
  bool nextToken(std::string& tok) {
    why_.clear();
    for (;;) {
      while (pos_ < line_.size() && isSpace(line_[pos_])) ++pos_;
      if (pos_ < line_.size()) break;
      if (!nextLine()) return false;
    }
    if (line_[pos_] == ',') {
      std::size_t m = pos_;
      while (m < line_.size() && (isSpace(line_[m]) || line_[m] == ',')) ++m;
      while (m < line_.size() && !isSpace(line_[m]) && line_[m] != ',') ++m;
      why_ = "\"" + shownText(std::string_view(line_).substr(pos_, m - pos_), 40) + "\" is no number";
      return false;
    }
    std::size_t b = pos_;
    while (pos_ < line_.size() && !isSpace(line_[pos_]) && line_[pos_] != ',') ++pos_;
    tok.assign(line_, b, pos_ - b);
    tokenEnd_ = pos_;
    while (pos_ < line_.size() && isSpace(line_[pos_])) ++pos_;
    if (pos_ < line_.size() && line_[pos_] == ',') ++pos_;
    return true;
  }


  std::FILE* f_;
  std::string line_;
  std::size_t pos_ = 0;
  std::size_t tokenEnd_ = 0;  // where the last value read ends
  std::string why_;
  long long lineNo_ = 0;
  bool tooLong_ = false;
  bool holdsNul_ = false;
  bool atEnd_ = false;
};

// Boundary-data defaults of a freshly read level-1 patch.
void setBcDefaults(Patch& p) {
  p.distrib = 0;
  p.nBcVar = 0;
  p.nBcSwitch = 0;
  p.turbDistrib = 0;
  p.nTurbBcVar = 0;
  p.nTurbBcSwitch = 0;
  p.maxChange = 1.0;
  const PatchTypeInfo& t = patchType(p.bcType);
  p.bcDefined = t.bcData ? 0 : 1;
  p.turbBcDefined = t.turbInput ? 0 : 1;
}

// Which pair of a quadruple (a1, a2, b1, b2) is marked by a negative value:
// 1 the first, 2 the second; 0 none; -1 both.
int markedPair(int a1, int a2, int b1, int b2) {
  if (a1 < 0 || a2 < 0) return (b1 < 0 || b2 < 0) ? -1 : 1;
  if (b1 < 0 || b2 < 0) return 2;
  return 0;
}

int absInt(int v) { return v < 0 ? -v : v; }

}  // namespace

void readRegionTopology(Global& g) {
  const std::string fname = caseFileName(g, g.inputDir, ".rtp");
  const std::string fileText = InputPlace{.file = fname}.text();

  std::FILE* f = openInputFile(g, fname);
  FreeFormatFile in(f);
  auto readFail = [&]() {
    if (in.tooLong() || in.holdsNul())
      errorStop(g, ERR_CANNOT_READ_FILE,
                InputPlace{.file = fname, .line = in.lineNo() + 1}.text() + ": " +
                    lineFailureText(in.tooLong() ? LineStatus::TooLong : LineStatus::HoldsNul));
    if (in.atEnd())
      errorStop(g, ERR_CANNOT_READ_FILE, fileText + ": the file ends after line " + std::to_string(in.lineNo()));
    if (!in.why().empty())
      errorStop(g, ERR_CANNOT_READ_FILE, InputPlace{.file = fname, .line = in.lineNo()}.text() + ": " + in.why());
    errorStop(g, ERR_CANNOT_READ_FILE, InputPlace{.file = fname, .line = in.lineNo()});
  };
  // A patch of the file, for the messages of its errors.
  auto patchText = [&](long long line, int r, int p) {
    return InputPlace{.file = fname, .line = line, .region = r, .patch = p}.text();
  };

  // Raw patch values kept until the connection pass (marks are signs).
  struct RawPatch {
    int v[12];
    long long line;  // where the patch ends in the file
  };
  std::vector<std::vector<RawPatch>> raw;

  if (!in.skipLine() || !in.skipLine()) readFail();
  int counts[2];
  if (!in.readInts(counts, 2)) readFail();
  if (counts[0] < 1) readFail();
  // Counts are checked against what the rest of the file can hold (every
  // value a character and a separator) before anything is allocated for them:
  // a region takes five values, a patch twelve.
  auto holds = [&](long long n, long long valuesEach) {
    const long long left = bytesLeft(f);
    return left < 0 || n * valuesEach * 2 - 1 <= left;
  };
  if (!holds(counts[0], 5)) readFail();
  long long levels = counts[1] < 0 ? -static_cast<long long>(counts[1]) : counts[1];
  if (levels < 1) levels = 1;
  if (levels > MAX_LEVELS) levels = MAX_LEVELS;

  allocateOrStop(g, [&] {
    g.nRegions = counts[0];
    g.nLevels = static_cast<int>(levels);
    g.regions.clear();
    g.regions.resize(static_cast<std::size_t>(g.nRegions));
    raw.resize(static_cast<std::size_t>(g.nRegions));
  });
  for (Region& reg : g.regions) setSpalartAllmarasConstants(reg);

  std::vector<char> seen(static_cast<std::size_t>(g.nRegions), 0);
  long long totalCells = 0;
  for (int n = 0; n < g.nRegions; ++n) {
    int r;
    if (!in.readInts(&r, 1)) readFail();
    if (r < 1 || r > g.nRegions || seen[static_cast<std::size_t>(r - 1)]) readFail();
    seen[static_cast<std::size_t>(r - 1)] = 1;
    int item5[4];
    if (!in.readInts(item5, 4)) readFail();
    const int nPatches = item5[0];
    if (nPatches < 0 || item5[1] < 1 || item5[2] < 1 || item5[3] < 1) readFail();
    if (!holds(nPatches, 12)) readFail();

    Region& reg = regionOf(g, r);
    std::vector<RawPatch>& rawPatches = raw[static_cast<std::size_t>(r - 1)];
    allocateOrStop(g, [&] {
      reg.level.assign(static_cast<std::size_t>(g.nLevels), Level{});
      levelOf(reg, 1).patch.assign(static_cast<std::size_t>(nPatches), Patch{});
      rawPatches.resize(static_cast<std::size_t>(nPatches));
    });
    reg.id = r;
    reg.nPatches = nPatches;
    Level& lev = levelOf(reg, 1);
    lev.icells = item5[1];
    lev.jcells = item5[2];
    lev.kcells = item5[3];
    reg.active = 1;
    // Saturates instead of overflowing (an absurd total then prints as asterisks).
    long long cells = 0;
    if (__builtin_mul_overflow(static_cast<long long>(lev.icells), lev.jcells, &cells) ||
        __builtin_mul_overflow(cells, static_cast<long long>(lev.kcells), &cells) ||
        __builtin_add_overflow(totalCells, cells, &totalCells))
      totalCells = LLONG_MAX;

    for (int p = 1; p <= nPatches; ++p) {
      int* v = rawPatches[static_cast<std::size_t>(p - 1)].v;
      if (!in.readInts(v, 12)) readFail();
      rawPatches[static_cast<std::size_t>(p - 1)].line = in.lineNo();
      Patch& pa = patchOf(lev, p);
      pa.bcType = v[0];
      pa.face = v[1];
      pa.beg1 = absInt(v[2]);
      pa.end1 = absInt(v[3]);
      pa.beg2 = absInt(v[4]);
      pa.end2 = absInt(v[5]);
      pa.angle = 0.0;
      if (patchType(pa.bcType).periodicity == Periodicity::Rotational && !in.readReal(pa.angle)) readFail();
      if (!patchType(pa.bcType).known)
        errorStop(g, ERR_UNKNOWN_BC_TYPE,
                  withPlace(formatField("(A,I5,A)", {"Boundary code ", pa.bcType, " ???"}), patchText(in.lineNo(), r, p)));
      if (pa.face < 1 || pa.face > 6) errorStop(g, ERR_FACE_NUMBER_OUT_OF_RANGE, patchText(in.lineNo(), r, p));
      setBcDefaults(pa);
    }
  }

  if (std::fclose(f) != 0) errorStop(g, ERR_CANNOT_CLOSE_FILE, fileText);

  for (int r = 1; r <= g.nRegions; ++r) {
    Level& lev = levelOf(regionOf(g, r), 1);
    for (int p = 1; p <= regionOf(g, r).nPatches; ++p) {
      Patch& pa = patchOf(lev, p);
      const RawPatch& rp = raw[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(p - 1)];
      const int* v = rp.v;
      const std::string place = patchText(rp.line, r, p);
      if (!isConnection(pa.bcType)) {
        pa.srcRegion = pa.srcPatch = pa.srcFace = NOT_CONNECTED;
        pa.srcBeg1 = pa.srcEnd1 = pa.srcBeg2 = pa.srcEnd2 = NOT_CONNECTED;
        pa.aligned = 1;
        continue;
      }
      pa.srcRegion = v[6];
      pa.srcFace = v[7];
      if (pa.srcRegion < 1 || pa.srcRegion > g.nRegions) errorStop(g, ERR_SOURCE_REGION_OUT_OF_RANGE, place);
      if (pa.srcFace < 1 || pa.srcFace > 6)
        errorStop(g, ERR_FACE_NUMBER_OUT_OF_RANGE, withPlace("(source region).", place));
      const int own = markedPair(v[2], v[3], v[4], v[5]);
      if (own == -1) errorStop(g, ERR_BOTH_PATCH_COORDS_ALIGNED, place);
      if (own == 0) errorStop(g, ERR_NO_PATCH_COORD_ALIGNED, place);
      const int src = markedPair(v[8], v[9], v[10], v[11]);
      if (src == -1) errorStop(g, ERR_BOTH_PATCH_COORDS_ALIGNED, withPlace("(source region).", place));
      if (src == 0) errorStop(g, ERR_NO_PATCH_COORD_ALIGNED, withPlace("(source region).", place));
      pa.srcBeg1 = absInt(v[8]);
      pa.srcEnd1 = absInt(v[9]);
      pa.srcBeg2 = absInt(v[10]);
      pa.srcEnd2 = absInt(v[11]);
      pa.aligned = own == src ? 1 : 0;
    }
  }

  if (g.myProc == 0 && (g.verbLevel == VERBOSITY_PROGRESS || g.verbLevel == VERBOSITY_LISTING)) {
    writeFormatted(stdout, "(/,A,I8)", {"total no. of cells  = ", totalCells});
    writeFormatted(stdout, "(A,I8,/)", {"no. of grid regions = ", g.nRegions});
  }
}

}  // namespace vorn
