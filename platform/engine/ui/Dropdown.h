#pragma once

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"

namespace engine {

/// A list of text options with one chosen entry.
class Dropdown : public MonoBehaviour {
 public:
  const std::vector<std::string>& options() const { return options_; }
  void ClearOptions() {
    options_.clear();
    value_ = 0;
  }
  void AddOptions(const std::vector<std::string>& options) { options_.insert(options_.end(), options.begin(), options.end()); }
  int value() const { return value_; }
  /// Chooses an entry; held within the list.
  void SetValueWithoutNotify(int value) {
    value_ = options_.empty() ? 0 : (value < 0 ? 0 : (value >= static_cast<int>(options_.size()) ? static_cast<int>(options_.size()) - 1 : value));
  }
  /// The chosen entry's text; empty for an empty list.
  std::string selectedText() const { return options_.empty() ? std::string() : options_[static_cast<std::size_t>(value_)]; }

 private:
  std::vector<std::string> options_;
  int value_ = 0;
};

}  // namespace engine
