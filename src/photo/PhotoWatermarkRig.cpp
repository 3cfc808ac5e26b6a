/*
 * Renders the logo off screen twice, over black and over white, and packs both results into a
 * stamp. Prepare drives it: it measures the box, builds the rig if there is none, sets layer and
 * layout, then calls RenderOver once per background. RenderOver draws at an enlarged size, halves
 * the picture down to the box and reads the bytes back. The rig is kept between stamps and is
 * active only while Prepare renders, so layer, renderer and layout are set again for each stamp.
 */
#include <algorithm>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/DeviceInfo.h"
#include "engine/render/PipelineCameraData.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "photo/PhotoRender.h"
#include "photo/PhotoWatermark.h"

// The off-screen rig that renders the logo, and the stamp made from its two renders.
namespace Corvane::Drone::PostFX {

namespace {

using engine::render::RenderTexture;
using engine::render::RenderTextureRef;

// The RectTransform is ensured before the component is added, because LayOut later places the
// element through it.
template <class T>
T* CreateChild(const char* name, engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create(name);
  engine::RectTransform::Ensure(go);
  go->transform()->SetParent(parent, false);
  return go->AddComponent<T>();
}

// The camera selects what it draws by layer, so the children need the layer as well as the root.
void SetLayerRecursively(engine::Transform* t, int layer) {
  t->gameObject()->SetLayer(layer);
  for (int i = 0; i < t->childCount(); ++i) SetLayerRecursively(t->GetChild(i), layer);
}

// Zero offsets tie the edges to the anchors, so the element fills the parent's full height between
// the fractions `left` and `right` of its width.
void Stretch(engine::RectTransform* rect, float left, float right) {
  rect->SetAnchorMin({left, 0});
  rect->SetAnchorMax({right, 1});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetOffsetMin({0, 0});
  rect->SetOffsetMax({0, 0});
}

// Four 8-bit channels match the 4 bytes per pixel that BilinearCopy indexes, and there is no depth
// buffer. The callers release the texture explicitly when they are done with it.
RenderTextureRef Temporary(int width, int height) {
  auto texture = std::make_shared<RenderTexture>(width, height, engine::render::GraphicsFormat::R8G8B8A8_UNorm,
                                                 engine::render::GraphicsFormat::None);
  texture->Create();
  return texture;
}

// A filtered copy into a smaller texture: each pixel reads the source bilinearly at its centre,
// which for an exact halving is the mean of the four pixels below it.
void BilinearCopy(const RenderTexture& from, RenderTexture& to) {
  const int sw = from.width(), sh = from.height(), dw = to.width(), dh = to.height();
  const auto& src = from.pixelData();
  auto& dst = to.pixelData();
  dst.assign(static_cast<std::size_t>(dw) * static_cast<std::size_t>(dh) * 4, 0);
  // A source whose bytes don't match its size is not read; the target then stays all zero.
  if (src.size() != static_cast<std::size_t>(sw) * static_cast<std::size_t>(sh) * 4) return;
  const auto at = [&](int x, int y, int c) {
    // At the borders a neighbour can fall one pixel outside the source; clamping repeats the edge
    // pixel instead.
    x = std::clamp(x, 0, sw - 1);
    y = std::clamp(y, 0, sh - 1);
    return static_cast<float>(src[(static_cast<std::size_t>(y) * static_cast<std::size_t>(sw) + x) * 4 + c]);
  };
  for (int y = 0; y < dh; ++y)
    for (int x = 0; x < dw; ++x) {
      // Maps the target pixel's centre into the source. From width 4 to 2, x = 0 gives 0.5 * 2 -
      // 0.5 = 0.5, so columns 0 and 1 weigh half each; x = 1 gives 2.5, columns 2 and 3.
      const float fx = (x + 0.5f) * sw / dw - 0.5f, fy = (y + 0.5f) * sh / dh - 0.5f;
      const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
      const float tx = fx - x0, ty = fy - y0;
      for (int c = 0; c < 4; ++c) {
        const float v = (at(x0, y0, c) * (1 - tx) + at(x0 + 1, y0, c) * tx) * (1 - ty) +
                        (at(x0, y0 + 1, c) * (1 - tx) + at(x0 + 1, y0 + 1, c) * tx) * ty;
        dst[(static_cast<std::size_t>(y) * static_cast<std::size_t>(dw) + x) * 4 + c] =
            static_cast<uint8_t>(std::clamp(std::nearbyint(v), 0.0f, 255.0f));
      }
    }
}

// Remembers the active render texture when constructed and makes it active again when the scope
// ends, also on an exception.
struct ActiveRestore {
  RenderTextureRef previous = RenderTexture::active();
  ~ActiveRestore() { RenderTexture::SetActive(previous); }
};

}  // namespace

PhotoWatermark::PhotoWatermark(engine::Transform* owner) : _owner(owner) {}

PhotoWatermark::~PhotoWatermark() = default;

// Only the root is destroyed and cleared. The other references are not to be used after this until
// BuildRig has set them again; Prepare ensures that by testing the root.
void PhotoWatermark::Dispose() {
  if (_root) engine::Object::Destroy(_root.get());
  _root.reset();
}

void PhotoWatermark::BuildRig() {
  engine::GameObject* root = engine::GameObject::Create("Photo Watermark Rig");
  // Deactivated before anything is attached, so the rig does not show up until Prepare turns it
  // on.
  root->SetActive(false);
  if (_owner) root->transform()->SetParent(_owner.get(), false);
  root->transform()->SetLocalPosition({0, OffscreenOriginY, 0});
  _root = root;

  engine::GameObject* eye = engine::GameObject::Create("Watermark Camera");
  eye->transform()->SetParent(root->transform(), false);
  // The canvas stays at local z 0, 5 units from the camera and so between its clip planes at 0.01
  // and 100.
  eye->transform()->SetLocalPosition({0, 0, OffscreenDepth});
  auto* camera = eye->AddComponent<engine::render::Camera>();
  // It renders only when asked.
  camera->SetEnabled(false);
  camera->orthographic = true;
  camera->clearFlags = engine::render::CameraClearFlags::SolidColor;
  camera->nearClipPlane = 0.01f;
  camera->farClipPlane = 100;
  camera->allowHDR = false;
  camera->allowMSAA = true;
  auto* data = eye->AddComponent<engine::render::PipelineCameraData>();
  data->renderType = engine::render::CameraRenderType::Base;
  data->renderPostProcessing = false;
  data->volumeLayerMask = 0;
  data->renderShadows = false;
  data->requiresDepthTexture = false;
  data->requiresColorTexture = false;
  _camera = camera;

  engine::GameObject* canvasObject = engine::GameObject::Create("Watermark Canvas");
  engine::RectTransform::Ensure(canvasObject);
  canvasObject->transform()->SetParent(root->transform(), false);
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  _canvas = canvas;
  _canvasRect = canvasObject->GetComponent<engine::RectTransform>();
  _image = CreateChild<engine::Image>("Logo Sprite", canvasObject->transform());
  _image->SetRaycastTarget(false);
  _text = CreateChild<engine::Text>("Logo Text", canvasObject->transform());
  _text->SetRaycastTarget(false);
}

void PhotoWatermark::LayOut(Size box, bool hasSprite, bool hasText, const PhotoWatermarkSettings& settings) {
  // One canvas unit is one photo pixel, and the camera sees exactly the canvas.
  _canvasRect->SetSizeDelta({static_cast<float>(box.width), static_cast<float>(box.height)});
  // The orthographic size is half the visible height: a box 86 high needs 43. The visible width
  // follows from the texture, which has the box's proportions.
  _camera->orthographicSize = static_cast<float>(box.height) / 2;
  _image->gameObject()->SetActive(hasSprite);
  _text->gameObject()->SetActive(hasText);
  if (hasSprite) {
    _image->SetSprite(settings.sprite);
    _image->SetColor(settings.spriteColor);
    _image->SetPreserveAspect(true);
    // With both elements on, the sprite takes the left 32% and the text starts at 36%, leaving a
    // 4% gap. In a box 400 wide that is 0 to 128 and 144 to 400. An element that is alone gets the
    // full width.
    Stretch(_image->gameObject()->GetComponent<engine::RectTransform>(), 0, hasText ? 0.32f : 1);
  }
  if (hasText) {
    _text->SetText(settings.text);
    _text->SetColor(settings.textColor);
    _text->SetFontSize(box.height);
    _text->fontStyle = settings.textStyle;
    _text->alignment = hasSprite ? engine::Text::Alignment::Left : engine::Text::Alignment::Center;
    Stretch(_text->gameObject()->GetComponent<engine::RectTransform>(), hasSprite ? 0.36f : 0, 1);
  }
}

std::vector<uint8_t> PhotoWatermark::RenderOver(const engine::Color& background, const RenderTextureRef& texture,
                                                Size box) {
  _camera->backgroundColor = background;
  PhotoRender::ToTexture(*_camera, texture);
  RenderTextureRef current = texture;
  // Halving step by step lets each source pixel count: a 100x40 box at factor 4 goes 400x160,
  // 200x80, 100x40, while one bilinear jump by 4 would skip most of them. At factor 1 the loop
  // doesn't run. Intermediate textures are released here, but `texture` is not, since Prepare uses
  // it again and releases it.
  while (current->width() > box.width || current->height() > box.height) {
    RenderTextureRef half = Temporary(std::max(current->width() / 2, box.width), std::max(current->height() / 2, box.height));
    BilinearCopy(*current, *half);
    if (current != texture) current->Release();
    current = half;
  }
  std::vector<uint8_t> pixels;
  {
    ActiveRestore restore;
    engine::render::Texture2D read(box.width, box.height, false);
    // ReadPixels takes its data from the active render texture, so the reduced one has to be made
    // active first.
    RenderTexture::SetActive(current);
    read.ReadPixels(engine::Rect(0, 0, static_cast<float>(box.width), static_cast<float>(box.height)), 0, 0);
    pixels.reserve(static_cast<std::size_t>(box.width) * static_cast<std::size_t>(box.height) * 4);
    for (int y = 0; y < box.height; ++y)
      for (int x = 0; x < box.width; ++x) {
        const engine::Color32 p = read.GetPixel32(x, y);
        pixels.insert(pixels.end(), {p.r, p.g, p.b, p.a});
      }
  }
  if (current != texture) current->Release();
  return pixels;
}

std::shared_ptr<const PhotoStamp> PhotoWatermark::Prepare(int photoWidth, int photoHeight,
                                                          const PhotoWatermarkSettings& settings) {
  if (photoWidth <= 0 || photoHeight <= 0) return nullptr;
  // The same tests as in HasLogo, kept apart here because LayOut needs to know which of the two
  // elements is on. A change to one place belongs in the other too.
  const bool hasSprite = settings.useSprite && settings.sprite != nullptr;
  const bool hasText = settings.useText && !settings.text.empty();
  if ((!hasSprite && !hasText) || settings.opacity <= 0) return nullptr;
  const Size box = BoxSize(photoWidth, photoHeight, settings);
  const Point origin = Origin(photoWidth, photoHeight, box, settings);

  if (!_root) BuildRig();
  // The mask below shifts by this number, which has to stay within the 32 bits of an int.
  const int layer = std::clamp(settings.layer, 0, 31);
  SetLayerRecursively(_root->transform(), layer);
  _camera->cullingMask = 1 << layer;
  _camera->gameObject()->GetComponent<engine::render::PipelineCameraData>()->SetRenderer(settings.rendererIndex);
  LayOut(box, hasSprite, hasText, settings);

  const int s = SupersampleFactor(settings.supersample, box, engine::render::DeviceInfo::maxTextureSize());
  RenderTextureRef texture = Temporary(box.width * s, box.height * s);
  // Inactive again and the texture given back, however the renders end.
  struct Done {
    engine::Ref<engine::GameObject> root;
    RenderTextureRef texture;
    ~Done() {
      if (root) root->SetActive(false);
      texture->Release();
    }
  } done{_root, texture};
  // Activated only once `done` exists, so an exception in either render still switches the rig
  // off.
  _root->SetActive(true);

  // Both renders share one texture. That works because RenderOver copies the pixels out before the
  // second call draws over them.
  std::vector<uint8_t> overBlack = RenderOver(engine::Color(0, 0, 0, 1), texture, box);
  std::vector<uint8_t> overWhite = RenderOver(engine::Color(1, 1, 1, 1), texture, box);
  return std::make_shared<const PhotoStamp>(std::move(overBlack), std::move(overWhite), box.width, box.height, origin.x,
                                            origin.y, settings.opacity);
}

}  // namespace Corvane::Drone::PostFX
