#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "haptics/HapticEffect.h"

namespace engine {
class RectTransform;
}
namespace CarouselScroll {
class CarouselScrollView;
}

class DroneFilterTile;
class DroneFilterPreview;
namespace Corvane::Drone::PostFX {
class DroneFilters;
}

/// The drone's look picker: an "Off" tile and one tile per look inside a carousel view. The look
/// under the focus point is picked as the player scrolls, with a tick for every tile that passes
/// and a firmer click at rest; a pick made elsewhere moves the carousel without either.
class DroneFilterCarousel : public engine::MonoBehaviour {
 public:
  engine::Ref<CarouselScroll::CarouselScrollView> _view;
  /// Template of one tile: an image with a name over it, carrying a DroneFilterTile.
  engine::PrefabRef _elementTemplate;
  engine::Ref<Corvane::Drone::PostFX::DroneFilters> _filters;
  engine::Ref<DroneFilterPreview> _preview;
  Corvane::HapticSpec _tickHaptic = Corvane::HapticSpec::Global(Corvane::Haptics::Effect::Tick);
  Corvane::HapticSpec _settleHaptic = Corvane::HapticSpec::Global(Corvane::Haptics::Effect::LightClick);

  const std::vector<engine::Ref<DroneFilterTile>>& Tiles() const { return _tiles; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Build();
  void OnFocused(int index, engine::RectTransform* item);
  void OnSettled(int index, engine::RectTransform* item);
  void OnFilterChanged(int index);
  void SyncTo(int index);

  std::vector<engine::Ref<DroneFilterTile>> _tiles;
  bool _built = false;
  bool _applying = false;
  bool _syncing = false;
  int _filterHandler = 0;
};
