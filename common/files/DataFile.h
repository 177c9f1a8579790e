// Array records: the one layout of every grid and solution file of the
// system. A record carries one rectangular section of an integer or real
// array, first index outside, second inside, either as one text line of
// blank-separated values or as one binary record framed by its 4-byte
// little-endian length (integers 4 bytes, reals 8-byte IEEE, little-endian).
//
// Usage (reader):
//   DataFile f;
//   openDataFile(g, f, name, DataFileMode::Read);          // error 20 "File: <name>"
//   int rec[4];
//   readDataFile(g, f, g.gridFormat, 1, 4, 1, 1, columnMajorBlock(rec, 4, 1));
//   readDataFile(g, f, g.gridFormat, 1, 3, 1, m, dataBlock(xyzBlock));
//   closeDataFile(g, f);                                    // error 21 "File: <name>"
// Every failure ends the program through errorStop: format code other than 0
// or 1 error 25, read error or end of file 22 (also a real that is not a
// finite number), write error 23 (naming the file and the reason), a real to be
// written that is not a finite number error 90 naming the file (the file of
// that name is left as it was).
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "Array.h"

namespace vorn {

struct Global;

// A rectangular block of rows x columns, both counted from 1 whatever index
// ranges the underlying array has; element (r, c) lies at
// first[(r - 1) * rowStep + (c - 1) * colStep]. A one-dimensional vector is a
// block of one row.
template <typename T>
struct DataBlock {
  T* first = nullptr;
  long long rows = 0, cols = 0;
  std::ptrdiff_t rowStep = 1, colStep = 1;

  T& operator()(long long r, long long c) const { return first[(r - 1) * rowStep + (c - 1) * colStep]; }
  operator DataBlock<const T>() const { return {first, rows, cols, rowStep, colStep}; }
};

namespace detail {
template <typename T>
void checkColumns(const Array<T>& a, long long firstCol, long long nCols) {
  if (nCols > 0 && (firstCol < a.lo2() || firstCol + nCols - 1 > a.hi2() || !a.allocated()))
    arrayBoundsFailure(a.lo1(), a.lo1(), a.hi1(), firstCol + nCols - 1, a.lo2(), a.hi2());
}
}  // namespace detail

// A plain column-major block (rows fastest, as a Fortran array) at p.
template <typename T>
DataBlock<T> columnMajorBlock(T* p, long long rows, long long cols) {
  return {p, rows, cols, 1, static_cast<std::ptrdiff_t>(rows)};
}

// Columns firstCol .. firstCol + nCols - 1 of a two-dimensional Array (its
// second index), all of its rows (first index): rows become 1..n1 and
// columns 1..nCols. Used for component-first arrays such as cv (1:5, cells).
template <typename T>
DataBlock<T> dataBlock(Array<T>& a, long long firstCol, long long nCols) {
  detail::checkColumns(a, firstCol, nCols);
  const long long n1 = a.hi1() - a.lo1() + 1;
  T* p = nCols > 0 ? a.at(firstCol) : a.data();
  return {p, n1, nCols, 1, static_cast<std::ptrdiff_t>(a.stride())};
}
template <typename T>
DataBlock<const T> dataBlock(const Array<T>& a, long long firstCol, long long nCols) {
  detail::checkColumns(a, firstCol, nCols);
  const long long n1 = a.hi1() - a.lo1() + 1;
  const T* p = nCols > 0 ? a.at(firstCol) : a.data();
  return {p, n1, nCols, 1, static_cast<std::ptrdiff_t>(a.stride())};
}

// The whole two-dimensional Array.
template <typename T>
DataBlock<T> dataBlock(Array<T>& a) {
  return dataBlock(a, a.lo2(), a.hi2() - a.lo2() + 1);
}
template <typename T>
DataBlock<const T> dataBlock(const Array<T>& a) {
  return dataBlock(a, a.lo2(), a.hi2() - a.lo2() + 1);
}

// Elements first .. first + n - 1 of a one-dimensional Array as a vector of
// one row and n columns.
template <typename T>
DataBlock<T> dataVector(Array<T>& a, long long first, long long n) {
  detail::checkColumns(a, first, n);
  return {n > 0 ? a.at(first) : a.data(), 1, n, 1, static_cast<std::ptrdiff_t>(a.stride())};
}
template <typename T>
DataBlock<const T> dataVector(const Array<T>& a, long long first, long long n) {
  detail::checkColumns(a, first, n);
  return {n > 0 ? a.at(first) : a.data(), 1, n, 1, static_cast<std::ptrdiff_t>(a.stride())};
}

enum class DataFileMode { Read, Write };

// How closeDataFile leaves a file it has written: under its name, or complete
// under its temporary name until nameDataFile gives it its name (so that files
// that belong together take their names only once all are complete; until
// then an error stop still removes it).
enum class DataFileNaming { OnClose, Deferred };

// An open grid or solution file (the "unit" of the record routines). A file
// opened for writing is written under a temporary name beside the final one
// of this process (partialFileName: the name, a dot, the process number, a
// random part and ".part"), brought to the disk and renamed when it is
// closed, so that an interrupted write never destroys the file of that name (for instance the grid file read
// at start-up); an error stop removes the temporary file. A file holds
// records of one form: text input is read ahead in blocks.
struct DataFile {
  std::FILE* fp = nullptr;
  std::string name;        // the name reported in messages and, once closed, the file's name
  std::string tmpName;     // writing: where the data go until the file is closed
  bool writing = false;
  long long size = -1;     // reading: size of the file in bytes (-1 unknown)
  std::string in;          // text reading: characters read ahead, [inPos, inEnd) unused yet
  std::size_t inPos = 0, inEnd = 0;
  // Text reading: where the rest of the line skipped after the last record
  // read holds something other than separators (a file offset), -1 when not.
  long long restData = -1;
  std::string buf;         // scratch for text output and binary chunks
  std::string failureText; // extra text of the read error 22 (none when empty)
  // Reading: a record that cannot be read ends the program with a message on
  // standard error and status EXIT_RUNTIME_READ instead of error 22.
  bool readFailureExits = false;
  DataFileNaming naming = DataFileNaming::OnClose;  // writing

  DataFile() = default;
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;
  // Closes a file still open (an error stop that unwinds); a file still being
  // written is discarded.
  ~DataFile();
};

// Opens name for reading (it must exist) or for writing (created, replacing a
// file of that name when it is closed). Failure: error 20 with "File: <name>",
// followed, when a file to read does not exist, by the text of missingHint
// (what the user can do about it), when given, and for a file to write by
// partialFileFailure.
void openDataFile(const Global& g, DataFile& f, const std::string& name, DataFileMode mode,
                  const std::function<std::string()>& missingHint = {});
// Why the temporary file tmpName of a file to write could not be created,
// from errno: ". Cannot create <tmpName>: <reason>." (a directory left under
// that name is told as such).
std::string partialFileFailure(const std::string& tmpName);
// Closes the file (and, when writing, gives it its name unless its naming is
// deferred, as nameDataFile). Failure: error 21 with "File: <name>". A file
// read is read to its end: anything after its last record but blanks, tabs,
// commas and line ends (text) or any byte (binary) is error 22 (or, with
// readFailureExits, that exit) naming the file and, for text, the line.
void closeDataFile(const Global& g, DataFile& f);
// The check of the end of a file read, as closeDataFile makes it.
void checkDataFileEnd(const Global& g, DataFile& f);
// Gives a file closed with deferred naming its name. Failure: error 21 with
// "File: <name>. Renaming <temporary name> to <name> failed: <reason>."
void nameDataFile(const Global& g, const std::string& name);

// Reading: true when the rest of the file (from the current position) can
// hold count items of at least bytesEach bytes each, or its size is unknown.
// A count read from a file is checked with it before anything is allocated
// for the items.
bool dataFileHolds(const DataFile& f, long long count, long long bytesEach);
// The failure of a read: error 22 with the file's failure text, or, when the
// file is read with readFailureExits, the message on standard error and
// status EXIT_RUNTIME_READ; why, when given, tells the reason (after the
// place, or in place of "file too short or record malformed").
[[noreturn]] void dataFileReadFailure(const Global& g, const DataFile& f, const std::string& why = {});

// The failure of a write to the file name: error 23 naming the file and the
// reason (errno).
[[noreturn]] void dataFileWriteFailure(const Global& g, const std::string& name);

// The file of a region-by-region reader or writer, whose calls come for
// r = 1, 2, ..., nRegions in this order and keep it open in between: the call
// for region 1 opens it anew under name (a file that an unfinished earlier
// sequence left open is dropped); a later call finds it open, or stops with
// error 22 (reading) or 23 (writing). The call for the last region closes it
// with closeRegionFile.
DataFile& regionFile(const Global& g, std::unique_ptr<DataFile>& file, int r, const std::string& name,
                     DataFileMode mode, const std::function<std::string()>& missingHint = {});
void closeRegionFile(const Global& g, std::unique_ptr<DataFile>& file);

// One record each: rows r1..r2 (outer) by columns c1..c2 (inner) of a, or
// a(c1..c2) of a vector; format DATA_FORMAT_ASCII or DATA_FORMAT_BINARY.
void readDataFileInt2d(const Global& g, DataFile& f, int format, int r1, int r2, int c1, int c2,
                       const DataBlock<int>& a);
void readDataFileReal2d(const Global& g, DataFile& f, int format, int r1, int r2, int c1, int c2,
                        const DataBlock<double>& a);
void readDataFileReal1d(const Global& g, DataFile& f, int format, int c1, int c2, const DataBlock<double>& a);
void writeDataFileInt2d(const Global& g, DataFile& f, int format, int r1, int r2, int c1, int c2,
                        const DataBlock<const int>& a);
void writeDataFileReal2d(const Global& g, DataFile& f, int format, int r1, int r2, int c1, int c2,
                         const DataBlock<const double>& a);
void writeDataFileReal1d(const Global& g, DataFile& f, int format, int c1, int c2, const DataBlock<const double>& a);

// Generic names.
inline void readDataFile(const Global& g, DataFile& f, int format, int r1, int r2, int c1, int c2,
                         const DataBlock<int>& a) {
  readDataFileInt2d(g, f, format, r1, r2, c1, c2, a);
}
inline void readDataFile(const Global& g, DataFile& f, int format, int r1, int r2, int c1, int c2,
                         const DataBlock<double>& a) {
  readDataFileReal2d(g, f, format, r1, r2, c1, c2, a);
}
inline void readDataFile(const Global& g, DataFile& f, int format, int c1, int c2, const DataBlock<double>& a) {
  readDataFileReal1d(g, f, format, c1, c2, a);
}
inline void writeDataFile(const Global& g, DataFile& f, int format, int r1, int r2, int c1, int c2,
                          const DataBlock<const int>& a) {
  writeDataFileInt2d(g, f, format, r1, r2, c1, c2, a);
}
inline void writeDataFile(const Global& g, DataFile& f, int format, int r1, int r2, int c1, int c2,
                          const DataBlock<const double>& a) {
  writeDataFileReal2d(g, f, format, r1, r2, c1, c2, a);
}
inline void writeDataFile(const Global& g, DataFile& f, int format, int c1, int c2,
                          const DataBlock<const double>& a) {
  writeDataFileReal1d(g, f, format, c1, c2, a);
}

}  // namespace vorn
