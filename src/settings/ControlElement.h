#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

/// An on-screen control the player can move, scale and fade; its layout is stored by id, so
/// every control with the same id looks the same.
class ControlElement : public engine::MonoBehaviour {
 public:
  std::string _idName;
  engine::Ref<engine::RectTransform> _targetTransform;
  /// Carries the opacity; may be absent.
  engine::Ref<engine::CanvasGroup> _canvasGroup;

  /// Ahead of the ordinary components in each frame phase.
  int ExecutionOrder() const override { return -5; }

  const std::string& Id() const { return _idName; }
  engine::RectTransform* Target() const { return _targetTransform.get(); }
  const engine::Vector2& Position() const { return _position; }
  /// Moves the control at once and stores x and y.
  void SetPosition(const engine::Vector2& position);
  float Scale() const { return _scale; }
  /// Multiplier of the control's design scale; stores the whole layout.
  void SetScale(float scale);
  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha);

  /// Restores the stored layout; the first time, stores the design one.
  void OnEnable() override;
  /// Takes the design position, scale and opacity once.
  void EnsureDefaults();
  void ApplyToTransform();
  void ResetToDefault();
  void SaveAll();

 private:
  bool _defaultsCached = false;
  engine::Vector2 _initialPosition;
  float _initialScale = 1;
  float _initialAlpha = 1;
  engine::Vector2 _position;
  float _scale = 1;
  float _alpha = 1;
};
