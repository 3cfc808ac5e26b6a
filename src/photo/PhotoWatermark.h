#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/RenderTexture.h"
#include "photo/PhotoStamp.h"
#include "photo/PhotoWatermarkSettings.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
namespace render {
class Camera;
}
}  // namespace engine

namespace Corvane::Drone::PostFX {

/// The logo every photo carries: where and how large it lands, and an off-screen rig of its own
/// (an orthographic camera over a world-space canvas far below the scene) that renders it over
/// black and over white for the stamp.
class PhotoWatermark {
 public:
  /// The rig is built under `owner` on the first stamp.
  explicit PhotoWatermark(engine::Transform* owner);
  ~PhotoWatermark();
  PhotoWatermark(const PhotoWatermark&) = delete;
  PhotoWatermark& operator=(const PhotoWatermark&) = delete;

  /// The stamp for a photo of that size, or none when there is nothing to draw. Main thread only
  /// (it renders); the rig is inactive again afterwards, also on failure.
  std::shared_ptr<const PhotoStamp> Prepare(int photoWidth, int photoHeight, const PhotoWatermarkSettings& settings);
  /// Destroys the rig, if any.
  void Dispose();
  /// The rig's root; none before the first stamp and after Dispose.
  engine::GameObject* rig() const { return _root.get(); }

  /// Local z of the watermark camera, and the rig's local position under its owner.
  static constexpr float OffscreenDepth = -5;
  static constexpr float OffscreenOriginY = -10000;

  struct Size {
    int width = 0, height = 0;
    friend bool operator==(const Size&, const Size&) = default;
  };
  struct Point {
    int x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
  };

  /// True when the settings draw something: a sprite that is set or a text that is not empty,
  /// at an opacity above 0.
  static bool HasLogo(const PhotoWatermarkSettings& settings);
  /// The logo box in photo pixels: at least 8 per side, at most the photo's side.
  static Size BoxSize(int photoWidth, int photoHeight, const PhotoWatermarkSettings& settings);
  /// The box's lower-left corner, counted from the photo's left column and bottom row.
  static Point Origin(int photoWidth, int photoHeight, Size box, const PhotoWatermarkSettings& settings);
  /// Renders per side: 1, 2 or 4, lowered until the enlarged box fits the texture limit.
  static int SupersampleFactor(int supersample, Size box, int maxTextureSize);

 private:
  void BuildRig();
  void LayOut(Size box, bool hasSprite, bool hasText, const PhotoWatermarkSettings& settings);
  std::vector<uint8_t> RenderOver(const engine::Color& background, const engine::render::RenderTextureRef& texture,
                                  Size box);

  engine::Ref<engine::Transform> _owner;
  engine::Ref<engine::GameObject> _root;
  engine::Ref<engine::render::Camera> _camera;
  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<engine::RectTransform> _canvasRect;
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::Text> _text;
};

}  // namespace Corvane::Drone::PostFX
