#pragma once

#include <string>
#include <string_view>

#include "backend/ApiRecords.h"
#include "engine/tasks/AsyncTask.h"
#include "engine/core/MonoBehaviour.h"

/// Copies the local account to the backend once, after a sign-in, when the backend account is
/// still empty. The local store stays the account afterwards. Kept across scene loads.
class MigrationManager : public engine::MonoBehaviour {
 public:
  /// Encrypted key set to 1 once the account was moved or found non-empty.
  static constexpr std::string_view MigratedKey = "DataMigrated";

  /// The one instance; created on a new kept object "MigrationManager" when there is none.
  static MigrationManager* Instance();

  /// Moves the local account when the backend's is empty; does nothing once it has been done.
  /// An unreadable stored tuning record fails the task and leaves the flag unset.
  engine::AsyncTask<void> MigrateIfNeeded();

  /// The local account as the backend receives it.
  static MigrationData CollectLocalData();
  /// The car's stored tuning record as JSON text; "{}" when it has none.
  static std::string LocalTuningJson(int carIndex);
  /// The name the car's tuning record is saved under; empty for a template without one.
  static std::string_view SaveName(std::string_view templateName);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
