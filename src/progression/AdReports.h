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

/// Adds or removes a wrapper's handlers of the events both SDK components raise.
template <class Wrapper, class Source>
void FollowAdEvents(Wrapper* wrapper, Source* source, bool add) {
  auto follow = [wrapper, add](auto& event, auto method) {
    if (add)
      event.Add(wrapper, method);
    else
      event.Remove(wrapper, method);
  };
  follow(source->shown, &Wrapper::OnShown);
  follow(source->closed, &Wrapper::OnClosed);
  follow(source->clicked, &Wrapper::OnClicked);
  follow(source->impression, &Wrapper::OnImpression);
  follow(source->failedToLoad, &Wrapper::OnFailedToLoad);
  follow(source->failedToShow, &Wrapper::OnFailedToShow);
}

/// What both ad wrappers do alike around their SDK component's events.
class AdReports {
 public:
  static constexpr size_t MaxErrorLength = 64;
  /// The player's general volume in percent, stored by the settings screen.
  static constexpr const char* VolGenKey = "VolGen";

  /// The game goes silent while an ad is on screen.
  static void Shown(const std::string& placement);
  /// The player's general volume comes back.
  static void Closed();
  static void ShownEvent(const std::string& placement, const std::string& type);
  static void Failed(const std::string& placement, const std::string& type, const std::string& stage, const std::string& error);
};

}  // namespace AdWrappers
