#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

/// A licence plate: its type identifier ("rus2", "us1", "eu1", "cn1" ...) and its text as shown,
/// groups separated by single spaces. Stored as {"c":...,"t":...} inside the tuning record.
struct PlateHolder {
  /// Plate type identifier.
  std::string c;
  /// Plate text.
  std::string t;

  PlateHolder() = default;
  PlateHolder(std::string c, std::string t) : c(std::move(c)), t(std::move(t)) {}

  /// Equal when both text and type are equal (ordinal).
  friend bool operator==(const PlateHolder& a, const PlateHolder& b) { return a.t == b.t && a.c == b.c; }

  /// Combines the text, then the type.
  std::size_t Hash() const;

  template <class V>
  void Fields(V& v) {
    v("c", c);
    v("t", t);
  }
};

template <>
struct std::hash<PlateHolder> {
  std::size_t operator()(const PlateHolder& holder) const noexcept { return holder.Hash(); }
};
