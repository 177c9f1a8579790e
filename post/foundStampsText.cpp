#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "FileNames.h"
#include "Post.h"
#include "NumberText.h"

namespace vorn {

std::string foundStampsText(const Global& g) {
  // The name of any stamp shows the prefix of them all.
  const std::string name = solutionFileName(g, "", 0, 0.0);
  const std::string prefix = name.substr(0, name.rfind('_') + 1);
  std::vector<std::pair<double, std::string>> stamps;  // by iteration or time
  std::error_code ec;
  const std::string dir = g.inputDir.empty() ? "." : g.inputDir;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    if (file.size() <= prefix.size() || file.compare(0, prefix.size(), prefix) != 0 || !it->is_regular_file(ec))
      continue;
    // A stamp is what the solution writer makes of its iteration or time:
    // the stamp of the value it reads as must be the stamp itself. Another
    // reading of a number ("0x10", "1e3", "inf", "nan") or a left-over
    // "<name>.part" is none.
    const std::string stamp = file.substr(prefix.size());
    const std::optional<double> read = parseReal(stamp);
    if (!read) continue;
    const double value = *read;
    if (g.flowType == FLOW_UNSTEADY ? timeStamp(value) == stamp
                                    : value >= INT_MIN && value <= INT_MAX &&
                                          iterationStamp(static_cast<int>(value)) == stamp)
      stamps.push_back({value, stamp});
  }
  if (stamps.empty()) return "(no solution file " + prefix + "* found)";
  std::sort(stamps.begin(), stamps.end());
  // A long list is cut: its first and last stamps tell the range.
  constexpr std::size_t kShown = 12;
  std::string text = "(solutions found:";
  for (std::size_t i = 0; i < stamps.size(); ++i) {
    if (stamps.size() > kShown && i == kShown - 2) {
      text += " ...,";
      i = stamps.size() - 2;
      continue;
    }
    text += " " + stamps[i].second + (i + 1 < stamps.size() ? "," : "");
  }
  return text + ")";
}

}  // namespace vorn
