/*
 * Each test builds objects, provokes hooks and compares the shared journal, drained with Take,
 * with the entries it expects. The usual route is to store a lambda in a probe's `on` map, so that
 * the named hook changes the world from inside the walk that called it. Many tests call Take just
 * before the act, which drops the entries left by the setup. Raw pointers from Make dangle once
 * their object dies, so survival is checked through a Ref, a journal count or a lookup by name.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "platform/core/HookProbe.h"
#include "support/EngineTest.h"

// Hooks that create, destroy, activate or re-parent objects while the world walks its lists.

namespace {

using hooktest::journal;
using hooktest::Journal;
using hooktest::Probe;

class HookMutationTest : public hooktest::JournalTest {
 protected:
  // The name doubles as object name and journal tag, so Find("b") and the entry "b.OnDestroy"
  // speak of the same probe. The parent is set before the probe is added: under an inactive parent
  // the probe then joins an object that is already inactive and does not wake.
  static Probe* Make(const char* name, engine::GameObject* parent = nullptr) {
    auto* go = engine::GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform());
    return go->AddComponent<Probe>(name);
  }
};

// Walks a table of hook and target. In each row the probe destroys itself or its whole object from
// inside that hook, and the same checks follow whatever the row.
TEST_F(HookMutationTest, AProbeDestroyingItselfInsideAnyHookGetsEachEndingHookOnce) {
  struct Case {
    const char* hook;
    bool wholeObject;
    std::function<void(Probe*, test::Harness&)> drive;
  };
  // 0.02 seconds is one full fixed step, so a single call reaches Start, FixedUpdate, Update and
  // LateUpdate.
  auto step = [](Probe*, test::Harness& h) { h.Step(0.02f); };
  const Case cases[] = {
      {"Awake", false, [](Probe*, test::Harness&) {}},
      {"OnEnable", true, [](Probe*, test::Harness&) {}},
      {"Start", false, step},
      {"FixedUpdate", true, step},
      {"Update", false, step},
      {"LateUpdate", true, step},
      {"OnDisable", false, [](Probe* p, test::Harness&) { p->SetEnabled(false); }},
      {"OnDisable", true, [](Probe* p, test::Harness&) { p->SetEnabled(false); }},
      {"OnDisable", false, [](Probe* p, test::Harness&) { p->gameObject()->SetActive(false); }},
      {"OnDisable", true, [](Probe* p, test::Harness&) { p->gameObject()->SetActive(false); }},
      {"OnDestroy", false, [](Probe* p, test::Harness&) { engine::Object::DestroyImmediate(p); }},
      {"OnDestroy", true, [](Probe* p, test::Harness&) { engine::Object::DestroyImmediate(p); }},
      {"OnDestroy", false, [](Probe* p, test::Harness&) { engine::Object::DestroyImmediate(p->gameObject()); }},
      {"OnDestroy", true, [](Probe* p, test::Harness&) { engine::Object::DestroyImmediate(p->gameObject()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.hook) + (c.wholeObject ? " destroys its object" : " destroys itself"));
    Restart();
    Make("bystander");
    // A local copy, so that the action stored in the probe holds its own bool instead of a
    // reference into the table.
    bool whole = c.wholeObject;
    // Built so that the action is set before Awake runs.
    engine::Prefab prefab{"p", [&](engine::GameObject& root) {
                            auto* p = root.AddComponent<Probe>("p");
                            p->on[c.hook] = [whole](Probe* self) {
                              if (whole)
                                engine::Object::DestroyImmediate(self->gameObject());
                              else
                                engine::Object::DestroyImmediate(self);
                            };
                          }};
    engine::Ref<Probe> probe = engine::InstantiateAs<Probe>(prefab);
    // Awake and OnEnable run inside InstantiateAs, so in those rows the Ref can already read null
    // here and there is nothing left to drive.
    if (probe) c.drive(probe.get(), harness);
    harness.StepFrames(2);
    Journal j = Take();
    EXPECT_FALSE(probe);
    // Zero is allowed as well: a probe that ends itself in Awake need not have been enabled, so it
    // may have nothing to disable.
    EXPECT_LE(CountOf(j, "p.OnDisable"), 1);
    EXPECT_EQ(CountOf(j, "p.OnDestroy"), 1);
    // The two frames stepped above give two updates; rows whose drive also steps give a third,
    // hence a lower bound and not an exact count.
    EXPECT_GE(CountOf(j, "bystander.Update"), 2) << "the frames go on";
  }
}

// Destroying the child calls its OnDestroy, which destroys the parent, whose tree still holds the
// half-destroyed child. The inner destruction must not end the child a second time, and the outer
// one must cope with the parent being gone when the hook returns.
TEST_F(HookMutationTest, AChildDestroyingItsParentFromItsOwnOnDestroy) {
  auto* parent = Make("parent");
  auto* child = Make("child", parent->gameObject());
  engine::Ref<engine::GameObject> parentObject = parent->gameObject();
  engine::GameObject* parentGo = parent->gameObject();
  child->on["OnDestroy"] = [parentGo](Probe*) { engine::Object::DestroyImmediate(parentGo); };
  Take();
  engine::Object::DestroyImmediate(child->gameObject());
  Journal j = Take();
  EXPECT_FALSE(parentObject);
  EXPECT_EQ(CountOf(j, "child.OnDestroy"), 1);
  EXPECT_EQ(CountOf(j, "parent.OnDestroy"), 1);
  EXPECT_EQ(CountOf(j, "parent.OnDisable"), 1);
  // One more frame after both are gone makes the world walk its lists again, where an entry left
  // behind for either object would be met.
  harness.Step();
}

// Destroying root disables a, whose OnDisable destroys its sibling b in the middle of the walk;
// a's OnDestroy then asks again for root, which is already being destroyed. Every probe in the
// tree must still get exactly one OnDisable and one OnDestroy.
TEST_F(HookMutationTest, ATreeDestroyedAgainFromItsOwnHooksEndsOnce) {
  auto* root = Make("root");
  auto* a = Make("a", root->gameObject());
  Make("b", root->gameObject());
  engine::GameObject* b = engine::GameObject::Find("b");
  engine::GameObject* rootObject = root->gameObject();
  a->on["OnDisable"] = [b](Probe*) { engine::Object::DestroyImmediate(b); };
  a->on["OnDestroy"] = [rootObject](Probe*) { engine::Object::DestroyImmediate(rootObject); };
  Take();
  engine::Object::DestroyImmediate(root->gameObject());
  Journal j = Take();
  for (const char* name : {"root", "a", "b"}) {
    EXPECT_EQ(CountOf(j, std::string(name) + ".OnDestroy"), 1) << name;
    EXPECT_EQ(CountOf(j, std::string(name) + ".OnDisable"), 1) << name;
  }
}

TEST_F(HookMutationTest, AComponentAddedToADyingObjectNeverWakesAndIsNotUpdatedLater) {
  auto* p = Make("p");
  p->on["OnDestroy"] = [](Probe* self) { self->gameObject()->AddComponent<Probe>("late"); };
  Take();
  engine::Object::Destroy(p->gameObject());
  // The first frame carries out the destruction and with it the late AddComponent; the other two
  // would show an Update of the added probe if it had stayed in a list.
  harness.StepFrames(3);
  Journal j = Take();
  EXPECT_EQ(CountOf(j, "p.OnDestroy"), 1);
  EXPECT_EQ(CountOf(j, "late.Awake"), 0);
  EXPECT_EQ(CountOf(j, "late.Update"), 0);
}

TEST_F(HookMutationTest, DestroyingAnInactiveChildNeverWakesIt) {
  auto* parent = engine::GameObject::Create("parent");
  parent->SetActive(false);
  auto* child = Make("child", parent);
  engine::Object::DestroyImmediate(child->gameObject());
  // Nothing was taken since the setup, so the empty journal covers creation too. A probe that was
  // not woken gets no OnDisable and no OnDestroy either.
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(parent->transform()->childCount(), 0);
}

TEST_F(HookMutationTest, TheHierarchyOfADyingObjectCannotBeChanged) {
  auto* outside = engine::GameObject::Create("outside");
  auto* root = Make("root");
  auto* child = Make("child", root->gameObject());
  engine::Ref<engine::GameObject> spawned;
  // The hook runs inside DestroyImmediate below, while the locals captured by reference are still
  // alive. Both SetParent calls are refused with a logged error: the child goes down with root,
  // and debris stays at the top level.
  root->on["OnDestroy"] = [&, outside, child](Probe* self) {
    child->transform()->SetParent(outside->transform());  // rescue a child
    auto* debris = engine::GameObject::Create("debris");
    spawned = debris;
    debris->transform()->SetParent(self->transform());  // or hang something under the dying root
  };
  engine::Object::DestroyImmediate(root->gameObject());
  EXPECT_EQ(outside->transform()->childCount(), 0);
  // Debris was created during the destruction but does not belong to the dying tree, so it must
  // outlive it. The assertion also guards the dereference that follows.
  ASSERT_TRUE(spawned);
  EXPECT_EQ(spawned->transform()->parent(), nullptr);
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "being destroyed"));
}

// first's OnDestroy runs while the end of the frame works through pending destructions, and it
// adds second to them. That late request must be served in the same pass and not wait a frame.
TEST_F(HookMutationTest, DestroyRequestedWhileTheFrameEndsHappensInThatFrame) {
  auto* first = Make("first");
  auto* second = Make("second");
  engine::Ref<engine::GameObject> secondObject = second->gameObject();
  first->on["OnDestroy"] = [secondObject](Probe*) { engine::Object::Destroy(secondObject.get()); };
  harness.Step();
  Take();
  engine::Object::Destroy(first->gameObject());
  harness.Step();
  EXPECT_FALSE(secondObject);
  harness.Step();
  // The journal was emptied before the frame that destroys both. That frame still updates second
  // once before its end, and the next frame adds nothing, so the total is one.
  EXPECT_EQ(CountOf(Take(), "second.Update"), 1) << "only in the frame it was destroyed";
}

// Loading B replaces both loaded scenes. While A goes, trigger marks an object of C; then C goes
// and takes that object along while the mark is still pending. The later frame must not act on the
// leftover mark.
TEST_F(HookMutationTest, AnUnloadedSceneTakesItsObjectsMarkedForDestructionWithIt) {
  engine::SceneManager::RegisterScene("A", [](engine::Scene) { Make("trigger"); });
  engine::SceneManager::RegisterScene("B", [](engine::Scene) {});
  engine::SceneManager::RegisterScene("C", [](engine::Scene) { Make("marked"); });
  engine::SceneManager::SetBuildList({"A", "B", "C"});
  engine::SceneManager::LoadSceneNow(0);
  engine::SceneManager::LoadSceneNow(2, engine::LoadSceneMode::Additive);
  harness.Step();
  engine::Ref<engine::GameObject> marked = engine::GameObject::Find("marked");
  ASSERT_TRUE(marked);
  // Unloading A marks an object of C, which is unloaded next.
  engine::GameObject::Find("trigger")->GetComponent<Probe>()->on["OnDestroy"] = [marked](Probe*) {
    engine::Object::Destroy(marked.get());
  };
  engine::SceneManager::LoadScene("B");
  harness.Step();
  EXPECT_FALSE(marked);
  Take();
  harness.Step();
  EXPECT_EQ(CountOf(Take(), "marked.Update"), 0);
}

// A load asked for during a load waits its turn. Frame 1 ends with A, whose builder has asked for
// B; frame 2 ends with B, whose loaded event asks for C; frame 3 ends with C, and frame 4 changes
// nothing.
TEST_F(HookMutationTest, LoadsAskedForByABuilderOrTheLoadedEventWaitForTheNextFrame) {
  engine::SceneManager::RegisterScene("A", [](engine::Scene) {
    Make("a");
    engine::SceneManager::LoadScene("B");
  });
  engine::SceneManager::RegisterScene("B", [](engine::Scene) { Make("b"); });
  engine::SceneManager::RegisterScene("C", [](engine::Scene) { Make("c"); });
  engine::SceneManager::SetBuildList({"A", "B", "C"});
  engine::SceneManager::sceneLoaded.AddHandler([](engine::Scene s, engine::LoadSceneMode) {
    journal.push_back("loaded " + s.name());
    if (s.name() == "B") engine::SceneManager::LoadScene("C");
  });
  engine::SceneManager::LoadScene("A");
  std::vector<std::string> active;
  for (int i = 0; i < 4; ++i) {
    harness.Step();
    active.push_back(engine::SceneManager::GetActiveScene().name());
  }
  EXPECT_EQ(active, (std::vector<std::string>{"A", "B", "C", "C"}));
  Journal j = Take();
  EXPECT_EQ(CountOf(j, "a.OnDestroy"), 1);
  EXPECT_EQ(CountOf(j, "b.Start"), 1) << "B lived for one frame";
  EXPECT_EQ(CountOf(j, "b.OnDestroy"), 1);
  EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
}

// Parenting under a kept object moves the child into that object's scene, and detaching it does
// not move it back. Both child and local therefore survive a scene load after they are detached,
// though they were made in ordinary scenes.
TEST_F(HookMutationTest, ADetachedChildStaysInItsHierarchysScene) {
  engine::SceneManager::RegisterScene("A", [](engine::Scene) {});
  engine::SceneManager::RegisterScene("B", [](engine::Scene) {});
  engine::SceneManager::SetBuildList({"A", "B"});
  engine::SceneManager::LoadSceneNow(0);
  auto* kept = engine::GameObject::Create("kept");
  engine::Object::DontDestroyOnLoad(kept);
  auto* child = Make("child");  // made in scene A
  child->transform()->SetParent(kept->transform());
  engine::SceneManager::LoadSceneNow(1);
  child->transform()->SetParent(nullptr);
  EXPECT_EQ(child->gameObject()->scene(), kept->scene());
  EXPECT_EQ(engine::GameObject::Find("child"), child->gameObject());

  auto* local = Make("local");  // made in scene B, moved under the kept object and back
  local->transform()->SetParent(kept->transform());
  local->transform()->SetParent(nullptr);
  // The load below would destroy child if it still belonged to a scene being replaced, so it is
  // watched through a Ref.
  engine::Ref<Probe> keptChild = child;
  engine::SceneManager::LoadSceneNow(0);
  EXPECT_TRUE(keptChild);
  EXPECT_NE(engine::GameObject::Find("local"), nullptr) << "it went with the kept hierarchy's scene";
}

// While a builder runs, wake-ups wait but disabling does not. "awake.OnDisable" therefore comes
// before "built", and after the build the new object wakes first, followed by the older ones in
// the order they were turned on.
TEST_F(HookMutationTest, ABuildInsideAHookStillNotifiesObjectsThatExistedBefore) {
  auto* awake = Make("awake");
  auto* sleeping = engine::GameObject::Create("sleeping");
  sleeping->SetActive(false);
  sleeping->AddComponent<Probe>("sleeping");
  auto* off = Make("off");
  // off has already had its Awake, so enabling it later yields OnEnable alone, whereas sleeping
  // has yet to wake and gets both hooks.
  off->SetEnabled(false);
  Take();
  engine::Prefab prefab{"p", [&](engine::GameObject& root) {
                          root.AddComponent<Probe>("new");
                          awake->gameObject()->SetActive(false);
                          sleeping->SetActive(true);
                          off->SetEnabled(true);
                          journal.push_back("built");
                        }};
  engine::Instantiate(prefab);
  EXPECT_EQ(Take(), (Journal{"awake.OnDisable", "built", "new.Awake", "new.OnEnable", "sleeping.Awake",
                             "sleeping.OnEnable", "off.OnEnable"}));
}

}  // namespace
