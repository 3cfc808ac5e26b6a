/*
 * Finds or adds the object's constraint on demand, and dissolves the object on restore by moving
 * its children up one level.
 */
#include "vehicle/Kinemo_ParentConst.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/ParentConstraint.h"

engine::ParentConstraint* Kinemo_ParentConst::ParentConstraint() {
  if (!parentConstraint) parentConstraint = GetComponent<engine::ParentConstraint>();
  if (!parentConstraint) parentConstraint = gameObject()->AddComponent<engine::ParentConstraint>();
  return parentConstraint.get();
}

void Kinemo_ParentConst::Restore() {
  // Copy first: re-parenting edits the list being walked.
  std::vector<engine::Transform*> children = transform()->children();
  for (engine::Transform* child : children) child->SetParent(transform()->parent(), true);
  // Comes last, so the children already hang under the new parent when this object goes.
  engine::Object::Destroy(gameObject());
}
