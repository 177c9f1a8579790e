// Line readers of the text input files (user input, boundary-condition input,
// distribution files, vnpost's control file).
//
// A file is read line by line; every line is a text of 256 characters (cut or
// padded with blanks). A block body runs up to and including the next line
// with "#" in column 1. Numbers are read in free format: the first item after
// a given column, items separated by blanks, tabs and commas.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Global.h"
#include "InputPlace.h"
#include "NumberText.h"
#include "Text.h"

namespace vorn {

constexpr int INPUT_LINE_LENGTH = 256;

// The most characters a line of a text input file may hold before its end:
// longer lines are cut to INPUT_LINE_LENGTH columns, but a "line" that runs
// on beyond this is no line of any input file (a file without line ends, a
// device that never ends) and stops the reading with error 22.
constexpr long long MAX_INPUT_LINE = 1 << 16;

// Why a file with a NUL byte is refused (after "File: <name>, line <n>: ").
constexpr std::string_view NUL_BYTE_TEXT = "holds a NUL byte (not a text file)";

// HoldsNul: the line holds a NUL byte, which no text input file does (a
// binary file, or text in UTF-16).
enum class LineStatus { Ok, End, Error, TooLong, HoldsNul };

// The line reader of every text input file: reads the next line whole into
// `line`, without its end (LF, CR LF, or a CR that ends the file; a CR
// elsewhere belongs to the line). A UTF-8 byte order mark (EF BB BF) at the
// start of the file is no part of the first line. TooLong for a line of more
// than MAX_INPUT_LINE characters (its end not counted), HoldsNul for one with
// a NUL byte.
LineStatus readTextLine(std::FILE* f, std::string& line);

// As readTextLine, the line cut or blank-padded to 256 characters.
LineStatus readInputLine(std::FILE* f, std::string& line);

// Skips a UTF-8 byte order mark when the file stands at its start.
void skipByteOrderMark(std::FILE* f);

// Opens a text input file for reading. Error 20 with "File: <name>" when it
// cannot be opened or is no regular file (a directory, a device such as
// /dev/null or /dev/zero, a pipe), which no input file can be.
std::FILE* openInputFile(const Global& g, const std::string& name);

// An open text input file read by the block readers: the stream, its name
// and the place the reading has reached, for the messages of errors and
// warnings.
struct InputFile {
  std::FILE* f = nullptr;
  std::string name;
  long long line = 0;                    // number of the last line read (1 for the first)
  std::string_view blockWord = "block";  // what a block of the file is called ("section" in the user input)
  std::string block;                     // header of the block being read ("# NUMERICS"), empty between blocks
  long long blockLine = 0;               // its line
  std::string closingLine;               // the line that closed the last block read (trailing blanks and tabs removed)
  // The headers of the file: one of them spelt otherwise (in another case,
  // with tabs, behind blanks) where a block's closing line belongs is warned of.
  std::span<const std::string_view> headers;
  // Warnings: a key line that names no key of its block prints one when warn
  // is set; otherKeys are keys of the block that another pass or program
  // reads, passed over here without a warning.
  bool warn = false;
  std::span<const std::string_view> otherKeys;
  // The case's switch of input warnings (Global::inputWarnings): when off,
  // no line of the file is warned of.
  bool warnings = true;
};

// Reads the next line of the file and counts it.
LineStatus readInputLine(InputFile& in, std::string& line);

// Where the reading stands, as the extra text of an error: "File: <name>,
// line <n>", inside a block ", <blockWord> <header>", then ", key <key>" when
// a key is given.
std::string inputPlace(const InputFile& in, std::string_view key = {});
// The block just read as a whole (a key it lacks, a value it holds): "File:
// <name>, <blockWord> <header> of line <n>", then ", key <key>".
std::string blockPlace(const InputFile& in, std::string_view key = {});
// An extra text followed by a place: "<text>. <place>" (no second full stop).
std::string withPlace(std::string_view text, const std::string& place);

// Why a line cannot be read: "no line end within 65536 characters" (TooLong)
// or NUL_BYTE_TEXT (HoldsNul).
std::string lineFailureText(LineStatus st);

// The error of a line that cannot be read (22, naming the file and the line).
[[noreturn]] void inputLineFailure(const Global& g, const InputFile& in, LineStatus st);

// Lines that are passed over although they look meant, each with a warning on
// standard output naming the line and the file: a key line (a word of
// letters, digits and underscores in column 1, a blank and a number) whose
// word is no key of its block; a key of the block followed by a tab instead
// of a blank, or behind blanks at the start of the line; a header line ("#",
// blanks and an upper-case word) that names no block of the file or stands
// where the closing line of a block belongs; a header of the file spelt
// otherwise (in another case, with a tab, no blank, more blanks or a
// no-break space after its "#", behind blanks or tabs, with "##" or the
// full-width sign U+FF03, with a "#", a no-break space, a form feed or a
// vertical tab after its name), between blocks, as a closing line or inside a
// block. A header line may end in blanks and tabs.
bool looksLikeKeyLine(std::string_view line);
bool looksLikeHeader(std::string_view line);
// Prints "WARNING - line <n> of <file>: <what>" (the line last read).
void warnSkippedLine(const InputFile& in, std::string_view what);
// The one of `headers` that the line spells, as written (trailing blanks and
// tabs aside) or otherwise (as listed above); nothing for a line that spells none.
std::optional<std::string_view> headerSpelt(std::string_view line, std::span<const std::string_view> headers);
// A line as a warning shows it: trailing blanks and tabs removed, then as
// shownText (Text.h) shows it.
std::string shownLine(std::string_view line);
// When `text` spells one of `headers` otherwise: the warning of it (no
// <blockWord> of the file, and how that one is written), and true.
bool warnMisspeltHeader(const InputFile& in, std::string_view text, std::span<const std::string_view> headers,
                        std::string_view blockWord);
// Enters the block whose header is the line just read: its header and line
// for the messages, whether it warns and the keys of it that another pass reads.
void enterBlock(InputFile& in, std::string_view header, bool warn, std::span<const std::string_view> otherKeys = {});

// Free-format items of a text: separated by blanks, tabs, commas and CRs
// (isValueSeparator, as in the data files).
std::vector<std::string_view> freeFormatItems(std::string_view text);
// Whether the item (a view into text) is followed directly by a comma and a
// digit: a decimal comma ("0,5"), of which free format would read the first
// part alone. Where one number is read, that is an error naming the line.
bool decimalCommaAfter(std::string_view text, std::string_view item);

// One free-format item is read as a number by parseReal or parseInt
// (NumberText.h).

// The first real, or the first two integers, of a text; nothing on a read failure.
std::optional<double> readFirstReal(std::string_view text);
bool readTwoInts(std::string_view text, int& a, int& b);

// Block body readers. Each reads from the current position of the open file up
// to and including the closing line. found[i] is 1 when keys[i] was read, and
// values[i] then holds its number; values of keys not found are left alone.
// Read failures and an end of file before the closing line end the program
// with error 22.

// Key lines only; the first line of a key counts.
void readSectionValues(const Global& g, InputFile& f, int nKeys, std::span<const std::string_view> keys,
                       std::span<double> values, std::span<int> found);

// Key lines and "REGION a b"; the last line of each kind counts. A range whose
// first region lies beyond nRegions is returned empty (lastRegion < firstRegion).
void readSectionRegionValues(const Global& g, InputFile& f, int nKeys, std::span<const std::string_view> keys,
                             std::span<double> values, int& firstRegion, int& lastRegion, std::span<int> found);

// As readSectionRegionValues, with "PATCH a b", "DISTRIB n" and "FILE" followed
// by a line holding a file name (kept as written, trailing blanks removed).
void readSectionPatchValues(const Global& g, InputFile& f, int nKeys, std::span<const std::string_view> keys,
                            std::span<double> values, int& firstRegion, int& lastRegion, int& firstPatch,
                            int& lastPatch, int& distrib, std::string& fileName, std::span<int> found);

// Bytes from the current position to the end of the file, -1 when unknown
// (not a regular file).
long long bytesLeft(std::FILE* f);

// A count line (the key and a number) followed by that many rows of nCol reals;
// table(row, col) over (1..nRows, 1..nCol). tableRead is 1 once a table was read.
// A count larger than the rest of the file can hold is error 22, before the
// table is allocated.
void readSectionTable(const Global& g, InputFile& f, std::string_view key, int nCol, int& nRows, RealArray& table,
                      int& tableRead);

// Reads a text file line by line: onLine receives every line (trailing blanks
// removed) and the open file, from which it may read on (the body of a
// block). Opening, reading and closing fail with errors 20, 22 and 21 and
// "File: " with the name.
void readTextFileLines(Global& g, const std::string& fileName,
                       const std::function<void(std::string_view line, InputFile& f)>& onLine);

// A text input file made of blocks: every line between blocks that equals a
// header (trailing blanks removed) calls that header's reader, which consumes
// the block; other lines are skipped. Opening, reading between blocks and
// closing fail with errors 20, 22 and 21 naming the file.
struct BlockReader {
  std::string_view header;
  void (*read)(Global&, InputFile&);
  std::span<const std::string_view> otherKeys = {};  // keys of the block that another pass reads
};
// Warnings of such a file (when the case's input warnings are on): a header
// line that is none of the readers' nor of otherHeaders (blocks that other
// programs or passes read), and in the blocks read, key lines of no key.
struct BlockFileWarnings {
  bool warn = true;
  std::string_view blockWord = "block";
  std::span<const std::string_view> otherHeaders = {};
};
void readBlockFile(Global& g, const std::string& fileName, std::span<const BlockReader> readers,
                   const BlockFileWarnings& warnings = {});

// Conversions of key values. nint|v| and round(v) end the program with error 90
// and the key's name when the result does not fit a 32-bit signed integer.
int nintAbs(const Global& g, double v, std::string_view key);
int nintAbsAtLeast1(const Global& g, double v, std::string_view key);
int roundSigned(const Global& g, double v, std::string_view key);

}  // namespace vorn
