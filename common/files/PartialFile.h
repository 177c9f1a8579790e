// Files that must never be seen half-written (grid, topology, solution,
// wall-coordinates and plot files, and plt3dvorn3d's grid) are written under
// a temporary name beside the final one and take their name only when they
// are complete. Header-only, so that plt3dvorn3d, which links nothing of the
// case library, uses the same two steps.
#pragma once

#include <cerrno>
#include <cstdio>
#include <string>

namespace vorn {

// The temporary name of a file being written: the name and ".part".
inline std::string partialFileName(const std::string& name) { return name + ".part"; }

// Gives the complete file written under partialFileName(name) its name,
// replacing a file of that name in one step. When that fails the temporary
// file is removed and false returned, errno telling why the rename failed.
inline bool namePartialFile(const std::string& name) {
  const std::string tmp = partialFileName(name);
  if (std::rename(tmp.c_str(), name.c_str()) == 0) return true;
  const int why = errno;
  std::remove(tmp.c_str());
  errno = why;
  return false;
}

}  // namespace vorn
