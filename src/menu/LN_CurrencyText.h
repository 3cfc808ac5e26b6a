/*
 * Declares a money label whose two timings make a flash of about two seconds: one held, one
 * fading.
 */
#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tasks/Coroutine.h"

namespace engine {
class Routine;
class Text;
}  // namespace engine
class PlayerManager;

/// The money label: follows the balance and flashes when it changes.
class LN_CurrencyText : public engine::MonoBehaviour {
 public:
  static constexpr float highlightDuration = 1;
  static constexpr float fadeDuration = 1;

  engine::Ref<engine::Text> text;
  std::string prefix = "$";
  engine::Color highlightColor{0.8509804f, 0.34117648f, 0.29411766f, 1};
  // Taken from the label in Awake, which overwrites a value set earlier.
  engine::Color originalColor;
  engine::Coroutine colorCoroutine;

  void UpdateUIInitial(int money);
  void UpdateUIWithFlash(int money);
  void StartColorFlash();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine ColorFlashRoutine();
  // The account subscribed to in OnEnable; null while there is no subscription, so OnDisable has
  // nothing to remove.
  engine::Ref<PlayerManager> account_;
};
