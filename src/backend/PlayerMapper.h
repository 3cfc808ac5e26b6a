#pragma once

#include <span>
#include <vector>

#include "backend/ApiRecords.h"
#include "backend/ServerRecords.h"

/// Turns wire records into the backend's store records.
class PlayerMapper {
 public:
  /// The user row: id and money widened to 64 bits; no times.
  static ServerUser ToDomain(const User& dto);
  /// One owned-car row per entry, in order; row, user and plate ids are 0.
  static std::vector<ServerUserCar> ToDomain(std::span<const PlayerCarInfo> dtos);
};
