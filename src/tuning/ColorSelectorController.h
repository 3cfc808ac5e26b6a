#pragma once

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "tuning/BoxSelector.h"
#include "tuning/CircleSelector.h"

namespace ColorSelector {

/// Joins the hue ring and the saturation/value square into one colour, shown on a preview.
class ColorSelectorController : public engine::MonoBehaviour {
 public:
  engine::Ref<CircleSelector> _circleSelector;
  engine::Ref<BoxSelector> _boxSelector;
  engine::Ref<engine::Image> _image;
  engine::Event<engine::Color> OnColorChanged;

  const engine::Color& color() const { return color_; }
  /// Moves both selectors to the colour and makes it current.
  void Set(const engine::Color& color);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void SelectorChanged();
  void MakeCurrent(const engine::Color& color);
  engine::Color color_ = engine::Color::white();
};

}  // namespace ColorSelector
