#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "race/MapList.h"

/// The lobby's map picker: the map buttons choose the race scene and its mode.
class MapSelection : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Text> text;
  std::string SelectedMap;
  /// Raised after every pick, a map from the table or not.
  engine::Event<> OnSelected;

  void SelectMap(const std::string& map);
  void UpdateUI(const MapList::Map& entry);

  void OnEnable() override;
};
