#include "account/PlateHolder.h"

std::size_t PlateHolder::Hash() const {
  std::size_t hash = std::hash<std::string>{}(t);
  // Order matters: (t, c) and (c, t) must not collide by construction.
  hash ^= std::hash<std::string>{}(c) + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
  return hash;
}
