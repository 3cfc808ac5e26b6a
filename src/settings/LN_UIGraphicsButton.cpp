/*
 * Binds a button to one engine quality level and repaints it each frame, so the mark also follows
 * level changes made elsewhere.
 */
#include "settings/LN_UIGraphicsButton.h"

#include "engine/core/GameObject.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Image.h"

void LN_UIGraphicsButton::Start() {
  if (!button) button = GetComponent<engine::Button>();
  if (!button) return;
  // Taken in Start, before the first Update can paint the mark colour over it.
  if (auto* image = button->GetComponent<engine::Image>()) defButtonColor = image->color();
  button->onClick.Add(this, &LN_UIGraphicsButton::OnClick);
}

void LN_UIGraphicsButton::OnDestroy() {
  if (button) button->onClick.Remove(this, &LN_UIGraphicsButton::OnClick);
}

void LN_UIGraphicsButton::Update() {
  auto* image = button ? button->GetComponent<engine::Image>() : nullptr;
  if (!image) return;
  const bool current = engine::render::QualitySettings::GetQualityLevel() == static_cast<int>(_graphicsLevel);
  // Levels outside 0 to 2 match none of the enum values, so the button then shows its own colour.
  image->SetColor(current ? kMarkColor : defButtonColor);
}

void LN_UIGraphicsButton::OnClick() { engine::render::QualitySettings::SetQualityLevel(static_cast<int>(_graphicsLevel)); }
