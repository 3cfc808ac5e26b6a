/*
 * Copies wire records field by field into store records; fields not assigned here keep their
 * defaults, such as an empty CreatedAt or a UserID of 0 in car rows.
 */
#include "backend/PlayerMapper.h"

ServerUser PlayerMapper::ToDomain(const User& dto) {
  ServerUser user;
  user.UserID = dto.id;
  user.Nickname = dto.nickName;
  user.Money = dto.money;
  user.IsAdsRemoved = dto.isAdsRemoved;
  return user;
}

std::vector<ServerUserCar> PlayerMapper::ToDomain(std::span<const PlayerCarInfo> dtos) {
  std::vector<ServerUserCar> cars;
  cars.reserve(dtos.size());
  for (const auto& dto : dtos) {
    ServerUserCar car;
    car.CarID = dto.carID;
    car.IsOwned = dto.isOwned;
    car.TuningJSON = dto.tuningJSON;
    cars.push_back(std::move(car));
  }
  return cars;
}
