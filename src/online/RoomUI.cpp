/*
 * Fills one room line from a listing, skipping either text that is not assigned.
 */
#include "online/RoomUI.h"

#include <string>

void RoomUI::Check(const engine::net::RoomListing& listing) {
  info = listing;
  if (maxPlayers) maxPlayers->SetText(std::to_string(listing.playerCount) + " / " + std::to_string(listing.maxPlayers));
  if (roomName) roomName->SetText(listing.name + " | ?");
}
