#pragma once

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedPhrase.h"

namespace engine {
class Button;
class GameObject;
class Text;
struct Locale;
}  // namespace engine

/// A map button that stays locked, showing the distance still to drive, until the total driven
/// distance reaches what its map requires.
class MapUnlockButton : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::GameObject> lockImage;
  engine::Ref<engine::GameObject> lockText;
  engine::Ref<engine::Text> lockLabel;
  std::vector<engine::Ref<engine::GameObject>> extraLockedObjects;
  float requiredDistanceKm = 0;
  engine::LocalizedPhrase metricProgress;
  engine::LocalizedPhrase imperialProgress;

  /// Every enabled button.
  static const std::vector<MapUnlockButton*>& active();
  static void RefreshAll();

  bool IsUnlocked() const;
  void Refresh();
  /// The remaining distance shown while locked.
  std::string ProgressText() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void LocaleChanged(const engine::Locale&) { Refresh(); }
  int localeHandler_ = 0;
};
