/*
 * Shares the ready flag as a property of the local player and the bots flag as one of the room,
 * keeping the bots choice in the encrypted preferences too.
 */
#include "online/RoomFlags.h"

#include "engine/data/EncryptedPrefs.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkRoom.h"

using engine::net::NetworkClient;

bool RoomFlags::IsReady(const engine::net::RoomPlayer& player) {
  return player.CustomProperties().GetBool("Ready").value_or(false);
}

void RoomFlags::SetReady(bool ready) { NetworkClient::LocalPlayer()->SetCustomProperties({{"Ready", ready}}); }

void RoomFlags::FlipReady() { SetReady(!IsReady(*NetworkClient::LocalPlayer())); }

void RoomFlags::FlipBots() {
  // A missing value or one other than 1 counts as off and flips to 1.
  const int bots = engine::EncryptedPrefs::GetInt("Bots", 0) == 1 ? 0 : 1;
  engine::EncryptedPrefs::SetInt("Bots", bots);
  if (auto room = NetworkClient::CurrentRoom()) room->SetCustomProperties({{"bots", bots == 1}});
}
