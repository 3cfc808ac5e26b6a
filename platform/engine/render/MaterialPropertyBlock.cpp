#include "engine/render/MaterialPropertyBlock.h"

#include <mutex>
#include <string>
#include <set>

namespace engine::render {

std::string_view TextureName(std::string_view name) {
  // Never emptied: handles of any frame may still point into it. A game has a few dozen names.
  static std::mutex lock;
  static std::set<std::string, std::less<>> names;
  std::lock_guard hold(lock);
  auto it = names.find(name);
  if (it == names.end()) it = names.emplace(name).first;
  return *it;
}

}  // namespace engine::render
