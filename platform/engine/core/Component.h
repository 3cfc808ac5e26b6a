/*
 * Declares the base of things attached to a game object. Identity and messages go through the
 * owner, and the lookup templates return plain pointers that pass on no ownership.
 */
#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Only pointers to these types are used here, so forward declarations suffice and their headers
// need not be included.
class GameObject;
class Transform;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

/// Something attached to a game object. The object owns it.
class Component : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }
  const std::string& name() const override;
  void SetName(std::string name) override;
  Transform* transform() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  void SendMessage(const std::string& name, const std::any& value = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

 protected:
  // Protected, so a bare Component cannot be created; only derived types can.
  Component() = default;

 private:
  friend class GameObject;
  friend class detail::World;
  // Null until one of the friend classes sets it. Derived classes can only read it, through
  // gameObject().
  GameObject* gameObject_ = nullptr;
};

}  // namespace engine
