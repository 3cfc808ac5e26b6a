/*
 * Forwards name, tag, transform and messages to the owning game object, so components on one
 * object share them. These calls go straight through gameObject_, so the component must already be
 * attached.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
void Component::SetName(std::string name) { gameObject_->SetName(std::move(name)); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& tag) const { return gameObject_->CompareTag(tag); }

void Component::SendMessage(const std::string& name, const std::any& value, SendMessageOptions options) const {
  gameObject_->SendMessage(name, value, options);
}

}  // namespace engine
