#pragma once

#include <functional>

#include "core/AsyncTask.h"
#include "core/CancellationToken.h"
#include "core/Prefab.h"

/// What the start scene's preview needs of the car catalogue: its row count and the
/// single-player template of a row. Until the catalogue is wired in, no cars are offered.
class PreviewCarCatalogue {
 public:
  using CountFn = std::function<int()>;
  /// Loads a row's template; null when the template is missing.
  using LoadFn = std::function<engine::AsyncTask<engine::PrefabRef>(int index, engine::CancellationToken ct)>;

  static void Set(CountFn count, LoadFn load);
  static int Count();
  /// Null at once when no catalogue is set.
  static engine::AsyncTask<engine::PrefabRef> LoadCarAsync(int index, engine::CancellationToken ct);
};
