#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "DataFile.h"

namespace vorn {

// A directory under the temporary name (left there by anyone) makes the
// exclusive create fail with "File exists", which hides what is in the way.
std::string partialFileFailure(const std::string& tmpName) {
  const int why = errno;
  struct stat st;
  const bool directory = why == EEXIST && lstat(tmpName.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  return ". Cannot create " + tmpName + ": " + (directory ? "a directory has that name" : std::strerror(why)) + ".";
}

}  // namespace vorn
