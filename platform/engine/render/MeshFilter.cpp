#include "engine/render/MeshFilter.h"

#include "engine/render/Mesh.h"

namespace engine::render {

std::shared_ptr<Mesh> MeshFilter::OwnMesh() {
  if (HasOwnMesh()) return ownMesh_;
  if (!sharedMesh) return nullptr;
  // A mesh assigned after the last copy is copied again: the copy follows what is drawn.
  ownMesh_ = std::make_shared<Mesh>(*sharedMesh);
  ownMesh_->name = sharedMesh->name + " (Instance)";
  sharedMesh = ownMesh_;
  return ownMesh_;
}

}  // namespace engine::render
