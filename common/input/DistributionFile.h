// A distribution file of the boundary-condition input, read in free format:
// the face counts of the patch, then one value per read (each read starts on
// a new line, the rest of the line is ignored). Opening, reading (also an
// early end of the file) and closing fail with errors 20, 22 and 21 and
// "File: " with the name as written; face counts that do not fit the patch
// are error 504. A value with a decimal comma ("0,5") or one that begins with
// a comma (",5") is error 22. Nothing but blank lines may follow the last
// value read.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "BcInputHelpers.h"

namespace vorn {

class DistributionFile {
 public:
  DistributionFile(const Global& g, const std::string& fileName)
      : g_(g), name_(trimTrailingBlanks(fileName)), f_(openInputFile(g, name_)) {}
  DistributionFile(const DistributionFile&) = delete;
  DistributionFile& operator=(const DistributionFile&) = delete;
  ~DistributionFile() {
    if (f_ != nullptr) std::fclose(f_);
  }

  // The two face counts, which must be those of the patch.
  void checkFaceCounts(const Patch& patch) {
    std::vector<std::string> counts = items(2);
    const int n1 = integer(counts[0]);
    const int n2 = integer(counts[1]);
    if (n1 != patchFaces1(patch) || n2 != patchFaces2(patch))
      errorStop(g_, ERR_DISTRIBUTION_DIMENSION,
                place() + ": " + std::to_string(n1) + " x " + std::to_string(n2) + " faces, the patch has " +
                    std::to_string(patchFaces1(patch)) + " x " + std::to_string(patchFaces2(patch)));
  }

  // One value; a decimal comma after it ("0,5", of which the 0 alone would be
  // read) is error 22 naming the line, as in a key line.
  double real() {
    const std::string item = items(1)[0];
    std::optional<double> v = parseReal(item);
    if (!v) badValue<double>(item);
    if (!decimalComma_.empty())
      errorStop(g_, ERR_CANNOT_READ_FILE,
                place() + ": \"" + decimalComma_ + "\" is more than one number (the decimal mark is a point)");
    return *v;
  }

  // Closes the file. With `last` (no reader takes more values from it) the
  // lines after the last value read must be blank: a value or text there is
  // error 22 naming the file and the line.
  void close(bool last = true) {
    if (last) {
      std::string line;
      for (;;) {
        const LineStatus st = readInputLine(f_, line);
        if (st == LineStatus::End) break;
        ++line_;
        if (st == LineStatus::TooLong || st == LineStatus::HoldsNul)
          errorStop(g_, ERR_CANNOT_READ_FILE, place() + ": " + lineFailureText(st));
        if (st != LineStatus::Ok) errorStop(g_, ERR_CANNOT_READ_FILE, InputPlace{.file = name_});
        if (!freeFormatItems(line).empty())
          errorStop(g_, ERR_CANNOT_READ_FILE, place() + ": data after the last value of the file");
      }
    }
    std::FILE* f = f_;
    f_ = nullptr;
    if (std::fclose(f) != 0) errorStop(g_, ERR_CANNOT_CLOSE_FILE, InputPlace{.file = name_});
  }

 private:
  // The first `count` items of one read, which starts on a new line and may continue over further lines.
  std::vector<std::string> items(std::size_t count) {
    std::vector<std::string> out;
    std::string line;
    while (out.size() < count) {
      const LineStatus st = readInputLine(f_, line);
      if (st != LineStatus::End) ++line_;
      if (st == LineStatus::TooLong || st == LineStatus::HoldsNul)
        errorStop(g_, ERR_CANNOT_READ_FILE, place() + ": " + lineFailureText(st));
      if (st == LineStatus::End)
        errorStop(g_, ERR_CANNOT_READ_FILE,
                  InputPlace{.file = name_}.text() + ": the file ends after line " + std::to_string(line_));
      if (st != LineStatus::Ok) errorStop(g_, ERR_CANNOT_READ_FILE, InputPlace{.file = name_});
      for (std::string_view item : freeFormatItems(line)) {
        if (valueBeginsWithComma(line, static_cast<std::size_t>(item.data() - line.data())))
          errorStop(g_, ERR_CANNOT_READ_FILE, place() + ": \"," + shownText(item, 40) + "\" is no number");
        out.emplace_back(item);
        const std::string_view text = trimTrailingBlanks(line);
        decimalComma_ = decimalCommaAfter(text, item) ? shownLine(text.substr(item.data() - text.data())) : "";
        if (out.size() == count) break;
      }
    }
    return out;
  }

  int integer(const std::string& item) {
    std::optional<int> v = parseInt(item);
    if (!v) badValue<int>(item);
    return *v;
  }

  // Whether the lines after the one last read hold no value (read ahead and back).
  bool noValueFollows() {
    const off_t at = ftello(f_);
    bool none = at >= 0;
    std::string line;
    LineStatus st = LineStatus::Ok;
    while (none && (st = readInputLine(f_, line)) == LineStatus::Ok) none = freeFormatItems(line).empty();
    none = none && st == LineStatus::End;
    if (at < 0 || fseeko(f_, at, SEEK_SET) != 0) return false;
    return none;
  }

  // A value that is no number of its kind. A number with bytes glued to it
  // (a form feed, ^Z, a no-break space) and no value after it is the data
  // after the last value it would be on a line of its own.
  template <typename T>
  [[noreturn]] void badValue(const std::string& item) {
    if (numberBeforeGlued<T>(item) > 0 && noValueFollows())
      errorStop(g_, ERR_CANNOT_READ_FILE, place() + ": data after the last value of the file");
    errorStop(g_, ERR_CANNOT_READ_FILE,
              place() + ": \"" + shownText(item, 40) + "\" is no " + (std::is_same_v<T, int> ? "integer" : "number"));
  }

  std::string place() const { return InputPlace{.file = name_, .line = line_}.text(); }

  const Global& g_;
  std::string name_;
  std::FILE* f_;
  long long line_ = 0;  // lines read
  std::string decimalComma_;  // the last item taken and the rest of its line, when a decimal comma follows it
};

}  // namespace vorn
