#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Sprite.h"
#include "photo/LogoPosition.h"

namespace Corvane::Drone::PostFX {

/// The logo every drone photo carries: a sprite, a text or both, values set in scene data.
struct PhotoWatermarkSettings {
  /// Drawn to the left of the text when both are on.
  bool useSprite = true;
  std::shared_ptr<const engine::Sprite> sprite;
  engine::Color spriteColor = engine::Color::white();
  bool useText = true;
  std::string text = "Moon Lane";
  /// Font asset name; empty keeps the text element's default font.
  std::string font;
  engine::Color textColor = engine::Color::white();
  /// Font style flags of the text renderer; 1 is bold.
  int textStyle = 1;
  LogoPosition position = LogoPosition::BottomRight;
  /// Box width and height as fractions of the photo's, so the logo keeps its size at x1, x2, x4.
  engine::Vector2 sizePercent{0.22f, 0.08f};
  /// Gap to the photo edge as fractions of the photo's width and height.
  engine::Vector2 marginPercent{0.03f, 0.03f};
  /// 0..1.
  float opacity = 1;
  /// Render layer of the off-screen rig; only the watermark camera draws it.
  int layer = 5;
  /// A renderer without post-processing or custom features, so looks and rain never land on the logo.
  int rendererIndex = 1;
  /// 1..4 renders per side averaged down; 1 is off.
  int supersample = 2;
};

}  // namespace Corvane::Drone::PostFX
