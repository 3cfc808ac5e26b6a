/*
 * Derives an image's preferred size from its sprite and canvas.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

// A 200 px sprite at 50 pixels per unit on a canvas with reference 100 scales by 2, giving 400.
float Image::PixelScale() const {
  Canvas* c = canvas();
  float reference = c ? c->referencePixelsPerUnit() : 100.0f;
  return sprite_ && sprite_->pixelsPerUnit > 0 ? reference / sprite_->pixelsPerUnit : 1.0f;
}

float Image::preferredWidth() const { return sprite_ ? sprite_->rect.width * PixelScale() : 0; }
float Image::preferredHeight() const { return sprite_ ? sprite_->rect.height * PixelScale() : 0; }

void Image::SetNativeSize() {
  if (!sprite_) return;
  RectTransform* rt = rectTransform();
  // Anchors must coincide first, or the parent's stretch would add to the size.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({preferredWidth(), preferredHeight()});
}

}  // namespace engine
