/*
 * Shows one carousel entry as either plain black or a live texture, with a label that for Off
 * follows the selected locale. Each carousel update stamps the current frame, which the preview
 * reads to decide whether the tile is due for rendering.
 */
#include "drone/DroneFilterTile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

engine::RectTransform* DroneFilterTile::Rect() const { return gameObject()->GetComponent<engine::RectTransform>(); }

void DroneFilterTile::ShowOff() {
  ShowBlack();
  // _offBound limits repeated calls to a single locale handler; an empty phrase leaves the label
  // as it is.
  if (_offBound || _offName.IsEmpty()) return;
  _offBound = true;
  _localeHandler = engine::LocalizationSettings::SelectedLocaleChanged().AddHandler(
      this, [this](const engine::Locale&) { RefreshOffName(); });
  RefreshOffName();
}

void DroneFilterTile::RefreshOffName() { SetName(_offName.GetLocalizedString()); }

void DroneFilterTile::SetName(const std::string& text) {
  if (_label) _label->SetText(text);
}

void DroneFilterTile::ShowBlack() {
  if (!_image) return;
  _image->SetTexture(nullptr);
  _image->SetColor(engine::Color(0, 0, 0, 1));
}

void DroneFilterTile::Show(engine::render::RenderTextureRef texture) {
  if (!_image) return;
  _image->SetTexture(std::move(texture));
  // Undoes the black tint that ShowBlack leaves behind.
  _image->SetColor(engine::Color(1, 1, 1, 1));
}

void DroneFilterTile::OnCarouselScrollUpdate(float, float) { LastVisibleFrame = engine::Time::frameCount(); }

void DroneFilterTile::OnDestroy() {
  // The handler captures this, so it must not outlive the tile.
  if (_offBound) engine::LocalizationSettings::SelectedLocaleChanged().RemoveHandler(_localeHandler);
  _offBound = false;
}
