#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "damage/DamageMesh.h"
#include "damage/VehicleDamage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveMeshes.h"
#include "scenarios/Harness.h"

namespace test {

/// A car body of one model: 1.8 x 1.2 x 4.4 m, front face at z = 2.2.
inline std::shared_ptr<engine::render::Mesh> BodyModel(int segments = 8) {
  return std::make_shared<engine::render::Mesh>(
      engine::render::PrimitiveMeshes::Box({1.8f, 1.2f, 4.4f}, {0, 0.75f, 0}, segments));
}

/// Steps frames until `done`. The jobs run on worker threads, so frames alone say nothing about
/// when they finish: each frame also gives the workers a moment.
inline bool StepWhileJobsRun(Harness& harness, const std::function<bool()>& done) {
  return harness.StepUntil([&] {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    return false;
  }, 20000);
}

/// A contact on the car as the physics step reports it.
inline void Hit(CarDamage::VehicleDamage& damage, engine::Vector3 relativeVelocity, engine::Vector3 point,
                engine::Vector3 normal) {
  engine::Collision collision;
  collision.relativeVelocity = relativeVelocity;
  engine::ContactPoint contact;
  contact.point = point;
  contact.normal = normal;
  collision.SetContacts(&contact, 1);
  static_cast<engine::MonoBehaviour&>(damage).OnCollisionEnter(collision);
}

/// A head-on hit at the middle of the front face of a car showing BodyModel.
inline void HitFront(CarDamage::VehicleDamage& damage, float speed) {
  Hit(damage, {0, 0, -speed}, damage.transform()->TransformPoint({0, 0.8f, 2.2f}), {0, 0, -1});
}

/// A deformable body part under `root` showing `model`.
inline engine::render::MeshFilter* AddDamagePart(engine::GameObject& root, const std::shared_ptr<engine::render::Mesh>& model) {
  auto* part = engine::GameObject::Create("Body");
  part->transform()->SetParent(root.transform(), false);
  auto* filter = part->AddComponent<engine::render::MeshFilter>();
  filter->sharedMesh = model;
  part->AddComponent<CarDamage::DamageMesh>(filter);
  return filter;
}

/// Fits `root` with a 1500 kg body that ignores gravity, a VehicleDamage and one part showing `model`.
inline CarDamage::VehicleDamage* FitDamageCar(engine::GameObject& root, const std::shared_ptr<engine::render::Mesh>& model) {
  auto* body = root.AddComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  body->SetMass(1500);
  auto* damage = root.AddComponent<CarDamage::VehicleDamage>();
  damage->_rb = body;
  AddDamagePart(root, model);
  return damage;
}

/// A car root fitted by FitDamageCar.
struct DamageTestCar {
  engine::GameObject* root = nullptr;
  engine::Rigidbody* body = nullptr;
  CarDamage::VehicleDamage* damage = nullptr;
  std::vector<engine::render::MeshFilter*> parts;

  explicit DamageTestCar(const std::shared_ptr<engine::render::Mesh>& model, engine::Vector3 position = {}) {
    root = engine::GameObject::Create("Car");
    root->transform()->SetPosition(position);
    damage = FitDamageCar(*root, model);
    body = root->GetComponent<engine::Rigidbody>();
    parts.push_back(root->GetComponentInChildren<engine::render::MeshFilter>());
  }

  engine::render::MeshFilter* AddPart(const std::shared_ptr<engine::render::Mesh>& model) {
    parts.push_back(AddDamagePart(*root, model));
    return parts.back();
  }

  void Hit(engine::Vector3 relativeVelocity, engine::Vector3 point, engine::Vector3 normal) const {
    test::Hit(*damage, relativeVelocity, point, normal);
  }
  void HitFront(float speed) const { test::HitFront(*damage, speed); }

  const engine::render::Mesh& Mesh(size_t part = 0) const { return *parts[part]->sharedMesh; }
};

}  // namespace test
