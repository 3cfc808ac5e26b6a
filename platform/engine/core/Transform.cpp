/*
 * Keeps only the local position, rotation and scale of an object and derives world values on
 * demand by walking the parent links, so moving a parent needs no update of its children. World
 * setters work the other way: they convert the given value into the parent's space and store that.
 * The hierarchy is held twice, as parent_ in the child and as the ordered children_ list in the
 * parent, and both sides must change together. A change of parent ends by telling World, which may
 * run hooks.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// A zero divisor gives 0 instead of infinity, as an axis scaled flat cannot be undone: (6, 4, 5)
// by (2, 0, 1) is (3, 0, 5).
Vector3 Divide(const Vector3& v, const Vector3& s) {
  auto safe = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z)};
}

}  // namespace

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(const Vector3& position) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
  // World rotation is parent * local, so the parent's inverse goes on the left.
  localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation;
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  // Scale, then rotate, then move: with scale 2, no rotation and local position (1, 0, 0), the
  // point (3, 0, 0) becomes (7, 0, 0) in the parent's space.
  Vector3 p = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  // Undoes the outermost ancestor first, then this transform's own steps in reverse order.
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  return Divide(Quaternion::Inverse(localRotation_) * (p - localPosition_), localScale_);
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
  return Quaternion::Inverse(rotation()) * world;
}

Vector3 Transform::TransformVector(const Vector3& local) const {
  Vector3 v = localRotation_ * Vector3::Scale(localScale_, local);
  return parent_ ? parent_->TransformVector(v) : v;
}

Vector3 Transform::InverseTransformVector(const Vector3& world) const {
  Vector3 v = parent_ ? parent_->InverseTransformVector(world) : world;
  return Divide(Quaternion::Inverse(localRotation_) * v, localScale_);
}

void Transform::Translate(const Vector3& offset, Space relativeTo) {
  // A Self offset is rotated but not scaled, so the distance moved is in world units.
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
  Quaternion q = Quaternion::Euler(eulers);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (relativeTo == Space::Self)
    localRotation_ = localRotation_ * q;
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
  if (relativeTo == Space::Self)
    localRotation_ = localRotation_ * Quaternion::AngleAxis(degrees, axis);
  else
    SetRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  Vector3 direction = target - position();
  // A target at the object's own position gives no direction, so the rotation stays.
  if (direction.sqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Parenting to itself or a descendant would close a loop, and root() would never end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  // A dying hierarchy is freed as it was when its destruction began.
  bool selfDying = detail::World::IsBeingDestroyed(gameObject());
  if (selfDying || (parent && detail::World::IsBeingDestroyed(parent->gameObject()))) {
    Debug::LogError("Cannot change the parent of '" + gameObject()->name() + "': " +
                    (selfDying ? "it" : "its new parent") + " is being destroyed.");
    return;
  }
  // The object stays in its hierarchy's scene when taken out of it.
  int sceneHandle = root()->gameObject()->sceneHandle_;
  // Pose and active state depend on the parent chain, so they are read before the link changes.
  Vector3 worldPosition = position();
  Quaternion worldRotation = rotation();
  Vector3 worldScale = lossyScale();
  bool wasActive = gameObject()->activeInHierarchy();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  detail::HierarchyChanged();
  if (parent_) parent_->children_.push_back(this);
  gameObject()->sceneHandle_ = parent_ ? parent_->root()->gameObject()->sceneHandle_ : sceneHandle;
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    // A world scale of 6 under a parent scale of 2 is stored as 3.
    localScale_ = parent_ ? Divide(worldScale, parent_->lossyScale()) : worldScale;
  }
  // Comes last because the hooks it may run must see the finished hierarchy and pose.
  detail::World::Get().ActiveChanged(gameObject(), wasActive);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  return index >= 0 && index < childCount() ? children_[index] : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (Transform* child : children_) {
    // Each path part matches direct children only. When one match lacks the rest of the path, the
    // search goes on to siblings of the same name.
    if (child->gameObject()->name() != first) continue;
    if (slash == std::string_view::npos) return child;
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  // Starts at this transform, so it counts as its own child; a null ancestor gives false.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  std::erase(siblings, this);
  // Clamped after the removal, so the index refers to the list without this transform: moving A in
  // A, B, C to 5 becomes 2 and gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, const_cast<Transform*>(this));
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::DetachChildren() {
  // Copied because SetParent erases each child from children_ during the walk.
  auto children = children_;
  for (Transform* child : children) child->SetParent(nullptr);
}

}  // namespace engine
