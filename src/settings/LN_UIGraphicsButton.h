#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"

/// A button of the template's three graphics levels; the engine's current level shows marked.
class LN_UIGraphicsButton : public engine::MonoBehaviour {
 public:
  enum class GraphicsLevel { Low = 0, Medium = 1, High = 2 };
  static constexpr engine::Color kMarkColor{0.667f, 1.0f, 0.0f, 1.0f};

  GraphicsLevel _graphicsLevel = GraphicsLevel::Low;
  engine::Ref<engine::Button> button;
  engine::Color defButtonColor = engine::Color::white();

  void Start() override;
  void OnDestroy() override;
  void Update() override;
  /// Switches the engine to this level; nothing is stored.
  void OnClick();
};
