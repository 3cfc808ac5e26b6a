#pragma once

#include <cstdint>
#include <memory>

namespace engine {
class GameObject;
class RectTransform;
struct Sprite;
}  // namespace engine

namespace GameInput {

/// The one glowing rounded frame that follows the element UI navigation focuses: it fades in
/// and out, grows a little on arrival and pulses.
class UiSelectionHighlight {
 public:
  static constexpr int TextureSize = 64;
  static constexpr float Glow = 12.0f;
  static constexpr float Stroke = 3.0f;
  static constexpr float Radius = 14.0f;
  static constexpr float GlowStrength = 0.45f;
  static constexpr float Padding = 4.0f;
  static constexpr float FollowSharpness = 18.0f;
  static constexpr float FadeSpeed = 9.0f;
  static constexpr float PulsePeriod = 1.6f;
  static constexpr float PulseDepth = 0.3f;
  static constexpr float ArrivalGrowth = 14.0f;
  static constexpr float ArrivalSettleSpeed = 5.0f;
  static constexpr int SortingOrder = 30000;

  /// Once per late pass: the focused object, or null to fade out.
  static void Draw(engine::GameObject* object);
  /// The frame's texture alpha at a pixel: the outline opaque, a glow falling off outside it.
  static std::uint8_t FrameAlpha(int x, int y);
  /// The shared nine-slice sprite, made on first use.
  static const std::shared_ptr<const engine::Sprite>& FrameSprite();
  /// The frame's rectangle; null before the first draw.
  static engine::RectTransform* Frame();
  static float Visibility();
  static float Arrival();

 private:
  static void FadeOut(float dt);
  static void Retarget(engine::GameObject* object);
  static void ApplyColour();
  static void Create();
};

}  // namespace GameInput
