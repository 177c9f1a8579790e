// The place of an input or file error, as the extra text of an error stop.
#pragma once

#include <string>
#include <string_view>

#include "Global.h"

namespace vorn {

// The place of an input error, as the extra text after the message: "File:
// <name>", then what is known, always in this order: ", line <n>",
// ", <blockWord> <header>" (with " of line <n>" for a block read as a whole),
// ", key <key>", ", region <r>", ", patch <p>".
struct InputPlace {
  std::string_view file = {};
  long long line = 0;  // 0: not known
  std::string_view blockWord = "block";
  std::string_view block = {};
  long long blockLine = 0;
  std::string_view key = {};
  int region = 0;
  long long patch = 0;
  std::string text() const;
};

// errorStop with the place as extra text, followed by after (as written: a
// caller that adds a sentence starts it with ". ").
[[noreturn]] void errorStop(const Global& global, int code, const InputPlace& place, std::string_view after = {});

}  // namespace vorn
