#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Our own log lines (not the texts the game defines) name where they come from the same way:
/// "[Category] message".
class LogCategory {
 public:
  constexpr explicit LogCategory(std::string_view name) : name_(name) {}

  std::string Line(std::string_view message) const;
  void Log(std::string_view message) const;
  void Warning(std::string_view message) const;
  void Error(std::string_view message) const;

 private:
  std::string_view name_;
};

}  // namespace engine
