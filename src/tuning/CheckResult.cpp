/*
 * Builds one check's outcome and gives it a colour by status.
 */
#include "tuning/CheckResult.h"

CheckResult::CheckResult(CheckStatus status, std::string title, std::string message, engine::Object* target,
                         std::function<void()> fix)
    : Title(std::move(title)), Status(status), Message(std::move(message)), Target(target), Fix(std::move(fix)) {
  // Tests the member, since the message parameter has already been moved from.
  if (Message.empty() && status == CheckStatus::Pass) Message = "OK";
}

engine::Color CheckResult::Color() const {
  switch (Status) {
    case CheckStatus::Pass:
      return {0, 1, 0, 1};
    case CheckStatus::Warning:
      return {1, 0.92156863f, 0.015686275f, 1};
    // Takes in Fail and also any status value outside the enum, so an unknown one shows red.
    default:
      return {1, 0, 0, 1};
  }
}
