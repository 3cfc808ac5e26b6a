#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

enum class CheckStatus : std::int32_t { Pass = 0, Warning = 1, Fail = 2 };

/// One check of a car template by the car-building tool.
struct CheckResult {
  std::string Title;
  CheckStatus Status = CheckStatus::Pass;
  std::string Message;
  engine::Ref<engine::Object> Target;
  std::function<void()> Fix;

  /// An empty message reads "OK" for a pass and stays empty otherwise.
  CheckResult(CheckStatus status, std::string title, std::string message, engine::Object* target = nullptr,
              std::function<void()> fix = {});

  bool CanFix() const { return static_cast<bool>(Fix); }
  /// Green, yellow or red by status.
  engine::Color Color() const;
};
