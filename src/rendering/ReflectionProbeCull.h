#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ReflectionProbe.h"

/// The cull distance ahead of a probe, for scene builders.
class ReflectionProbeCull : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::render::ReflectionProbe> probe;
  float cullDistance = 0;
};
