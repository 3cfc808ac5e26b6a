/*
 * Changes the local nickname first and lets the backend's answer correct it later. Execute must
 * run before Undo, because oldNickname_ is empty until then.
 */
#include "backend/UpdateNicknameCommand.h"

#include "account/PlayerManager.h"
#include "backend/CommandAnswers.h"
#include "backend/Server.h"

void UpdateNicknameCommand::Execute() {
  PlayerManager* player = PlayerManager::Instance();
  oldNickname_ = player->Nickname();
  player->UpdateNicknameInternal(newName_);
}

void UpdateNicknameCommand::Undo() { PlayerManager::Instance()->UpdateNicknameInternal(oldNickname_); }

engine::AsyncTask<RequestResponse> UpdateNicknameCommand::SendToServer() {
  co_return co_await Server::Instance().ApiClient().UpdateNickname(newName_);
}

void UpdateNicknameCommand::Confirm(bool success, std::string response) {
  if (success) {
    // An answer that yields no record leaves the locally set name in place.
    if (auto answer = CommandAnswers::Parse<UpdateNicknameResponse>(response)) {
      PlayerManager* player = PlayerManager::Instance();
      // The backend may store another name than the one sent; an equal one needs no second update.
      if (player->Nickname() != answer->nickname) player->UpdateNicknameInternal(answer->nickname);
    }
  }
  Completion().TrySetResult(success);
}
