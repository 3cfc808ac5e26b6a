#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "input/InputMode.h"

namespace engine::input {
class InputActionAsset;
}

namespace GameInput {

/// The process-wide stack of input modes. Whoever pushes a mode pops it with the same owner.
class InputModeService {
 public:
  /// Who pushed an entry, compared by identity. Engine objects that get destroyed are pruned.
  class Owner {
   public:
    Owner(std::nullptr_t) {}
    Owner(const engine::Object* object) : identity_(object), object_(const_cast<engine::Object*>(object)) {}
    /// Anything that is not an engine object; never pruned.
    static Owner Plain(const void* identity) {
      Owner owner(nullptr);
      owner.identity_ = identity;
      return owner;
    }
    bool isNull() const { return identity_ == nullptr; }
    bool isDestroyedObject() const { return object_.has_value() && !*object_; }
    bool operator==(const Owner& other) const { return identity_ == other.identity_; }

   private:
    const void* identity_ = nullptr;
    std::optional<engine::Ref<engine::Object>> object_;
  };

  struct Entry {
    InputMode Mode = InputMode::Driving;
    InputModeService::Owner Owner = nullptr;
  };

  static void Push(InputMode mode, Owner owner);
  static void Pop(Owner owner);
  static InputMode Current();
  /// The vehicle package's driving actions, live only in Driving.
  static void RegisterDrivingActions(engine::input::InputActionAsset* asset);
  static void PruneDeadOwners();
  /// Switches the driving actions and the "Gameplay" map to what the current mode wants.
  static void Apply();

  static const std::vector<Entry>& stack();

 private:
  static bool RemoveOwner(const Owner& owner);
  static void Refresh();
};

}  // namespace GameInput
