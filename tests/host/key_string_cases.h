#pragma once
// Key strings as the key tests write and print them.
#include <optional>
#include <string>

#include "platform/keys.h"

namespace tessoly::testing {

inline std::string ext(int scanCode) { return keys::extended(static_cast<unsigned char>(scanCode)); }
inline std::string chr(int code) { return std::string(1, static_cast<char>(code)); }

// "0 59 " for F1, "nothing" for no key string: readable in a failure's message.
inline std::string describe(const std::optional<std::string>& key) {
  if (!key) return "nothing";
  std::string out;
  for (unsigned char c : *key) out += std::to_string(c) + " ";
  return out;
}

}  // namespace tessoly::testing
