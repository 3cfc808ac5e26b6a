/*
 * Ties the tracing tools to this object's lifetime: the constructor starts them and the destructor
 * reports and stops them, both only when asked.
 */
#include "TracingRun.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "rendering/GraphicsStateCollectionManager.h"
#include "tracing/TracingCarShowcase.h"
#include "tracing/TracingHighBeamFlicker.h"

TracingRun::TracingRun(bool asked) : asked_(asked) {
  if (!asked_) return;
  engine::GameObject::Create("GraphicsStateCollectionManager")->AddComponent<GraphicsStateCollectionManager>();
  TracingCarShowcase::Start();
  TracingHighBeamFlicker::Start();
  std::printf("PSO tracing: the car showcase and the high-beam flicker follow the player's car.\n");
}

TracingRun::~TracingRun() {
  if (!asked_) return;
  // Printed before Stop, so the line tells how far the showcase came while it was still running.
  const auto& status = TracingCarShowcase::Status();
  std::printf("PSO tracing: showcase %s.\n", status ? status->c_str() : "not built");
  TracingCarShowcase::Stop();
  TracingHighBeamFlicker::Stop();
}
