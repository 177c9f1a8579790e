// Shared helpers of the history files: file names and the header layouts.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "FileNames.h"
#include "Monitor.h"
#include "Text.h"

namespace vorn {

std::string caseName(const Global& g) { return std::string(trimTrailingBlanks(g.casename)); }

std::string historyPrefix(const Global& g) { return caseFileName(g, g.outputDir, ""); }

std::string historyExtension(int form) { return form == PLOT_FORMAT_TECPLOT ? ".tec" : ".l2d"; }

std::string historyFileName(const Global& g, const std::string& suffix, int form) {
  return historyPrefix(g) + suffix + historyExtension(form);
}

std::FILE* openHistoryFile(const std::string& name, bool append) {
  if (!append) return std::fopen(name.c_str(), "w");
  // An existing file only: append mode of fopen would create a missing one.
  const int fd = ::open(name.c_str(), O_WRONLY | O_APPEND);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, "a");
  if (!f) ::close(fd);
  return f;
}

bool continuesEarlierRun(const Global& g) {
  if (g.flowType == FLOW_STEADY) return g.iter > 1;
  if (g.flowType == FLOW_UNSTEADY) return g.physTime > 0.0;
  return false;
}

bool writeHistoryHeader(std::FILE* f, int form, const HistoryHeader& h) {
  std::string text;
  if (form == PLOT_FORMAT_TECPLOT) {
    text = "TITLE=\"" + h.tecplotTitle + "\"\nVARIABLES=";
    for (std::size_t c = 0; c < h.columns.size(); ++c) {
      if (c > 0) text += ", ";
      text += "\"" + h.columns[c] + "\"";
    }
    text += "\n";
  } else {
    text = h.lumoTitle + "\n1\nFlow Domain\n" + h.countLine + "\n";
    for (const std::string& c : h.columns) text += c + "\n";
    text += "-1 0\n0 0 0\n" + h.zoneLabel + "\n";
  }
  return std::fputs(text.c_str(), f) != EOF;
}

}  // namespace vorn
