#pragma once
// The keyboard buffer: key strings as the DOS keyboard delivered them. A key string is one
// character for an ordinary key, or NUL followed by the scan code for an extended key.
#include <deque>
#include <string>

namespace tessoly {

using KeyString = std::string;

// Builds the key string of an extended key: NUL followed by its scan code.
inline KeyString extendedKey(unsigned char scanCode) { return KeyString{'\0', static_cast<char>(scanCode)}; }

class Keyboard {
 public:
  void push(KeyString key) { keys_.push_back(std::move(key)); }
  // The oldest waiting key string, or an empty string when none waits.
  KeyString take() {
    if (keys_.empty()) return {};
    KeyString key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }
  bool empty() const { return keys_.empty(); }
  void clear() { keys_.clear(); }

 private:
  std::deque<KeyString> keys_;
};

}  // namespace tessoly
