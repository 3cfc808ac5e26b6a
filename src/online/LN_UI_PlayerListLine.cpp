/*
 * Fills one player row. Register keeps the raw name, shows a cleaned copy and resets the ready
 * text; OnEnable hides the kick button, so Register has to come after the row is enabled.
 */
#include "online/LN_UI_PlayerListLine.h"

#include "community/UserText.h"
#include "engine/net/NetworkClient.h"

using engine::net::NetworkClient;

void LN_UI_PlayerListLine::Register(const std::string& nickName) {
  playerName = nickName;
  if (PlayerNameText) {
    PlayerNameText->SetRichText(false);
    PlayerNameText->SetText(Censorship::UserText::ForDisplay(nickName, Censorship::UserText::MaxNicknameLength));
  }
  SetPlayerReady(false);
  // Shown to the master client alone, and not on a row bearing its own nickname.
  if (KickButton) KickButton->SetActive(NetworkClient::IsMasterClient() && nickName != NetworkClient::Nickname());
}

void LN_UI_PlayerListLine::SetPlayerReady(bool ready) {
  isPlayerReady = ready;
  if (PlayerReadyText) PlayerReadyText->SetText(ready ? "Ready" : "Not Ready");
}

void LN_UI_PlayerListLine::OnEnable() {
  if (KickButton) KickButton->SetActive(false);
}
