#pragma once

#include <optional>
#include <string_view>

#include "backend/ApiRecords.h"

/// Reading the backend's answers in the account commands' confirmations.
class CommandAnswers {
 public:
  /// The answer text as the record; nothing for empty or malformed text.
  template <class T>
  static std::optional<T> Parse(std::string_view text);
  /// Sets the balance to the answer's newMoney when it differs (no event when it matches).
  static void MatchBalance(std::string_view successResponse);
  /// Sets the balance to the answer's newMoney, always.
  static void SetBalance(std::string_view successResponse);
};

extern template std::optional<SuccessResponse> CommandAnswers::Parse<SuccessResponse>(std::string_view);
extern template std::optional<UpdateNicknameResponse> CommandAnswers::Parse<UpdateNicknameResponse>(std::string_view);
extern template std::optional<SpinPlateResponse> CommandAnswers::Parse<SpinPlateResponse>(std::string_view);
