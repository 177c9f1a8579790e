/*
 * Builds the place text of an input error from the fields that are set, and stops with it.
 */
#include "InputPlace.h"

#include "ModError.h"

namespace vorn {

std::string InputPlace::text() const {
  std::string t = "File: " + std::string(file);
  if (line > 0) t += ", line " + std::to_string(line);
  if (!block.empty()) {
    t += ", " + std::string(blockWord) + " " + std::string(block);
    // The block's line is written only together with its header; without a header blockLine is
    // ignored.
    if (blockLine > 0) t += " of line " + std::to_string(blockLine);
  }
  if (!key.empty()) t += ", key " + std::string(key);
  if (region > 0) t += ", region " + std::to_string(region);
  if (patch > 0) t += ", patch " + std::to_string(patch);
  return t;
}

void errorStop(const Global& global, int code, const InputPlace& place, std::string_view after) {
  errorStop(global, code, place.text() + std::string(after));
}

}  // namespace vorn
