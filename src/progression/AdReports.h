#pragma once

#include <string>

namespace AdWrappers {

/// "Ad Shown".
struct AdInfo {
  std::string placement;
  std::string type;

  template <class V>
  void Fields(V& v) {
    v("placement", placement);
    v("type", type);
  }
};

/// "Ad Failed".
struct AdFailInfo {
  std::string placement;
  std::string type;
  std::string stage;
  std::string error;

  template <class V>
  void Fields(V& v) {
    v("placement", placement);
    v("type", type);
    v("stage", stage);
    v("error", error);
  }
};

/// "Ad Reward".
struct AdRewardInfo {
  std::string placement;
  bool granted = false;
  float watchedSeconds = 0;

  template <class V>
  void Fields(V& v) {
    v("placement", placement);
    v("granted", granted);
    v("watchedSeconds", watchedSeconds);
  }
};

/// What both ad wrappers do alike around their SDK component's events.
class AdReports {
 public:
  static constexpr size_t MaxErrorLength = 64;

  /// The game goes silent while an ad is on screen.
  static void Shown(const std::string& placement);
  /// The player's general volume comes back.
  static void Closed();
  static void ShownEvent(const std::string& placement, const std::string& type);
  static void Failed(const std::string& placement, const std::string& type, const std::string& stage, const std::string& error);
};

}  // namespace AdWrappers
