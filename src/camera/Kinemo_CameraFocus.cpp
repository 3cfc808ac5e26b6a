// The auto focus of the vehicle camera: the chase distance and height fit the car's size.
#include "camera/Kinemo_Camera.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/vehicle/VehicleController.h"
#include "race/LN_GetBounds.h"

using engine::Mathf;
using engine::Transform;

// Moves both values at a constant rate, one step per frame, and sets them exactly at the end. An
// extent of 2.5 with factors 2.9 and 0.65 aims for 7.25 and 1.625.
engine::Routine Kinemo_Camera::Focus(float extent, float distanceFactor, float heightFactor, float seconds,
                                     float rate) {
  // Without renderer bounds there is no size to fit; the scene's distance stays.
  if (!(extent > 0)) co_return;
  const float distance = extent * distanceFactor;
  const float height = extent * heightFactor;
  // Two seconds at rate 4 cover about 8 units; a wider gap is closed in one jump after the loop.
  for (float timer = 0; timer < seconds; timer += engine::Time::deltaTime()) {
    const float step = rate * engine::Time::deltaTime();
    TPSDistance = Mathf::MoveTowards(TPSDistance, distance, step);
    TPSHeight = Mathf::MoveTowards(TPSHeight, height, step);
    co_yield nullptr;
  }
  TPSDistance = distance;
  TPSHeight = height;
}

engine::Routine Kinemo_Camera::AutoFocus() {
  Transform* car = cameraTarget_.playerVehicle ? cameraTarget_.playerVehicle->transform() : nullptr;
  // The extent is measured here, at the call, so a later change of the car's size does not affect
  // a fit under way.
  return Focus(LN_GetBounds::MaxBoundsExtent(car), TPSDistanceAuto, TPSHeightAuto, 2, 4);
}

engine::Routine Kinemo_Camera::AutoFocus(Transform* t) {
  return Focus(LN_GetBounds::MaxBoundsExtent(t), 2.9f, 0.65f, 2, 4);
}

engine::Routine Kinemo_Camera::AutoFocus(Transform* t1, Transform* t2) {
  return Focus(LN_GetBounds::MaxBoundsExtent(t1) + LN_GetBounds::MaxBoundsExtent(t2), 2.9f, 0.65f, 3, 6);
}

engine::Routine Kinemo_Camera::AutoFocus(Transform* t1, Transform* t2, Transform* t3) {
  // Three objects of extent 2 count as one of 6; the longer time and higher rate leave room for
  // the larger move.
  const float sum = LN_GetBounds::MaxBoundsExtent(t1) + LN_GetBounds::MaxBoundsExtent(t2) +
                    LN_GetBounds::MaxBoundsExtent(t3);
  return Focus(sum, 2.9f, 0.65f, 3, 6);
}
