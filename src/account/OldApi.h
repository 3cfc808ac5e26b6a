#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The local account store on the device: balance, owned cars and crash count in the encrypted
/// preferences. Every read goes to the preferences and every write is stored at once.
class OldApi {
 public:
  /// Encrypted keys of the balance and of the crash count.
  static constexpr std::string_view CurrencyKey = "Currency";
  static constexpr std::string_view CrashCountKey = "CrashCount";
  /// Balance of a new install.
  static constexpr int DefaultCurrency = 5000;

  /// The balance; 5000 when nothing is stored.
  static int GetCurrency();
  /// Stores the balance plus count, held at the 32-bit limits.
  static void AddCurrency(int count);
  /// The number of crashes; 0 when nothing is stored.
  static int CrashCount();
  /// Stores the crash count plus 1.
  static void AddCrashCount();

  /// Whether the car with this catalogue index is owned (its owned key exists, whatever its
  /// value); false for an index outside the catalogue.
  static bool OwnedVehicle(int index);
  /// OwnedVehicle of the first catalogue row with this template name; false when none.
  static bool OwnedVehicle(std::string_view name);
  /// The catalogue indices of the owned cars, ascending.
  static std::vector<int> UnlockedVehicles();
  /// Marks the car owned. An index outside the catalogue is logged and changes nothing.
  static void UnlockVehice(int index);
  /// Marks the car not owned. An index outside the catalogue is logged and changes nothing.
  static void LockVehice(int index);
  /// The saved nickname (a new "Player N" name is made when none is stored).
  static std::string GetNickname();

  /// The encrypted key that marks a car owned: its template name followed by "Owned".
  static std::string OwnedKey(std::string_view playerCar);
};
