/*
 * Turns answer text into records and carries the backend's balance into PlayerManager. Both
 * balance setters go through Parse, so an unreadable answer changes nothing. MatchBalance compares
 * before writing, while SetBalance writes regardless.
 */
#include "backend/CommandAnswers.h"

#include "account/PlayerManager.h"
#include "engine/data/JsonUtility.h"

template <class T>
std::optional<T> CommandAnswers::Parse(std::string_view text) {
  // A confirmed answer the client cannot read leaves the optimistic state as it is.
  try {
    return engine::JsonUtility::FromJson<T>(text);
  } catch (const engine::JsonError&) {
    return std::nullopt;
  }
}

// The template body is visible only in this source, so a further record type needs an
// instantiation here and its extern declaration in the header, or callers fail to link.
template std::optional<SuccessResponse> CommandAnswers::Parse<SuccessResponse>(std::string_view);
template std::optional<UpdateNicknameResponse> CommandAnswers::Parse<UpdateNicknameResponse>(std::string_view);
template std::optional<SpinPlateResponse> CommandAnswers::Parse<SpinPlateResponse>(std::string_view);

void CommandAnswers::MatchBalance(std::string_view successResponse) {
  auto answer = Parse<SuccessResponse>(successResponse);
  if (!answer) return;
  PlayerManager* player = PlayerManager::Instance();
  if (player->Money() != answer->newMoney) player->UpdateMoney(answer->newMoney);
}

void CommandAnswers::SetBalance(std::string_view successResponse) {
  if (auto answer = Parse<SuccessResponse>(successResponse)) PlayerManager::Instance()->UpdateMoney(answer->newMoney);
}
