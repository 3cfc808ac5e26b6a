#include "rendering/RainDropsSimulator.h"

#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;

class RainDropsSimulatorTest : public test::EngineTest {};

// The camera reads the simulator every frame, so reading it must never walk the scene.
TEST_F(RainDropsSimulatorTest, InstanceIsTheLatestMadeAndIsNeverSearchedFor) {
  std::uint64_t searches = engine::SceneSearchCount();
  EXPECT_EQ(RainDropsSimulator::Instance(), nullptr);
  auto* first = GameObject::Create("Rain A")->AddComponent<RainDropsSimulator>();
  EXPECT_EQ(RainDropsSimulator::Instance(), first);
  auto* second = GameObject::Create("Rain B")->AddComponent<RainDropsSimulator>();
  EXPECT_EQ(RainDropsSimulator::Instance(), second);

  // The older one going leaves the latest in place; the latest going leaves none, not the older.
  auto* third = GameObject::Create("Rain C")->AddComponent<RainDropsSimulator>();
  engine::Object::Destroy(second->gameObject());
  harness.Step();
  EXPECT_EQ(RainDropsSimulator::Instance(), third);
  engine::Object::Destroy(third->gameObject());
  harness.Step();
  EXPECT_EQ(RainDropsSimulator::Instance(), nullptr);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(RainDropsSimulator::Instance(), nullptr);
  EXPECT_EQ(engine::SceneSearchCount(), searches);
}

}  // namespace
