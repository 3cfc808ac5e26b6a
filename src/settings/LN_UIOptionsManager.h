#pragma once

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

/// The template's older options panel: controller type, three graphics levels and two volumes,
/// kept in the encrypted preferences.
class LN_UIOptionsManager : public engine::MonoBehaviour {
 public:
  /// Found in the scene on first use when unset.
  static LN_UIOptionsManager* Instance();
  /// After any option changed (nothing listens yet).
  static engine::StaticEvent<> OnOptionsChanged;

  engine::Ref<engine::Toggle> touch, tilt, joystick;
  engine::Ref<engine::Toggle> low, med, high;
  engine::Ref<engine::Slider> masterVolume, musicVolume;

  void Awake() override;
  void OnDestroy() override;
  /// Shows the stored controller type, the engine's level and the volumes.
  void OnEnable() override;

  /// Toggle handler: the toggle's object name picks the controller type.
  void SetControllerType(engine::Toggle* toggle);
  void SetMasterVolume(engine::Slider* slider);
  void SetMusicVolume(engine::Slider* slider);
  /// Graphics level 0..2.
  void SetQuality(int level);
  void OnUpdate();
  void QuitGame();

 private:
  void ShowController(engine::Toggle* on);
  void ShowLevel(int level);
};
