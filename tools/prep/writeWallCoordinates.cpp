#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "DataFile.h"
#include "DataFileCodec.h"
#include "IndexHelpers.h"
#include "ModError.h"
#include "PrepTools.h"

namespace vorn {

namespace {

// The wall-coordinates file, open from the call for region 1 to the call for the last region.
std::unique_ptr<DataFile> wallFile;

// Binary records framed by their length in bytes before and after.
void appendRecordMark(std::string& out, std::int32_t bytes) {
  unsigned char b[4];
  detail::encodeLittleEndian(bytes, b);
  out.append(reinterpret_cast<const char*>(b), 4);
}

void appendIntRecord(std::string& out, std::int32_t v) {
  appendRecordMark(out, 4);
  appendRecordMark(out, v);
  appendRecordMark(out, 4);
}

void appendPointRecord(std::string& out, const double (&p)[3]) {
  appendRecordMark(out, 24);
  for (double v : p) {
    unsigned char b[8];
    detail::encodeLittleEndian(v, b);
    out.append(reinterpret_cast<const char*>(b), 8);
  }
  appendRecordMark(out, 24);
}

void put(const Global& g, DataFile& f, const std::string& bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), f.fp) != bytes.size())
    errorStop(g, ERR_CANNOT_WRITE_FILE, "File: " + f.name);
}

}  // namespace

void writeWallCoordinates(Global& g, int r) {
  if (r == 1) {
    wallFile = std::make_unique<DataFile>();  // a file left unfinished by an earlier sequence is dropped
    const std::string name = g.outputDir.substr(0, g.outputDir.find_last_not_of(' ') + 1) +
                             g.casename.substr(0, g.casename.find_last_not_of(' ') + 1) + ".rwall";
    openDataFile(g, *wallFile, name, DataFileMode::Write);
    std::string out;
    appendIntRecord(out, g.nRegions);
    put(g, *wallFile, out);
  }
  if (!wallFile || !wallFile->fp) errorStop(g, ERR_CANNOT_WRITE_FILE);
  DataFile& f = *wallFile;

  const Region& reg = regionOf(g, r);
  const Level& l = levelOf(reg, 1);
  const Strides s = nodeStrides(reg, 1);

  long long nFaces = 0;
  for (int p = 1; p <= reg.nPatches; ++p) {
    const Patch& pt = patchOf(l, p);
    if (pt.bcType == BC_NOSLIP) nFaces += patchCellRange(reg, pt, 1).count();
  }
  std::string out;
  appendIntRecord(out, static_cast<std::int32_t>(nFaces));

  for (int p = 1; p <= reg.nPatches; ++p) {
    const Patch& pt = patchOf(l, p);
    if (pt.bcType != BC_NOSLIP) continue;
    const Box b = patchCellRange(reg, pt, 1);
    // The wall face of a boundary cell lies at its own node index on the
    // faces 1, 3, 5 and one node further on the faces 2, 4, 6; its corners
    // step by one node in the two in-face directions.
    const int normal = (pt.face - 1) / 2;  // 0 = i, 1 = j, 2 = k
    const int shift = pt.face % 2 == 0 ? 1 : 0;
    int e1[3] = {0, 0, 0}, e2[3] = {0, 0, 0}, off[3] = {0, 0, 0};
    e1[(normal + 1) % 3] = 1;
    e2[(normal + 2) % 3] = 1;
    off[normal] = shift;
    const int n00 = linearIndex(1 + off[0], 1 + off[1], 1 + off[2], s) - linearIndex(1, 1, 1, s);
    const int d1 = linearIndex(1 + e1[0], 1 + e1[1], 1 + e1[2], s) - linearIndex(1, 1, 1, s);
    const int d2 = linearIndex(1 + e2[0], 1 + e2[1], 1 + e2[2], s) - linearIndex(1, 1, 1, s);
    for (int k = b.kbeg; k <= b.kend; ++k)
      for (int j = b.jbeg; j <= b.jend; ++j)
        for (int i = b.ibeg; i <= b.iend; ++i) {
          const int c = linearIndex(i, j, k, s) + n00;
          const double* p0 = l.xyz.at(c);
          const double* p1 = l.xyz.at(c + d1);
          const double* p2 = l.xyz.at(c + d1 + d2);
          const double* p3 = l.xyz.at(c + d2);
          const double centre[3] = {0.25 * (p0[0] + p1[0] + p2[0] + p3[0]), 0.25 * (p0[1] + p1[1] + p2[1] + p3[1]),
                                    0.25 * (p0[2] + p1[2] + p2[2] + p3[2])};
          appendPointRecord(out, centre);
        }
  }
  put(g, f, out);

  if (r == g.nRegions) {
    closeDataFile(g, f);
    wallFile.reset();
  }
}

}  // namespace vorn
