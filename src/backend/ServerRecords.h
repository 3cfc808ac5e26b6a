#pragma once

#include <cstdint>
#include <string>

// The rows a backend keeps per user, car, owned car, licence plate and sign-in link. Times are
// text (ISO 8601 where set). Nothing stores them here; PlayerMapper produces the user rows.

/// A user row.
struct ServerUser {
  std::int64_t UserID = 0;
  std::string Nickname;
  std::int64_t Money = 0;
  bool IsAdsRemoved = false;
  std::string CreatedAt;
  std::string LastLogin;

  friend bool operator==(const ServerUser&, const ServerUser&) = default;
};

/// A car of the catalogue.
struct ServerCar {
  int CarID = 0;
  std::string Name;
  std::int64_t Cost = 0;
  std::string Description;
};

/// A car of one user.
struct ServerUserCar {
  std::int64_t UserCarID = 0;
  std::int64_t UserID = 0;
  int CarID = 0;
  bool IsOwned = false;
  std::string TuningJSON;
  std::int64_t LicensePlateID = 0;

  friend bool operator==(const ServerUserCar&, const ServerUserCar&) = default;
};

/// A licence plate.
struct ServerLicensePlate {
  std::int64_t PlateID = 0;
  std::string Country;
  std::string Text;
};

/// A link between a user and a sign-in identity.
struct ServerUserAuthProvider {
  std::int64_t AuthLinkID = 0;
  std::int64_t UserID = 0;
  std::string AuthID;
  std::string AddedAt;
};
