/*
 * Exercises the damage component on a single car: which contacts count, how deep they dent, that
 * each car works on its own mesh copy, and that repair brings back the exact original bytes. A
 * typical test builds a car, waits until it is initialized, copies the vertices, hits the car,
 * waits for the damage jobs to end and compares. Hits sent before initialization are dropped, so
 * the order of those waits matters. Several tests build cars in a loop and destroy each one before
 * the next.
 */
#include "damage/VehicleDamage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <functional>
#include <vector>

#include "DamageTestCar.h"
#include "engine/jobs/JobsUtility.h"
#include "engine/physics/BoxCollider.h"
#include "support/EngineTest.h"

namespace {

using engine::Color;
using engine::Vector3;
using test::DamageTestCar;

// Compares raw bytes, which is stricter than float equality: 0 and -0 differ, while a NaN equals
// an identical NaN. It suits only element types that are plain data without padding.
template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

class VehicleDamageTest : public test::EngineTest {
 protected:
  bool StepUntil(const std::function<bool()>& done) { return test::StepWhileJobsRun(harness, done); }
  // The assertion returns from this helper only, so after a timeout the test is marked as failed
  // but its body carries on.
  void Ready(const DamageTestCar& car) {
    ASSERT_TRUE(StepUntil([&] { return car.damage->IsInitialized(); }));
  }
  // A refused hit leaves nothing busy, so this wait also serves the cases that expect no dent.
  void Settle(const DamageTestCar& car) {
    ASSERT_TRUE(StepUntil([&] { return !car.damage->IsBusy(); }));
  }
  static bool Dented(const DamageTestCar& car, const std::vector<Vector3>& original) {
    return !SameBytes(car.Mesh().vertices(), original);
  }
};

TEST_F(VehicleDamageTest, TheContactGateLetsThroughOnlyHardHitsFromTheSide) {
  struct Case {
    const char* what;
    Vector3 velocity, point, normal;
    float strength, ignoreHeight;
    bool dents;
  };
  const Vector3 front{0, 0.8f, 2.2f}, back{0, 0, -1};
  // The gate compares twice the squared speed with 50: 5 m/s gives exactly 50 and is refused, 6
  // m/s gives 72 and passes. Both rows with an upward normal have a squared speed of 64 + 36 =
  // 100, far over the gate, so it is the direction that refuses them. The ignore height is refused
  // too, and a hit counts only above it.
  const Case cases[] = {
      {"5 m/s: 2 x 25 is not above 50", {0, 0, -5}, front, back, 0, 0, false},
      {"6 m/s: 2 x 36 is", {0, 0, -6}, front, back, 0, 0, true},
      {"the road from below", {0, -8, -6}, {0, 0.15f, 0}, {0, 1, 0}, 0, 0, false},
      {"pushed up from below where a hit from the front dents", {0, 8, -6}, front, {0, 1, 0}, 0, 0, false},
      {"at the ignore height", {0, 0, -9}, {0, 0.5f, 2.2f}, back, 0, 0.5f, false},
      {"just above it", {0, 0, -9}, {0, 0.51f, 2.2f}, back, 0, 0.5f, true},
      {"an undentable body", {0, 0, -30}, front, back, 1, 0, false},
  };
  auto model = test::BodyModel();
  for (const Case& c : cases) {
    DamageTestCar car(model);
    car.damage->strength = c.strength;
    car.damage->collisionIgnoreHeight = c.ignoreHeight;
    Ready(car);
    const auto original = car.Mesh().vertices();
    car.Hit(c.velocity, c.point, c.normal);
    Settle(car);
    EXPECT_EQ(Dented(car, original), c.dents) << c.what;
    // The step lets the removal take effect before the next car is built in the same place.
    engine::Object::Destroy(car.root);
    harness.Step();
  }
}

// A factor from a broken car setting would make every dent NaN; it is read as no damage at all.
TEST_F(VehicleDamageTest, ANegativeOrNaNDamageFactorIsNotKept) {
  auto model = test::BodyModel();
  for (float factor : {-2.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(factor);
    DamageTestCar car(model);
    car.damage->damageFactor = factor;
    // The factor is set before initialization and is expected to read back as 0 once the car is
    // ready, for -2 as well as for NaN.
    Ready(car);
    EXPECT_EQ(car.damage->damageFactor, 0.0f);
    const auto original = car.Mesh().vertices();
    car.damage->DamageApplication(nullptr, false, {0, 0.8f, 2.2f}, {0, 0, -30}, 100, {0, 0, -1});
    Settle(car);
    for (const Vector3& v : car.Mesh().vertices()) ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    EXPECT_FALSE(Dented(car, original));
    engine::Object::Destroy(car.root);
    harness.Step();
  }
}

TEST_F(VehicleDamageTest, HitsCloserThanTheTimeGapAreDropped) {
  auto model = test::BodyModel();
  // The two gaps lie on either side of the 0.05 s limit: 0.03 drops the second hit and 0.06 lets
  // it through.
  for (float gap : {0.03f, 0.06f}) {
    DamageTestCar car(model);
    Ready(car);
    const auto original = car.Mesh().vertices();
    // The first contact is far from every mesh: it counts as a hit but schedules no job.
    car.Hit({0, 0, -20}, {0, 1, 40}, {0, 0, -1});
    harness.Step(gap);
    // With no job running, a refusal of the next hit can come only from the time gap and not from
    // a car that is still busy.
    ASSERT_FALSE(car.damage->IsBusy());
    car.HitFront(20);
    Settle(car);
    EXPECT_EQ(Dented(car, original), gap > 0.05f) << gap;
    engine::Object::Destroy(car.root);
    harness.Step();
  }
}

TEST_F(VehicleDamageTest, HitsBeforeTheCarIsReadyAreIgnored) {
  DamageTestCar car(test::BodyModel());
  const auto original = car.Mesh().vertices();
  // One step is taken, but the car is not ready yet, so the contact and the direct call both come
  // too early. They must be dropped, not queued until initialization is done.
  harness.Step();
  car.HitFront(20);
  car.damage->ApplyDamage(Vector3(0, 0.8f, 2.2f), Vector3(0, 0, -20));
  Ready(car);
  Settle(car);
  EXPECT_FALSE(Dented(car, original));
  // The same call as before now dents, which shows that the earlier one was refused for its timing
  // and not for its aim.
  car.damage->ApplyDamage(Vector3(0, 0.8f, 2.2f), Vector3(0, 0, -20));
  Settle(car);
  EXPECT_TRUE(Dented(car, original)) << "ready now";
}

TEST_F(VehicleDamageTest, EachCarDentsItsOwnCopyAndTheModelStaysUntouched) {
  auto model = test::BodyModel();
  const auto modelVertices = model->vertices();
  DamageTestCar a(model), b(model, {5, 0, 0});
  Ready(a);
  Ready(b);
  // These checks stop the test early, because with a shared mesh the comparisons after the hit
  // would mean little.
  ASSERT_NE(a.parts[0]->sharedMesh, model);
  ASSERT_NE(b.parts[0]->sharedMesh, model);
  ASSERT_NE(a.parts[0]->sharedMesh, b.parts[0]->sharedMesh);
  EXPECT_TRUE(a.Mesh().isDynamic());

  a.HitFront(30);
  Settle(a);
  EXPECT_TRUE(Dented(a, modelVertices));
  EXPECT_GT(a.damage->DentedMeshWrites(), 0);
  EXPECT_TRUE(SameBytes(b.Mesh().vertices(), modelVertices));
  EXPECT_TRUE(SameBytes(model->vertices(), modelVertices));
  EXPECT_TRUE(model->colors().empty()) << "no colour was ever written to the model";

  // The scratches are in the dented car's colours: alpha counts the hit.
  int scratched = 0;
  for (const Color& c : a.Mesh().colors()) scratched += c.a == 1 ? 1 : 0;
  EXPECT_GT(scratched, 0);
  for (const Color& c : b.Mesh().colors()) EXPECT_EQ(c.a, 0);
}

TEST_F(VehicleDamageTest, APartRegisteredAfterADestroyedOneGetsItsOwnCopy) {
  auto model = test::BodyModel();
  DamageTestCar car(model);
  auto* second = car.AddPart(model);
  Ready(car);
  engine::Object::Destroy(second->gameObject());
  harness.Step();
  // The new part takes the destroyed one's place in the list; it must not count as copied.
  auto* third = car.AddPart(model);
  // The car was initialized before, so IsInitialized alone could be true at once. The extra time
  // lets the car notice the new part and copy its mesh.
  harness.StepSeconds(1.2f);
  Ready(car);
  ASSERT_NE(third->sharedMesh, model);
  // If the new part still shared the model, this hit would write into it, which the checks on the
  // model's colours and vertices would show.
  car.HitFront(30);
  Settle(car);
  EXPECT_TRUE(model->colors().empty());
  EXPECT_TRUE(Dented(car, model->vertices()));
  EXPECT_TRUE(SameBytes(model->vertices(), test::BodyModel()->vertices()));
}

TEST_F(VehicleDamageTest, RepairRestoresTheOriginalBytesEvenAfterALateRegistration) {
  auto model = test::BodyModel();
  const auto original = model->vertices();
  const auto originalNormals = model->normals();
  DamageTestCar car(model);
  Ready(car);
  car.HitFront(30);
  Settle(car);
  // A step of 0.1 s puts the second hit beyond the 0.05 s gap, so it is not dropped. It comes from
  // the side, so repair has two different dents to undo.
  harness.Step(0.1f);
  car.Hit({-25, 0, 0}, {0.9f, 0.8f, 1.5f}, {-1, 0, 0});
  Settle(car);
  ASSERT_TRUE(Dented(car, original));

  // A late part re-initialises the car; the dented shape must not become the original.
  car.AddPart(test::BodyModel(2));
  harness.StepSeconds(1.2f);
  Ready(car);
  car.damage->Repair();
  EXPECT_TRUE(SameBytes(car.Mesh().vertices(), original));
  EXPECT_TRUE(SameBytes(car.Mesh().normals(), originalNormals));
  for (const Color& c : car.Mesh().colors()) ASSERT_EQ(c.a, 0);
  EXPECT_FALSE(car.damage->IsBusy());

  // Repair in the middle of a hit lands the hit first, then undoes it.
  car.damage->ApplyDamage(Vector3(0, 0.8f, 2.2f), Vector3(0, 0, -30));
  // There is no wait between the hit and the repair, so the repair meets a hit whose work has not
  // been waited for.
  car.damage->Repair();
  EXPECT_TRUE(SameBytes(car.Mesh().vertices(), original));
}

TEST_F(VehicleDamageTest, AHeavierObstacleDentsMoreThanALighterOne) {
  auto depth = [&](float otherMass) {
    DamageTestCar car(test::BodyModel());
    Ready(car);
    auto* other = engine::GameObject::Create("Other");
    other->AddComponent<engine::Rigidbody>()->SetMass(otherMass);
    auto* collider = other->AddComponent<engine::BoxCollider>();
    engine::ContactPoint contact;
    contact.point = {0, 0.75f, 2.2f};
    contact.normal = {0, 0, -1};
    contact.otherCollider = collider;
    // At 3 m/s a contact would fail the speed gate, since 2 x 9 is 18. The direct call still has
    // to dent, which leaves the other body's mass as the only thing that varies between runs.
    car.damage->ApplyDamage(contact, {0, 0, -3});
    Settle(car);
    float deepest = 0;
    const auto original = test::BodyModel()->vertices();
    for (size_t i = 0; i < original.size(); ++i)
      deepest = std::max(deepest, (car.Mesh().vertices()[i] - original[i]).magnitude());
    engine::Object::Destroy(car.root);
    engine::Object::Destroy(other);
    harness.Step();
    return deepest;
  };
  // A mass of 1500 already gives the full factor of 1, so 3000 is capped and produces exactly the
  // same depth. For 150 the factor is 150 / 1500 = 0.1, and the depth must match a tenth of the
  // heavy one to within 1% of the heavy depth.
  float heavy = depth(3000), same = depth(1500), light = depth(150);
  EXPECT_GT(heavy, 0);
  EXPECT_EQ(heavy, same) << "the factor stops at 1";
  EXPECT_NEAR(light, heavy * 0.1f, heavy * 0.01f);
}

TEST_F(VehicleDamageTest, OneAndEightWorkersGiveTheSameBytes) {
  auto run = [&](int workers) {
    DamageTestCar car(test::BodyModel(30));
    Ready(car);
    // The worker count changes only after initialization, so the comparison is about the damage
    // jobs.
    engine::jobs::JobsUtility::SetJobWorkerCount(workers);
    const Vector3 points[] = {{0, 0.8f, 2.2f}, {0.5f, 1.2f, 2.0f}, {-0.9f, 0.6f, 1.0f}};
    car.damage->ApplyDamage(points, Vector3(0.2f, -0.1f, -40));
    Settle(car);
    auto result = std::make_pair(car.Mesh().vertices(), car.Mesh().colors());
    engine::Object::Destroy(car.root);
    harness.Step();
    return result;
  };
  auto one = run(1), eight = run(8);
  // Floating-point sums depend on their order, so a result that varied with how the work is split
  // would be likely to show up here as differing bytes.
  EXPECT_TRUE(SameBytes(one.first, eight.first));
  EXPECT_TRUE(SameBytes(one.second, eight.second));
  // Two undented meshes would also be equal, so this makes sure that the hit did something.
  EXPECT_FALSE(SameBytes(one.first, test::BodyModel(30)->vertices()));
}

TEST_F(VehicleDamageTest, PowersOfTwoAroundAnInteger) {
  struct Case {
    int x, next, previous, nearest;
  };
  // The next power is at or above x, and the previous one is half of that, so 8 gives 8 and 4, and
  // 1 gives 1 and 0. The nearest resolves a tie downwards: 6 is 2 away from both 4 and 8 and gives
  // 4, while 7 gives 8. For the largest int the next power, 2^31, would not fit, so the result
  // stays at 2^30.
  for (Case c : {Case{5, 8, 4, 4}, Case{6, 8, 4, 4}, Case{7, 8, 4, 8}, Case{8, 8, 4, 8}, Case{1, 1, 0, 1},
                 Case{0x7fffffff, 1 << 30, 1 << 29, 1 << 30}}) {
    EXPECT_EQ(CarDamage::VehicleDamage::ToNextNearestPO2(c.x), c.next) << c.x;
    EXPECT_EQ(CarDamage::VehicleDamage::ToPreviusNearestPO2(c.x), c.previous) << c.x;
    EXPECT_EQ(CarDamage::VehicleDamage::ToNearestPO2(c.x), c.nearest) << c.x;
  }
}

}  // namespace
