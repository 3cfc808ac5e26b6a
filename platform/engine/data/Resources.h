#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/data/JsonUtility.h"

namespace engine {

namespace detail {
template <class T>
concept ResourceFromText = requires(std::string_view text) {
  { T::FromResourceText(text) } -> std::same_as<std::optional<T>>;
};
}  // namespace detail

/// Data tables by resource name. A name maps to assets/<name>.json, else assets/<name>.txt; it may
/// hold spaces and subfolders ("ban words en", "config/settings") but never "..", "." or an
/// absolute path. A type T is loadable when it has
///   - `static std::optional<T> FromResourceText(std::string_view text)` (TextAsset, JsonAsset), or
///   - a JsonUtility field declaration (`template <class V> void Fields(V&)`): read with FromJson.
/// Assets are loaded once and cached per type and name until unloaded.
class Resources {
 public:
  /// The asset, or null when missing (logs nothing: the caller decides). A file that cannot be
  /// read as T is logged as an error and gives null.
  template <class T>
  static std::shared_ptr<const T> Load(std::string_view name) {
    if (auto cached = Cached(typeid(T), name)) return std::static_pointer_cast<const T>(cached);
    auto text = ReadText(name);
    if (!text) return nullptr;
    std::shared_ptr<const T> asset;
    if constexpr (detail::ResourceFromText<T>) {
      auto parsed = T::FromResourceText(*text);
      if (!parsed) {
        ReportUnreadable(name, "its contents are not valid");
        return nullptr;
      }
      asset = std::make_shared<const T>(std::move(*parsed));
    } else if constexpr (detail::JsonRecord<T>) {
      try {
        auto record = JsonUtility::FromJson<T>(*text);
        if (!record) {
          ReportUnreadable(name, "it is empty");
          return nullptr;
        }
        asset = std::make_shared<const T>(std::move(*record));
      } catch (const JsonError& error) {
        ReportUnreadable(name, error.what());
        return nullptr;
      }
    } else {
      static_assert(detail::ResourceFromText<T> || detail::JsonRecord<T>,
                    "Resources: T needs FromResourceText or a JsonUtility Fields declaration");
    }
    return std::static_pointer_cast<const T>(Keep(typeid(T), name, asset));
  }

  /// Drops the cached copy of this asset; the next Load reads the file again.
  template <class T>
  static void UnloadAsset(const std::shared_ptr<const T>& asset) {
    Unload(asset.get());
  }
  /// Drops every cached asset that nobody else holds.
  static void UnloadUnusedAssets();

 private:
  static std::optional<std::string> ReadText(std::string_view name);
  static std::shared_ptr<const void> Cached(std::type_index type, std::string_view name);
  /// Caches the asset unless another load got there first; returns the cached one.
  static std::shared_ptr<const void> Keep(std::type_index type, std::string_view name,
                                          std::shared_ptr<const void> asset);
  static void Unload(const void* asset);
  static void ReportUnreadable(std::string_view name, std::string_view reason);
};

}  // namespace engine
