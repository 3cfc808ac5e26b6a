#pragma once

#include "engine/render/Material.h"

struct RaceSceneLayout;
namespace engine::render {
class Camera;
}

/// The shared materials of a race scene's road, which the rain wets.
struct RaceSurfaces {
  engine::render::MaterialRef asphalt;
  engine::render::MaterialRef verge;
  engine::render::MaterialRef barrier;
  engine::render::MaterialRef lamp;
};

/// Fresh materials for one race scene's road pieces.
RaceSurfaces MakeRaceSurfaces();

/// The race scene's weather around its main camera: the storm over the camera, the weather
/// manager with the map's fog, the camera's cover probe, wet road and scenery, falling rain, the
/// rain loops, the thunder felt on the phone and the drops on the lens; on maps with a tunnel, the tunnel with its
/// closed-space fog.
void BuildRaceWeather(const RaceSceneLayout& layout, const RaceSurfaces& surfaces, engine::render::Camera* camera);
