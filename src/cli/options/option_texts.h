#pragma once
// Option texts by key, each option bound to its text in the map. The setup makes the keys
// and a parse writes only the texts, so assigning texts of the same keys assigns each
// text in place: the options' references stay good when a kept parser's options are put
// back (KeptOptions).

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lokr::cli {

class OptionTexts {
 public:
  using Map = std::map<std::string, std::string, std::less<>>;

  OptionTexts() = default;
  OptionTexts(const OptionTexts&) = default;
  OptionTexts(OptionTexts&&) = default;
  OptionTexts& operator=(OptionTexts&&) = default;
  ~OptionTexts() = default;

  OptionTexts& operator=(const OptionTexts& other) {
    if (this == &other) return *this;
    const bool same_keys =
        texts_.size() == other.texts_.size() &&
        std::equal(texts_.begin(), texts_.end(), other.texts_.begin(),
                   [](const auto& a, const auto& b) { return a.first == b.first; });
    if (!same_keys) {
      texts_ = other.texts_;
      return *this;
    }
    auto from = other.texts_.begin();
    for (auto& [key, text] : texts_) text = (from++)->second;
    return *this;
  }

  std::string& operator[](std::string_view key) {
    const auto it = texts_.find(key);
    return it != texts_.end() ? it->second : texts_[std::string(key)];
  }
  const std::string& at(std::string_view key) const {
    const auto it = texts_.find(key);
    if (it == texts_.end()) throw std::out_of_range("no option text " + std::string(key));
    return it->second;
  }
  Map::const_iterator find(std::string_view key) const { return texts_.find(key); }
  Map::iterator find(std::string_view key) { return texts_.find(key); }
  Map::const_iterator begin() const { return texts_.begin(); }
  Map::const_iterator end() const { return texts_.end(); }
  Map::iterator begin() { return texts_.begin(); }
  Map::iterator end() { return texts_.end(); }
  Map::iterator erase(Map::iterator it) { return texts_.erase(it); }

 private:
  Map texts_;
};

}  // namespace lokr::cli
