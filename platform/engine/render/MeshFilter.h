#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine::render {

class Mesh;

/// Names the mesh its object's renderer draws and holds its vertex data. Cars of one model share
/// one mesh until a filter asks for a copy of its own.
class MeshFilter : public Component {
 public:
  std::string mesh;
  /// The mesh drawn; shared with every filter showing the same model until OwnMesh is called.
  std::shared_ptr<Mesh> sharedMesh;

  /// This filter's own copy of its mesh, made on the first call and drawn from then on; later
  /// calls return the same copy. Null when the filter has no mesh.
  std::shared_ptr<Mesh> OwnMesh();
  /// True once OwnMesh has made the copy that is drawn now.
  bool HasOwnMesh() const { return ownMesh_ && ownMesh_ == sharedMesh; }

 private:
  std::shared_ptr<Mesh> ownMesh_;
};

}  // namespace engine::render
