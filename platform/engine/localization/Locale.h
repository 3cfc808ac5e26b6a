#pragma once

#include <string>

namespace engine {

/// A language the game is translated into: its code ("en", "ru", "pt-BR") and its own name.
struct Locale {
  std::string code;
  std::string name;

  friend bool operator==(const Locale& a, const Locale& b) { return a.code == b.code; }
};

}  // namespace engine
