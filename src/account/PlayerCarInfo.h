#pragma once

#include <string>

/// One car of the account: its catalogue index, its template name, whether the player owns it
/// and its tuning record as JSON text (empty while it has none).
struct PlayerCarInfo {
  int carID = 0;
  std::string name;
  bool isOwned = false;
  std::string tuningJSON;

  template <class V>
  void Fields(V& v) {
    v("carID", carID);
    v("name", name);
    v("isOwned", isOwned);
    v("tuningJSON", tuningJSON);
  }

  friend bool operator==(const PlayerCarInfo&, const PlayerCarInfo&) = default;
};
