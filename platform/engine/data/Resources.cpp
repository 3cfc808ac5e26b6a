/*
 * Turns a resource name into the text of an asset file and keeps the parsed results in one
 * process-wide cache. The Load template drives the order: look in the cache, read the text, parse
 * it, then hand the object to the cache, which returns the instance to share. The cache holds its
 * objects as untyped pointers, so the type index used as key is what makes the cast back to T
 * valid.
 */
#include "engine/data/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/LogCategory.h"
#include "engine/core/Reset.h"
#include "engine/data/DataPaths.h"

namespace engine {
namespace {

constexpr LogCategory kLog{"Resources"};

using TypeCache = std::map<std::string, std::shared_ptr<const void>, std::less<>>;

// Type comes first, so one name loaded as two types gives two independent entries.
struct ResourceState {
  std::map<std::type_index, TypeCache> cache;
};

ResourceState& State() {
  static ResourceState state;
  return state;
}

// Drops only the cache's own references; an asset held elsewhere lives on, while the next load
// makes a new one.
const bool registered = OnReset([] {
  State().cache.clear();
});

// Names come from data and code alike: keep them inside the assets folder.
bool IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos ||
      name.find('\\') != std::string_view::npos) {
    return false;
  }
  size_t start = 0;
  // The bound includes size() so that a trailing slash is caught: "config/" leaves start at 7,
  // equal to the size, and the empty last part is refused.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    std::string_view part = name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

}  // namespace

std::optional<std::string> Resources::ReadText(std::string_view name) {
  if (!IsSafeName(name)) return std::nullopt;
  auto base = DataPaths::AssetsDir() / std::string(name);
  for (const char* extension : {".json", ".txt"}) {
    // The extension is appended, not substituted, so a name with a dot such as "a.b" becomes
    // "a.b.json".
    if (auto text = ReadFile(base.string() + extension)) return text;
  }
  return std::nullopt;
}

std::shared_ptr<const void> Resources::Cached(std::type_index type, std::string_view name) {
  auto& cache = State().cache;
  auto byType = cache.find(type);
  if (byType == cache.end()) return nullptr;
  auto it = byType->second.find(name);
  return it == byType->second.end() ? nullptr : it->second;
}

std::shared_ptr<const void> Resources::Keep(std::type_index type, std::string_view name,
                                            std::shared_ptr<const void> asset) {
  auto& entries = State().cache[type];
  auto it = entries.find(name);
  // The entry already there wins, so callers share one object.
  if (it != entries.end()) return it->second;
  entries.emplace(std::string(name), asset);
  return asset;
}

void Resources::Unload(const void* asset) {
  if (asset == nullptr) return;
  for (auto& [type, entries] : State().cache) {
    std::erase_if(entries, [&](const auto& entry) { return entry.second.get() == asset; });
  }
}

void Resources::UnloadUnusedAssets() {
  for (auto& [type, entries] : State().cache) {
    // A count of 1 means the cache's own reference is the last one.
    std::erase_if(entries, [](const auto& entry) { return entry.second.use_count() == 1; });
  }
}

void Resources::ReportUnreadable(std::string_view name, std::string_view reason) {
  kLog.Error("The resource \"" + std::string(name) + "\" could not be read: " + std::string(reason) + ".");
}

}  // namespace engine
