#pragma once
// The keyboard buffer: key strings as the DOS keyboard delivered them (platform/keys.h names them).
#include <deque>
#include <string>

namespace tessoly {

class Keyboard {
 public:
  void push(std::string key) { keys_.push_back(std::move(key)); }
  // The oldest waiting key string, or an empty string when none waits.
  std::string take() {
    if (keys_.empty()) return {};
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }
  bool empty() const { return keys_.empty(); }
  void clear() { keys_.clear(); }

 private:
  std::deque<std::string> keys_;
};

}  // namespace tessoly
