/*
 * Gathers what a new room is made with and packs it for the network service. LocalChoice reads the
 * player's stored choices, WriteTo copies the fields into a property table, and Settings fills
 * such a table and adds the player limit, the password and the two keys the lobby may show.
 */
#include "online/RoomProperties.h"

#include "community/PlayerId.h"
#include "community/VoteKickRules.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/data/PlayerPrefs.h"
#include "menu/LN_MainMenuHandler.h"
#include "race/LN_GamePlayHandler.h"
#include "traffic/TrafficSliders.h"

RoomProperties RoomProperties::LocalChoice() {
  RoomProperties p;
  p.scene = engine::EncryptedPrefs::GetString(LN_MainMenuHandler::SelectedSceneKey, "");
  p.creator = Moderation::PlayerId::Local();
  p.mode = engine::EncryptedPrefs::GetInt(LN_GamePlayHandler::SelectedModeIndexKey, 0);
  // Traffic comes from the plain preferences, scene and mode from the encrypted ones. The
  // fallbacks 30, 40 and 100 repeat the struct's own defaults.
  p.trafficAmount = engine::PlayerPrefs::GetInt(TrafficSliders::AmountRunKey, 30);
  p.trafficAggression = engine::PlayerPrefs::GetInt(TrafficSliders::AgressionRunKey, 40);
  p.trafficSpeed = engine::PlayerPrefs::GetInt(TrafficSliders::SpeedRunKey, 100);
  return p;
}

void RoomProperties::WriteTo(engine::net::NetworkPropertyTable& table) const {
  table.Set(SceneKey, scene);
  table.Set(CreatorKey, creator);
  table.Set(ModeKey, mode);
  table.Set(TrafficAmountKey, trafficAmount);
  table.Set(TrafficAggressionKey, trafficAggression);
  table.Set(TrafficSpeedKey, trafficSpeed);
  table.Set(LockedKey, locked);
}

engine::net::RoomSettings RoomProperties::Settings(int maxPlayers, const std::string& password) const {
  engine::net::RoomSettings settings;
  settings.maxPlayers = maxPlayers;
  settings.lobbyProperties = {std::string(SceneKey), std::string(LockedKey)};
  // The lock is worked out on a copy, so this object stays unchanged: an unlocked choice with a
  // password is written as locked, and a locked one stays locked without a password.
  RoomProperties shown = *this;
  shown.locked = locked || !password.empty();
  shown.WriteTo(settings.customProperties);
  settings.password = password;
  // Only the master bars players: the service refuses anyone else's write of the list.
  settings.masterOnlyProperties = {std::string(Moderation::VoteKickRules::KickedProperty)};
  return settings;
}
