#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/tasks/Routine.h"

namespace engine {
class GameObject;
}

/// Lays the road out at scene start from templates end to end along +z; online, re-places the
/// pieces around the camera after a teleport. Offline the pieces never move.
class LN_RoadPooling : public engine::MonoBehaviour {
 public:
  struct RoadObjects {
    engine::Ref<engine::GameObject> roadObject;
  };

  /// The scene's pool, found on first use and cached.
  static LN_RoadPooling* Instance();

  /// Copies made of each template.
  int roadAmountInPool = 5;
  std::vector<RoadObjects> roadObjects;
  bool automaticRoadLength = true;
  /// Metres per piece when the length is not measured.
  float manualRoadLength = 60;
  /// The one layer whose renderers give a piece its length.
  engine::LayerMask asphaltLayer;

  /// Length of each template in metres, by template.
  std::vector<float> roadLength;
  /// Every copy in creation order; copy i comes from template i mod the number of templates.
  std::vector<engine::Ref<engine::GameObject>> roads;
  /// Rolling template index while walking `roads`.
  int index = 0;
  bool isMultiplayer = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// Copies every template `roadAmountInPool` times and lays the copies end to end.
  void CreateRoads();
  /// Online only: moves pieces that fell too far behind or ahead of the main camera.
  void AnimateRoads();
  /// The z length of a template: its first renderer's box, grown along z by the asphalt pieces.
  float GetRoadLength(const engine::GameObject* road) const;

 private:
  engine::Routine RealignLightmapsAtEndOfFirstFrame();
  int TemplateCount() const { return static_cast<int>(roadObjects.size()); }
  float LengthOf(int templateIndex) const;
};
