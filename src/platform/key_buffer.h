#pragma once
// Keys typed but not yet read, in order.

#include <deque>
#include <string>

namespace lokr {

class KeyBuffer {
 public:
  void Push(std::string key_text) { keys_.push_back(std::move(key_text)); }
  bool Empty() const { return keys_.empty(); }
  size_t Size() const { return keys_.size(); }
  // The next key text and removes it, or the empty text.
  std::string Pop() {
    if (keys_.empty()) return {};
    std::string k = std::move(keys_.front());
    keys_.pop_front();
    return k;
  }
  void Clear() { keys_.clear(); }

 private:
  std::deque<std::string> keys_;
};

}  // namespace lokr
