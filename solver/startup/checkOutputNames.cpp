#include <dirent.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FileNames.h"
#include "InputFiles.h"
#include "Monitor.h"
#include "NumberText.h"
#include "StartUp.h"

namespace vorn {

void checkOutputNames(Global& g) {
  const bool unsteady = g.flowType == FLOW_UNSTEADY;
  const std::string startStamp = unsteady ? timeStamp(g.physTime) : iterationStamp(g.iter);
  const std::string startName = solutionFileName(g, g.outputDir, g.iter, g.physTime);
  const std::string prefix = startName.substr(0, startName.size() - startStamp.size());
  const std::size_t slash = prefix.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : prefix.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? prefix : prefix.substr(slash + 1);
  // A stamp stands for the iteration or the time (rounded) it is written of:
  // the run saves under the stamps after its start up to its end.
  const auto value = [unsteady](const std::string& stamp) -> std::optional<double> {
    if (!unsteady) {
      const std::optional<int> iter = parseInt(stamp);
      if (iter && iterationStamp(*iter) == stamp) return *iter;
      return std::nullopt;
    }
    const std::optional<double> time = parseReal(stamp);
    if (time && timeStamp(*time) == stamp) return time;
    return std::nullopt;
  };
  const double after = *value(startStamp);
  const double upTo = *value(unsteady ? timeStamp(g.maxTime) : iterationStamp(g.maxIter));
  std::vector<std::string> names;
  // The names of those stamps in use (a folder that cannot be listed has
  // none to tell).
  if (DIR* d = ::opendir(dir.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      const std::string_view entry = e->d_name;
      if (entry.size() <= base.size() || entry.compare(0, base.size(), base) != 0) continue;
      const std::string stamp(entry.substr(base.size()));
      const std::optional<double> v = value(stamp);
      if (v && *v > after && *v <= upTo) names.push_back(prefix + stamp);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
  }
  // The history files, which the run opens next.
  if (g.myProc == 0) {
    names.push_back(historyFileName(g, "_rconv", g.converFormat));
    if (g.thrustType != THRUST_NONE) names.push_back(historyFileName(g, "_rthrust", g.thrustFormat));
  }
  for (int ip = 1; ip <= g.nProbes; ++ip) {
    const int r = g.probes(ip, 1);
    if (r >= 1 && r <= g.nRegions && isOwned(g, regionOf(g, r))) names.push_back(probeFileName(g, ip));
  }
  for (const std::string& name : names) refuseUnwritableOutput(g, name);
  // The folder takes the temporary file of the last solution the run may
  // save, whose stamp is the longest.
  checkOutputFolder(g, solutionFileName(g, g.outputDir, g.maxIter, g.maxTime));
}

}  // namespace vorn
