#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/data/JsonUtility.h"

/// Reads a tuner's held value; text that is empty or not a JSON object gives nothing, so a bad
/// record entry leaves the tuner as it is.
template <class Holder>
std::optional<Holder> ParseHolder(std::string_view json, std::string_view tunerName) {
  try {
    return engine::JsonUtility::FromJson<Holder>(json);
  } catch (const engine::JsonError& error) {
    engine::Debug::LogWarning("Tuning entry of " + std::string(tunerName) + " is not readable: " + error.what());
    return std::nullopt;
  }
}
