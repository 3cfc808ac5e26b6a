/*
 * Describes a complete drivable car in code, as a prefab whose callback fills in the root object
 * it receives. The callback adds the rigid body, a child with the collision box, the vehicle
 * components on the root, and four wheel children. Each wheel's role follows from the sign of its
 * z position. The dimensions depend on each other, so wheel size, suspension and mount height must
 * be changed together.
 */
#include "engine/vehicle/SampleCar.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/VehicleClutch.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleDifferential.h"
#include "engine/vehicle/VehicleEngine.h"
#include "engine/vehicle/VehicleGearbox.h"
#include "engine/vehicle/VehicleInputComponent.h"
#include "engine/vehicle/VehicleLights.h"
#include "engine/vehicle/VehicleWheel.h"

namespace engine::vehicle {

Prefab SampleCar::Template() {
  return engine::Prefab{"Car", [](engine::GameObject& root) {
                          using namespace engine;
                          using namespace engine::vehicle;
                          // The body and wheel objects set this layer for themselves as well, so
                          // an added child needs its own call.
                          root.SetLayer(8);
                          auto* body = root.AddComponent<Rigidbody>();
                          body->SetMass(1350);
                          body->SetLinearDamping(0.01f);
                          body->SetAngularDamping(0.5f);
                          auto* shell = GameObject::Create("Body");
                          shell->SetLayer(8);
                          shell->transform()->SetParent(root.transform(), false);
                          auto* box = shell->AddComponent<BoxCollider>();
                          // With a height of 1.0 the box spans y = 0.35 to 1.35, which leaves 0.35
                          // of clearance above the road.
                          box->SetCenter({0, 0.85f, 0});
                          box->SetSize({1.8f, 1.0f, 4.4f});
                          root.AddComponent<VehicleController>();
                          root.AddComponent<VehicleEngine>();
                          root.AddComponent<VehicleClutch>();
                          root.AddComponent<VehicleGearbox>();
                          root.AddComponent<VehicleDifferential>();
                          root.AddComponent<VehicleLights>();
                          root.AddComponent<VehicleInputComponent>();
                          // Gives a wheelbase of 2.6 and a track of 1.6. The outer loop takes the
                          // front pair first, then the rear pair.
                          const float xs[2] = {-0.8f, 0.8f}, zs[2] = {1.3f, -1.3f};
                          for (float z : zs)
                            for (float x : xs) {
                              auto* w = GameObject::Create(z > 0 ? "WheelFront" : "WheelRear");
                              w->SetLayer(8);
                              w->transform()->SetParent(root.transform(), false);
                              // Suspension top sits so the wheel rests on y = 0 at the target position.
                              w->transform()->SetLocalPosition({x, 0.375f + 0.1f, z});
                              auto* wc = w->AddComponent<WheelCollider>();
                              wc->SetRadius(0.375f);
                              // Half of this travel is the 0.1 in the mount height, 0.375 + 0.1 =
                              // 0.475. A new radius or travel needs a new height, or the car no
                              // longer rests at y = 0.
                              wc->SetSuspensionDistance(0.2f);
                              auto* vw = w->AddComponent<VehicleWheel>();
                              // Negative z is the rear: those wheels drive and take the handbrake,
                              // while the front pair steers.
                              vw->isPower = z < 0;
                              vw->isSteering = z > 0;
                              vw->isHandbrake = z < 0;
                              // Braking shifts load to the front axle, so the front wheels can use
                              // more torque.
                              vw->maxBrakeTorque = z > 0 ? 3000.0f : 2000.0f;
                            }
                          // Replaces the centre the body would derive from its colliders. It lies
                          // 0.4 below the box centre at 0.85, which makes the car harder to tip
                          // over.
                          body->SetCenterOfMass({0, 0.45f, 0});
                        }};
}

}  // namespace engine::vehicle
