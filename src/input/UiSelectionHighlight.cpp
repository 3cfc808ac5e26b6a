/*
 * Draws one glowing frame around the UI element that has focus. Draw is the per-frame entry: a new
 * object goes through Retarget, which has Create build the frame when there is none and moves it
 * under the object's root canvas, and then Draw steers position, size and fade toward the target.
 * A null object goes to FadeOut, which hides the frame once its visibility reaches 0. These
 * methods share a single HighlightState, and ApplyColour turns its visibility into the image's
 * alpha.
 */
#include "input/UiSelectionHighlight.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

using engine::Mathf;
using engine::Vector2;

namespace GameInput {
namespace {

struct HighlightState {
  engine::Ref<engine::RectTransform> frame;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Canvas> parentCanvas;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::RectTransform> targetRect;
  std::array<engine::Vector3, 4> corners;
  float visibility = 0;
  float arrival = 0;
};

// A function-local static is built on first use, so the reset hook can't meet an unconstructed
// state, whatever the order of static initialization.
HighlightState& State() {
  static HighlightState state;
  return state;
}

// The sprite is a process-wide asset, so a reset keeps it; the frame object goes with its scene.
const bool registered = engine::OnReset([] { State() = HighlightState(); });

std::shared_ptr<const engine::Sprite> CreateSprite() {
  constexpr int size = UiSelectionHighlight::TextureSize;
  auto texture = std::make_shared<engine::render::Texture2D>(size, size, false);
  texture->name = "SelectionHighlight";
  texture->wrapMode = engine::render::TextureWrapMode::Clamp;
  texture->filterMode = engine::render::FilterMode::Bilinear;
  std::vector<engine::Color32> pixels(static_cast<size_t>(size * size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      pixels[static_cast<size_t>(y * size + x)] = engine::Color32(255, 255, 255, UiSelectionHighlight::FrameAlpha(x, y));
  texture->SetPixels32(pixels);
  texture->Apply(true);
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = "SelectionHighlight";
  sprite->rect = {0, 0, static_cast<float>(size), static_cast<float>(size)};
  sprite->pivot = {0.5f, 0.5f};
  sprite->pixelsPerUnit = 100;
  // The border is 12 + 14 + 3 = 29 pixels, so glow, corner arc and stroke keep their shape and
  // only the middle 6 of the 64 pixels stretch in the nine-slice.
  constexpr float border = UiSelectionHighlight::Glow + UiSelectionHighlight::Radius + UiSelectionHighlight::Stroke;
  sprite->border = {border, border, border, border};
  sprite->texture = std::move(texture);
  return sprite;
}

}  // namespace

// Works from the distance d to the centre line of a rounded rectangle's outline. Pixel (32, 12)
// has d = 0.5 and gets 255; pixel (32, 6) has d = 5.5, beyond the stroke, and gets 34 from the
// glow alone.
std::uint8_t UiSelectionHighlight::FrameAlpha(int x, int y) {
  constexpr float half = TextureSize / 2.0f;
  constexpr float inset = half - Glow - Radius;
  const float qx = std::fabs(static_cast<float>(x) + 0.5f - half) - inset;
  const float qy = std::fabs(static_cast<float>(y) + 0.5f - half) - inset;
  const float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
  // The absolute value makes the falloff the same on both sides of the outline. The min term only
  // counts inside the inset box, where outside is 0.
  const float d = std::fabs(std::min(std::max(qx, qy), 0.0f) + outside - Radius);
  const float halfStroke = Stroke / 2;
  // Smoothstep edge: the stroke is full up to d = 0.75, half at 1.5 and gone at 2.25.
  const float u = Mathf::Clamp01((d - halfStroke + 0.75f) / halfStroke);
  const float stroke = 1 - u * u * (3 - 2 * u);
  const float reach = 1 - std::min(d / Glow, 1.0f);
  const float glow = reach * reach * GlowStrength;
  const float alpha = 255.0f * Mathf::Clamp01(std::max(stroke, glow));
  return static_cast<std::uint8_t>(std::nearbyint(alpha));
}

const std::shared_ptr<const engine::Sprite>& UiSelectionHighlight::FrameSprite() {
  static const std::shared_ptr<const engine::Sprite> sprite = CreateSprite();
  return sprite;
}

engine::RectTransform* UiSelectionHighlight::Frame() { return State().frame.get(); }
float UiSelectionHighlight::Visibility() { return State().visibility; }
float UiSelectionHighlight::Arrival() { return State().arrival; }

void UiSelectionHighlight::Create() {
  auto& s = State();
  engine::GameObject* go = engine::GameObject::Create("SelectionHighlight");
  auto* rect = engine::RectTransform::Ensure(go);
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(SortingOrder);
  rect->SetAnchorMin({0.5f, 0.5f});
  rect->SetAnchorMax({0.5f, 0.5f});
  rect->SetPivot({0.5f, 0.5f});
  auto* image = go->AddComponent<engine::Image>();
  image->SetSprite(FrameSprite());
  image->SetType(engine::Image::Type::Sliced);
  image->SetFillCenter(true);
  image->SetRaycastTarget(false);
  image->SetColor({1, 1, 1, 0});
  go->SetActive(false);
  s.frame = rect;
  s.image = image;
  // Clearing the parent makes Retarget see a different canvas and attach the new frame.
  s.parentCanvas.reset();
}

void UiSelectionHighlight::Retarget(engine::GameObject* object) {
  auto& s = State();
  s.target = object;
  s.targetRect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
  if (!s.targetRect) return;
  auto* canvas = object->GetComponentInParent<engine::Canvas>();
  if (!canvas) {
    s.targetRect.reset();
    return;
  }
  engine::Canvas* root = canvas->rootCanvas();
  if (!s.frame) Create();
  if (s.parentCanvas.get() != root) {
    // Another root canvas: the frame jumps there on the next draw instead of gliding.
    s.parentCanvas = root;
    s.frame->SetParent(root->transform(), false);
    s.frame->gameObject()->SetActive(false);
  }
  s.frame->transform()->SetAsLastSibling();
  s.arrival = 1;
}

void UiSelectionHighlight::Draw(engine::GameObject* object) {
  const float dt = engine::Time::unscaledDeltaTime();
  if (!object) return FadeOut(dt);
  auto& s = State();
  if (object != s.target.get() || !s.frame) Retarget(object);
  engine::RectTransform* parent = s.frame ? s.frame->parentRect() : nullptr;
  if (!s.targetRect || !parent) return;

  s.targetRect->GetWorldCorners(s.corners);
  const Vector2 low = parent->WorldToLocal({s.corners[0].x, s.corners[0].y});
  const Vector2 high = parent->WorldToLocal({s.corners[2].x, s.corners[2].y});
  const Vector2 centre = (low + high) * 0.5f;
  // A settled frame is 32 units larger than the target, 12 of glow and 4 of padding on each side;
  // on arrival it is 46 larger and shrinks back within 0.2 seconds.
  const float extra = s.arrival * ArrivalGrowth + 2 * (Glow + Padding);
  const Vector2 size{std::fabs(high.x - low.x) + extra, std::fabs(high.y - low.y) + extra};
  if (s.frame->gameObject()->activeSelf()) {
    // Exponential smoothing closes the gap at the same pace whatever the frame rate: at 60 frames
    // per second t is 1 - exp(-0.3), about 0.26.
    const float t = Mathf::Clamp01(1 - std::exp(-FollowSharpness * dt));
    s.frame->SetAnchoredPosition(Vector2::LerpUnclamped(s.frame->anchoredPosition(), centre, t));
    s.frame->SetSizeDelta(Vector2::LerpUnclamped(s.frame->sizeDelta(), size, t));
  } else {
    // A hidden frame has no useful old place, so it snaps to the target and fades in from 0.
    s.frame->gameObject()->SetActive(true);
    s.visibility = 0;
    s.frame->SetAnchoredPosition(centre);
    s.frame->SetSizeDelta(size);
  }
  s.visibility = Mathf::MoveTowards(s.visibility, 1, FadeSpeed * dt);
  s.arrival = Mathf::MoveTowards(s.arrival, 0, ArrivalSettleSpeed * dt);
  ApplyColour();
}

void UiSelectionHighlight::FadeOut(float dt) {
  auto& s = State();
  // Forgetting the target makes a later focus on the same object go through Retarget again,
  // arrival growth included.
  s.target.reset();
  s.targetRect.reset();
  if (!s.frame || !s.frame->gameObject()->activeSelf()) return;
  s.visibility = Mathf::MoveTowards(s.visibility, 0, FadeSpeed * dt);
  ApplyColour();
  if (s.visibility <= 0) s.frame->gameObject()->SetActive(false);
}

void UiSelectionHighlight::ApplyColour() {
  auto& s = State();
  if (!s.image) return;
  const float t = engine::Time::unscaledTime();
  // pulse runs between 0 and 1 over a period of 1.6 seconds, so at full visibility the alpha
  // swings between 0.7 and 1.
  const float pulse = 0.5f + 0.5f * std::sin(t * 2 * std::numbers::pi_v<float> / PulsePeriod);
  s.image->SetColor({1, 1, 1, (1 - PulseDepth + PulseDepth * pulse) * s.visibility});
}

}  // namespace GameInput
