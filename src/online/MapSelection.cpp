/*
 * Saves the picked map in the encrypted preferences and redraws its picture and label. OnEnable
 * repeats the last pick through SelectMap, so it also saves again and raises OnSelected.
 */
#include "online/MapSelection.h"

#include <memory>

#include "engine/data/EncryptedPrefs.h"
#include "engine/ui/Sprite.h"
#include "menu/LN_MainMenuHandler.h"
#include "race/LN_GamePlayHandler.h"

void MapSelection::OnEnable() {
  // Redraws the last pick when the picker comes back.
  if (!SelectedMap.empty()) SelectMap(SelectedMap);
}

void MapSelection::SelectMap(const std::string& map) {
  SelectedMap = map;
  engine::EncryptedPrefs::SetString(LN_MainMenuHandler::SelectedSceneKey, map);
  auto maps = MapList::Instance();
  // A name the table lacks is still stored and announced, but the saved mode, picture and label
  // keep their previous values.
  if (auto entry = maps ? maps->GetByName(map) : std::nullopt) {
    engine::EncryptedPrefs::SetInt(LN_GamePlayHandler::SelectedModeIndexKey, entry->mode);
    UpdateUI(*entry);
  }
  OnSelected.Raise();
}

void MapSelection::UpdateUI(const MapList::Map& entry) {
  if (image) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = entry.sprite;
    image->SetSprite(std::move(sprite));
  }
  if (text) text->SetText(entry.visualName().GetLocalizedString(SelectedMap));
}
