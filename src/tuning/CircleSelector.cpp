/*
 * Turns a hue into a marker position on the ring, and a marker position back into a hue. Both
 * paths store the hue, tint the square and place the marker, but only the pointer path raises
 * OnChanged, so code that calls Set gets no event back.
 */
#include "tuning/CircleSelector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ColorSelector {

namespace {

const int kBiasOuter = engine::render::Material::PropertyToID("_Bias_Outer");
const int kBiasInner = engine::render::Material::PropertyToID("_Bias_Inner");
const int kMainColor = engine::render::Material::PropertyToID("_Color");

}  // namespace

float CircleSelector::CrosshairDistance() const {
  return _circleMat ? _circleMat->GetFloat(kBiasOuter) + _circleMat->GetFloat(kBiasInner) : 0;
}

void CircleSelector::Set(float h) {
  _h = h;
  TintBox();
  // Hue 0.25 makes a quarter turn: sine 1 and cosine 0 put the marker at {1, 0.5}, the right edge.
  float turn = std::clamp(h, 0.0f, 1.0f) * 2 * std::numbers::pi_v<float>;
  _crosshairPos = {0.5f + 0.5f * std::sin(turn), 0.5f + 0.5f * std::cos(turn)};
  PlaceCrosshair();
}

void CircleSelector::OnPointer(engine::PointerEventData& e) {
  Selector::OnPointer(e);
  engine::Vector2 d = ((_crosshairPos - engine::Vector2(0.5f, 0.5f)) * 2).normalized();
  // Inverse of the mapping in Set: the right edge gives d = {1, 0}, an angle of pi/2 and 1 - 1.5 /
  // 2 = 0.25. The top gives an angle of pi and so hue 0.
  _h = 1 - (std::atan2(d.x, -d.y) / std::numbers::pi_v<float> + 1) / 2;
  TintBox();
  PlaceCrosshair();
  OnChanged.Raise();
}

void CircleSelector::PlaceCrosshair() {
  if (!_crosshair || !rectTransform()) return;
  engine::Vector2 size = rectTransform()->sizeDelta();
  engine::Vector2 p = Interpolated(_crosshairPos);
  // The direction is taken from the point raised by half the height, and the last line subtracts
  // the same half again, so the two shifts must change together. With a size of 200 and a distance
  // of 0.8 the marker sits 80 from the centre.
  p.y += size.y / 2;
  engine::Vector2 d = p.normalized();
  float r = CrosshairDistance();
  _crosshair->SetAnchoredPosition({d.x * r * size.x / 2, d.y * r * size.y / 2 - size.y / 2});
}

void CircleSelector::TintBox() {
  if (!_boxImage) return;
  if (!_boxMat) {
    // The tint goes to a copy made once and kept, so other users of the source material keep their
    // colour.
    _boxMat = _boxImage->material ? std::make_shared<engine::render::Material>(*_boxImage->material)
                                  : std::make_shared<engine::render::Material>("Box");
    _boxImage->material = _boxMat;
  }
  _boxMat->SetColor(kMainColor, engine::Color::HSVToRGB(_h, 1, 1));
}

}  // namespace ColorSelector
