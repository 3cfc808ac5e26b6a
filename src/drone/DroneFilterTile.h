#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedPhrase.h"
#include "engine/render/RenderTexture.h"
#include "ui/ICarouselScrollItem.h"

namespace engine {
class RawImage;
class RectTransform;
class Text;
}  // namespace engine

/// One tile of the filter carousel: the look's live thumbnail with its name over it.
class DroneFilterTile : public engine::MonoBehaviour, public CarouselScroll::ICarouselScrollItem {
 public:
  engine::Ref<engine::RawImage> _image;
  engine::Ref<engine::Text> _label;
  /// The "Off" tile's name, from the "Texts" table, so it follows the player's language.
  engine::LocalizedPhrase _offName;

  /// 0 for "Off", else the look's index in the filter selection.
  int Index = 0;
  /// The last frame the carousel placed the tile on screen; -1 before that.
  int LastVisibleFrame = -1;

  engine::RectTransform* Rect() const;
  /// Black, then the localised "Off" name now and after every language change.
  void ShowOff();
  // The label's text; the object's own name is set through its game object, so hiding the
  // engine's SetName here is meant.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
  void SetName(const std::string& text);
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
  void ShowBlack();
  void Show(engine::render::RenderTextureRef texture);
  void OnCarouselScrollUpdate(float curvePosition, float distanceFromFocus) override;
  void OnDestroy() override;

 private:
  void RefreshOffName();
  bool _offBound = false;
  int _localeHandler = 0;
};
