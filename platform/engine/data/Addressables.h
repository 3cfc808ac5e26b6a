#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/tasks/AsyncTask.h"
#include "engine/core/Prefab.h"

namespace engine {

namespace detail {
struct AddressableLoad;
}

/// A background load of one template. Copies share the load.
class AsyncOperationHandle {
 public:
  AsyncOperationHandle() = default;

  bool IsValid() const { return state_ != nullptr; }
  bool IsDone() const;
  /// The template once done; null while loading, after a cancel or release, or for an unknown key.
  PrefabRef Result() const;
  /// Completes with the template, or as cancelled (OperationCanceledException).
  AsyncTask<PrefabRef> Task() const;
  /// Finishes the load now (as a blocking load does) and gives the template; null after a
  /// release or for an unknown key.
  PrefabRef WaitForCompletion();
  /// Ends a load that is still running as cancelled.
  void Cancel();
  /// Gives the template back; the handle turns invalid. Releasing twice is harmless.
  void Release();

 private:
  friend class Addressables;
  std::shared_ptr<detail::AddressableLoad> state_;
};

/// Object templates by key, loaded at once or in the background, as the engine's addressable
/// asset catalogue does.
class Addressables {
 public:
  static void Register(std::string key, PrefabRef prefab);
  static void Unregister(std::string_view key);
  static bool Contains(std::string_view key);
  /// The template under the key; null when none.
  static PrefabRef Load(std::string_view key);
  /// Completes at the first update of a later frame (never in the calling frame); an unknown
  /// key completes with null.
  static AsyncOperationHandle LoadAssetAsync(std::string key);
  /// Loads that were started and not yet released.
  static int activeHandles();

  /// While held, background loads that fall due wait in request order until a test completes
  /// them with CompleteLoad; ending the hold completes the waiting ones in order.
  static void HoldLoads(bool hold);
  /// Held loads still waiting.
  static int pendingLoads();
  /// Completes the waiting load at that position (0 = requested first); false when none is there.
  static bool CompleteLoad(int index);
};

}  // namespace engine
