#include "online/RoomProperties.h"

#include "community/PlayerId.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/data/PlayerPrefs.h"

RoomProperties RoomProperties::LocalChoice() {
  RoomProperties p;
  p.scene = engine::EncryptedPrefs::GetString("SelectedScene", "");
  p.creator = Moderation::PlayerId::Local();
  p.mode = engine::EncryptedPrefs::GetInt("SelectedModeIndex", 0);
  p.trafficAmount = engine::PlayerPrefs::GetInt("TrafAmountRun", 30);
  p.trafficAggression = engine::PlayerPrefs::GetInt("TrafAgressionRun", 40);
  p.trafficSpeed = engine::PlayerPrefs::GetInt("TrafSpeedRun", 100);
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
  RoomProperties shown = *this;
  shown.locked = locked || !password.empty();
  shown.WriteTo(settings.customProperties);
  settings.password = password;
  return settings;
}
