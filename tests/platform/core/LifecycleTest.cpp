/*
 * Pins down the order and timing of hooks, scene loads and asynchronous loads over simulated
 * frames. A test steps the harness by a chosen number of seconds, then compares the whole journal
 * since the last Take, so an extra entry fails as surely as a missing one. The step length
 * matters: 0.02 seconds is one fixed step, 0.001 is too short for a FixedUpdate to appear, and
 * time left over carries on into later frames.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/SceneManager.h"
#include "platform/core/HookProbe.h"
#include "support/EngineTest.h"

namespace {

using hooktest::journal;
using hooktest::Journal;
using hooktest::Probe;

class LifecycleTest : public hooktest::JournalTest {};

// Awake and OnEnable run as soon as the component is added, while Start waits for the next frame
// and comes ahead of that frame's FixedUpdate.
TEST_F(LifecycleTest, HooksRunInEngineOrderAcrossFrames) {
  auto* go = engine::GameObject::Create("car");
  go->AddComponent<Probe>("a");
  EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable"}));

  harness.Step(0.02f);
  EXPECT_EQ(Take(), (Journal{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));

  harness.Step(0.01f);  // half a fixed step: no FixedUpdate
  EXPECT_EQ(Take(), (Journal{"a.Update", "a.LateUpdate"}));
  harness.Step(0.05f);  // 0.06 accumulated: three fixed steps
  EXPECT_EQ(Take(), (Journal{"a.FixedUpdate", "a.FixedUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));

  engine::Object::Destroy(go);
  EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
  // A frame of zero length adds no fixed step, yet the object still gets its Update and LateUpdate
  // before the end of the frame destroys it.
  harness.Step(0.0f);
  EXPECT_EQ(Take(), (Journal{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

/// A probe that runs at a chosen place in each frame phase.
class OrderedProbe : public Probe {
 public:
  OrderedProbe(std::string tag, int order) : Probe(std::move(tag)), order_(order) {}
  // Lower values run earlier. A plain Probe keeps the inherited order, which the test below finds
  // between -20 and 1000.
  int ExecutionOrder() const override { return order_; }

 private:
  int order_;
};

// The late runner is added first on purpose, so that adding order alone cannot give the expected
// sequence; a and b share one order and must stay as added.
TEST_F(LifecycleTest, ExecutionOrderPlacesEachPhaseAndEqualOrdersKeepTheirAddingOrder) {
  auto* go = engine::GameObject::Create("runners");
  go->AddComponent<OrderedProbe>("late", 1000);
  go->AddComponent<Probe>("a");
  go->AddComponent<OrderedProbe>("early", -20);
  go->AddComponent<Probe>("b");
  Take();
  // Takes the journal without its Start entries, which appear in a component's first frame and
  // would blur the comparison of the phases.
  auto phases = [] {
    Journal j = Take();
    std::erase_if(j, [](const std::string& e) { return e.ends_with(".Start"); });
    return j;
  };
  harness.Step(0.02f);
  EXPECT_EQ(phases(), (Journal{"early.FixedUpdate", "a.FixedUpdate", "b.FixedUpdate", "late.FixedUpdate",  //
                        "early.Update", "a.Update", "b.Update", "late.Update",                      //
                        "early.LateUpdate", "a.LateUpdate", "b.LateUpdate", "late.LateUpdate"}));

  // One added during Update waits for its Start; from the next frame it takes its place, and
  // so does a default one added after the late runner.
  auto* adder = go->GetComponent<Probe>();
  // GetComponent returns the first match and an OrderedProbe is a Probe, so the adder is the late
  // runner, which was added first. The two components are thus created after the other updates of
  // that phase.
  adder->on["Update"] = [go](Probe* self) {
    go->AddComponent<OrderedProbe>("earlier", -21);
    go->AddComponent<Probe>("c");
    // The action removes itself so that it adds the pair once. This is allowed while it runs,
    // because Note calls a copy and not the entry in the map.
    self->on.erase("Update");
  };
  harness.Step(0.0f);
  Take();
  harness.Step(0.0f);
  EXPECT_EQ(phases(), (Journal{"earlier.Update", "early.Update", "a.Update", "b.Update", "c.Update", "late.Update",
                             "earlier.LateUpdate", "early.LateUpdate", "a.LateUpdate", "b.LateUpdate",
                             "c.LateUpdate", "late.LateUpdate"}));
}

// Activity depends on the object and everything above it, while being enabled belongs to the
// component. Awake needs activity alone; OnEnable needs both.
TEST_F(LifecycleTest, ActivationCascadesAndDisabledBehavioursStillAwake) {
  auto* parent = engine::GameObject::Create("parent");
  auto* child = engine::GameObject::Create("child");
  child->transform()->SetParent(parent->transform());
  parent->SetActive(false);
  auto* p = parent->AddComponent<Probe>("p");
  auto* c = child->AddComponent<Probe>("c");
  // Disabled before it ever woke: activating the parent gives c its Awake, but OnEnable waits
  // until it is enabled.
  c->SetEnabled(false);
  EXPECT_TRUE(Take().empty()) << "inactive objects are not woken";

  parent->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"p.Awake", "p.OnEnable", "c.Awake"}));
  EXPECT_FALSE(c->isActiveAndEnabled());

  c->SetEnabled(true);
  EXPECT_EQ(Take(), (Journal{"c.OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(Take(), (Journal{"p.OnDisable", "c.OnDisable"}));
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  p->SetEnabled(false);  // disabling while inactive: no hook
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"c.OnEnable"}));
}

// Start needs an enabled component, so a frame passed while disabled leaves it owed. Once it has
// run, switching the component off and on brings OnDisable and OnEnable but no second Start.
TEST_F(LifecycleTest, StartWaitsForEnableAndRunsOnce) {
  auto* go = engine::GameObject::Create("x");
  auto* a = go->AddComponent<Probe>("a");
  a->SetEnabled(false);
  Take();
  harness.Step(0.001f);
  EXPECT_TRUE(Take().empty());
  a->SetEnabled(true);
  harness.Step(0.001f);
  EXPECT_EQ(Take(), (Journal{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
  a->SetEnabled(false);
  a->SetEnabled(true);
  harness.Step(0.001f);
  EXPECT_EQ(Take(), (Journal{"a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate"}));
}

// Creates a single probe in its first Update. It is not a probe itself, so the journal holds
// entries of the spawned one alone.
class Spawner : public engine::MonoBehaviour {
 public:
  void Update() override {
    if (spawned) return;
    spawned = true;
    engine::GameObject::Create("late")->AddComponent<Probe>("late");
  }
  bool spawned = false;
};

// The new probe wakes within the AddComponent call, in the middle of the Update phase, but joins
// neither the rest of that phase nor the LateUpdate of the same frame.
TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
  engine::GameObject::Create("s")->AddComponent<Spawner>();
  harness.Step(0.001f);
  EXPECT_EQ(Take(), (Journal{"late.Awake", "late.OnEnable"}));
  harness.Step(0.001f);
  EXPECT_EQ(Take(), (Journal{"late.Start", "late.Update", "late.LateUpdate"}));
}

// Objects made by a scene builder are not woken until the builder returns, and sceneLoaded fires
// after that, so its handlers see woken objects. kept is made outside a builder and wakes at once.
TEST_F(LifecycleTest, SceneBuildWakesAfterTheBuilderAndBeforeSceneLoaded) {
  engine::SceneManager::RegisterScene("A", [](engine::Scene) {
    auto* go = engine::GameObject::Create("one");
    go->AddComponent<Probe>("one");
    journal.push_back("built");
  });
  engine::SceneManager::RegisterScene("B", [](engine::Scene) {
    engine::GameObject::Create("two")->AddComponent<Probe>("two");
  });
  engine::SceneManager::SetBuildList({"A", "B"});
  engine::SceneManager::sceneLoaded.AddHandler(
      [](engine::Scene s, engine::LoadSceneMode) { journal.push_back("loaded " + s.name()); });

  auto* kept = engine::GameObject::Create("kept");
  kept->AddComponent<Probe>("kept");
  engine::Object::DontDestroyOnLoad(kept);
  engine::SceneManager::LoadSceneNow(0);
  EXPECT_EQ(Take(), (Journal{"kept.Awake", "kept.OnEnable", "built", "one.Awake", "one.OnEnable", "loaded A"}));

  engine::SceneManager::LoadScene("B");
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "A") << "a load happens at the end of the frame";
  harness.Step(0.001f);
  Journal j = Take();
  // Before the load, the frame also journals Start, Update and LateUpdate of kept and one, six
  // entries in all. Just the last five belong to the scene change, and the slice needs at least
  // that many.
  Journal tail(j.end() - 5, j.end());
  EXPECT_EQ(tail, (Journal{"one.OnDisable", "one.OnDestroy", "two.Awake", "two.OnEnable", "loaded B"}));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "B");
  EXPECT_NE(engine::GameObject::Find("kept"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("one"), nullptr);
}

// With three load frames, progress reads 0.3 after the first. While activation is refused it stops
// at 0.9 and the old scene stays active, even after five frames. Once allowed, one more frame
// finishes the load and fires completed once.
TEST_F(LifecycleTest, AsyncLoadReportsProgressAndHonoursActivation) {
  engine::SceneManager::RegisterScene("A", [](engine::Scene) {});
  engine::SceneManager::RegisterScene("B", [](engine::Scene) {});
  engine::SceneManager::SetBuildList({"A", "B"});
  engine::SceneManager::LoadSceneNow(0);
  engine::SceneManager::SetAsyncLoadFrames(3);
  auto op = engine::SceneManager::LoadSceneAsync("B");
  ASSERT_NE(op, nullptr);
  op->SetAllowSceneActivation(false);
  int completed = 0;
  op->completed.AddHandler([&](engine::AsyncOperation*) { ++completed; });
  std::vector<float> progress;
  for (int i = 0; i < 5; ++i) {
    harness.Step(0.01f);
    progress.push_back(op->progress());
  }
  EXPECT_FLOAT_EQ(progress[0], 0.3f);
  EXPECT_FLOAT_EQ(progress[4], 0.9f);
  EXPECT_FALSE(op->isDone());
  op->SetAllowSceneActivation(true);
  harness.Step(0.01f);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "B");

  // A scene that is not registered gives a null operation and an error naming it, so callers must
  // check the result.
  EXPECT_EQ(engine::SceneManager::LoadSceneAsync("missing"), nullptr);
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "missing"));
}

// Throws in every Update and writes nothing to the journal.
class Thrower : public engine::MonoBehaviour {
 public:
  void Update() override { throw std::runtime_error("boom in update"); }
};

// bad is created before good, so its exception comes up ahead of good's hooks. good must still get
// its Update and LateUpdate in that same frame.
TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
  engine::GameObject::Create("bad")->AddComponent<Thrower>();
  engine::GameObject::Create("good")->AddComponent<Probe>("good");
  Take();
  harness.Step(0.001f);
  EXPECT_TRUE(log().Contains(engine::LogType::Exception, "boom in update"));
  EXPECT_EQ(Take(), (Journal{"good.Start", "good.Update", "good.LateUpdate"}));
}

}  // namespace
