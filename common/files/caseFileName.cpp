/*
 * Joins directory, case name and suffix; no separator is added, so dir must end with its own.
 */
#include "FileNames.h"
#include "Global.h"
#include "Text.h"

namespace vorn {

std::string caseFileName(const Global& g, std::string_view dir, std::string_view suffix) {
  std::string name(trimTrailingBlanks(dir));
  name += trimTrailingBlanks(g.casename);
  name += suffix;
  return name;
}

}  // namespace vorn
