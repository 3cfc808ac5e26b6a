/*
 * Ties a carousel of tiles to the drone's filter selection in both directions. Focusing a tile
 * sets the filter, and a filter changed elsewhere snaps the view to its tile. _applying and
 * _syncing mark which side started a change, so a pick does not snap the view back and a snap
 * stays silent.
 */
#include "drone/DroneFilterCarousel.h"

#include <algorithm>

#include "drone/DroneFilterPreview.h"
#include "drone/DroneFilterTile.h"
#include "drone/DroneFilters.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "haptics/Haptics.h"
#include "ui/CarouselScrollView.h"

using CarouselScroll::CarouselScrollView;

void DroneFilterCarousel::Awake() { Build(); }

// _built is set only once all three references exist, so OnEnable can finish what Awake could not.
// Both callers run this before the view's handlers are added, so filling the view is not taken for
// a pick.
void DroneFilterCarousel::Build() {
  if (_built || !_view || !_elementTemplate || !_filters) return;
  _built = true;
  const int count = std::max(0, _filters->FilterCount());
  std::vector<engine::RectTransform*> items;
  // Runs to count inclusive because tile 0 is Off: five filters give indices 0 to 5.
  for (int index = 0; index <= count; ++index) {
    engine::GameObject* go = engine::Instantiate(*_elementTemplate, _view->transform());
    auto* tile = go ? go->GetComponent<DroneFilterTile>() : nullptr;
    if (!tile) continue;
    tile->Index = index;
    if (index == 0) {
      go->SetName("Off");
      tile->ShowOff();
    } else {
      const std::string label = _filters->LabelOf(index);
      go->SetName(label);
      tile->SetName(label);
      tile->ShowBlack();
    }
    _tiles.emplace_back(tile);
    items.push_back(engine::RectTransform::Ensure(go));
  }
  _view->SetItems(items, std::clamp(_filters->Filter(), 0, count));
  if (_preview) {
    std::vector<DroneFilterTile*> tiles;
    for (const auto& t : _tiles)
      if (t) tiles.push_back(t.get());
    _preview->SetTiles(tiles);
  }
}

void DroneFilterCarousel::OnEnable() {
  Build();
  if (_view) {
    _view->FocusedChanged.Add(this, &DroneFilterCarousel::OnFocused);
    _view->SelectionChanged.Add(this, &DroneFilterCarousel::OnSettled);
  }
  if (_filters) {
    _filterHandler = _filters->FilterChanged.AddHandler(this, [this](int index) { OnFilterChanged(index); });
    // Catches up with picks made while this component was disabled.
    SyncTo(_filters->Filter());
  }
}

void DroneFilterCarousel::OnDisable() {
  if (_view) {
    _view->FocusedChanged.Remove(this, &DroneFilterCarousel::OnFocused);
    _view->SelectionChanged.Remove(this, &DroneFilterCarousel::OnSettled);
  }
  if (_filters && _filterHandler) _filters->FilterChanged.RemoveHandler(_filterHandler);
  _filterHandler = 0;
}

void DroneFilterCarousel::OnFocused(int index, engine::RectTransform*) {
  if (!_filters || _applying) return;
  if (!_syncing) Corvane::Haptics::Play(_tickHaptic);
  // SetFilter can raise FilterChanged before it returns; the flag stops OnFilterChanged from
  // snapping a view that is still scrolling.
  _applying = true;
  _filters->SetFilter(static_cast<float>(index));
  _applying = false;
}

void DroneFilterCarousel::OnSettled(int, engine::RectTransform*) {
  if (!_syncing) Corvane::Haptics::Play(_settleHaptic);
}

void DroneFilterCarousel::OnFilterChanged(int index) {
  if (!_applying) SyncTo(index);
}

void DroneFilterCarousel::SyncTo(int index) {
  if (!_view || _view->ItemCount() == 0) return;
  index = std::clamp(index, 0, _view->ItemCount() - 1);
  // A moving view is snapped even when the index matches, since it could still come to rest
  // elsewhere.
  if (index == _view->FocusedIndex() && !_view->IsMoving()) return;
  _syncing = true;
  _view->SnapTo(index, false);
  _syncing = false;
}
