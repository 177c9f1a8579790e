#include <string>
#include <vector>

#include "BcInputHelpers.h"
#include "CaseInput.h"

namespace vorn {

namespace {

// Free-format reads of a distribution file; any failure is a read error that names the file.
class DistributionReader {
 public:
  DistributionReader(const Global& g, std::FILE* f, const std::string& name) : g_(g), f_(f), name_(name) {}

  // The first `count` items of one read, which starts on a new line and may continue over further lines.
  std::vector<std::string> items(std::size_t count) {
    std::vector<std::string> out;
    std::string line;
    while (out.size() < count) {
      if (readInputLine(f_, line) != LineStatus::Ok) fail();
      for (std::string_view item : freeFormatItems(line)) {
        out.emplace_back(item);
        if (out.size() == count) break;
      }
    }
    return out;
  }

  int integer(const std::string& item) {
    std::optional<int> v = parseInt(item);
    if (!v) fail();
    return *v;
  }

  double real() {
    std::optional<double> v = parseReal(items(1)[0]);
    if (!v) fail();
    return *v;
  }

  [[noreturn]] void fail() { errorStop(g_, ERR_CANNOT_READ_FILE, "File: " + name_); }

 private:
  const Global& g_;
  std::FILE* f_;
  const std::string& name_;
};

}  // namespace

void readBcFromFile(Global& g, const std::string& fileName, Patch& patch) {
  const std::string name(trimTrailingBlanks(fileName));
  std::FILE* f = std::fopen(name.c_str(), "r");
  if (f == nullptr) errorStop(g, ERR_CANNOT_OPEN_FILE, "File: " + name);
  DistributionReader in(g, f, name);

  // Face counts first, then one value per line, variable by variable, the
  // first in-face direction running fastest.
  std::vector<std::string> counts = in.items(2);
  const int n1 = in.integer(counts[0]);
  const int n2 = in.integer(counts[1]);
  if (n1 != patchFaces1(patch) || n2 != patchFaces2(patch)) errorStop(g, ERR_DISTRIBUTION_DIMENSION);

  const long long first = -static_cast<long long>(n1);
  const long long last = static_cast<long long>(n1) * (n2 - 1) - 1;
  for (int v = 1; v <= patch.nBcVar; ++v)
    for (long long c = first; c <= last; ++c) patch.bcValues(v, c) = in.real();

  if (std::fclose(f) != 0) errorStop(g, ERR_CANNOT_CLOSE_FILE, "File: " + name);
}

}  // namespace vorn
