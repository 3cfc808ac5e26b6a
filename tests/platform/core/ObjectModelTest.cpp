/*
 * Exercises objects, components and the links between them: searches by type, name and path,
 * handles that turn null, immediate, deferred and delayed destruction, parenting, messages,
 * prefabs and kept instances. Unlike the lifecycle tests it keeps no journal; small components
 * record what happened to them in their own fields, and the tests read those or ask the world
 * directly. Destroy leaves an object in place until the end of a frame, so several tests ask the
 * same question before and after a harness step.
 */
#include <any>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/KeptSlot.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Prefab.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "support/EngineTest.h"

namespace {

// The id tells markers apart, so that a search can be checked for which one it found and in what
// order.
class Marker : public engine::MonoBehaviour {
 public:
  explicit Marker(int id = 0) : id(id) {}
  int id;
};
class Other : public engine::MonoBehaviour {};
class Enabled : public engine::MonoBehaviour {
 public:
  void OnEnable() override { ++enables; }
  int enables = 0;
};

// Declares its handlers in the constructor, so they exist before the first message can arrive. One
// ignores the argument; the other casts it to int, and std::any_cast throws if the message carries
// any other type.
class Listener : public engine::MonoBehaviour {
 public:
  Listener() {
    OnMessage("Respawned", [this] { ++respawned; });
    OnMessage("Hit", [this](const std::any& v) { lastHit = std::any_cast<int>(v); });
  }
  int respawned = 0;
  int lastHit = 0;
};

using ObjectModelTest = test::EngineTest;

// Children are ordered by when they were attached, so the order of calls to this helper fixes the
// sibling order that the search test relies on.
engine::GameObject* Child(engine::GameObject* parent, const char* name) {
  auto* go = engine::GameObject::Create(name);
  go->transform()->SetParent(parent->transform());
  return go;
}

TEST_F(ObjectModelTest, ComponentSearchIsSelfFirstThenDepthFirstInSiblingOrder) {
  auto* root = engine::GameObject::Create("root");
  auto* a = Child(root, "a");
  auto* a1 = Child(a, "a1");
  auto* b = Child(root, "b");
  a1->AddComponent<Marker>(11);
  b->AddComponent<Marker>(2);
  // The branch of a is walked to its end before its sibling b, so the deeper marker 11 comes
  // before marker 2.
  EXPECT_EQ(root->GetComponentInChildren<Marker>()->id, 11);
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Marker>()->id, 2) << "inactive branches are skipped";
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true)->id, 11);
  root->AddComponent<Marker>(1);
  std::vector<int> ids;
  for (auto* m : root->GetComponentsInChildren<Marker>(true)) ids.push_back(m->id);
  EXPECT_EQ(ids, (std::vector<int>{1, 11, 2}));
  // The upward search starts at the object itself. The flag is needed because a is switched off,
  // which makes a1 inactive too.
  EXPECT_EQ(a1->GetComponentInParent<Marker>(true)->id, 11);
  EXPECT_EQ(b->GetComponentInParent<Other>(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<Marker>()->id, 1);
  EXPECT_EQ(engine::FindObjectsOfType<Marker>(true).size(), 3u);
  EXPECT_EQ(engine::GameObject::Find("root/a/a1"), nullptr) << "Find skips inactive objects";
  EXPECT_EQ(engine::GameObject::Find("b"), b);
  // A path search from a transform still finds a1 below the inactive a, where GameObject::Find has
  // just skipped it.
  EXPECT_EQ(root->transform()->Find("a/a1"), a1->transform());
}

// Typed handles, and a handle to a base class converted from one, must all turn null together when
// the object goes. Until then the pending object still answers lookups, and its destroyed callback
// runs exactly once.
TEST_F(ObjectModelTest, HandlesReadNullOnceTheObjectIsDestroyed) {
  auto* go = engine::GameObject::Create("car");
  auto* marker = go->AddComponent<Marker>();
  engine::Ref<engine::GameObject> goRef(go);
  engine::Ref<Marker> markerRef(marker);
  engine::Ref<engine::MonoBehaviour> baseRef = markerRef;
  int callbacks = 0;
  go->AddDestroyedCallback([&] { ++callbacks; });

  engine::Object::Destroy(go);
  EXPECT_TRUE(goRef) << "still there until the end of the frame";
  EXPECT_TRUE(go->IsDestroyPending());
  EXPECT_EQ(go->GetComponent<Marker>(), marker);
  harness.Step();
  EXPECT_FALSE(goRef);
  EXPECT_FALSE(markerRef);
  EXPECT_FALSE(baseRef);
  EXPECT_EQ(callbacks, 1);
}

// Until the end of the frame an object passed to Destroy is as present as any other.
TEST_F(ObjectModelTest, DestroyedObjectsStayFoundUntilTheEndOfTheFrame) {
  auto* root = engine::GameObject::Create("root");
  auto* leaf = Child(root, "leaf");
  leaf->SetTag("Player");
  auto* marker = leaf->AddComponent<Marker>(7);
  auto* sleeper = leaf->AddComponent<Enabled>();
  // Being added enabled it once, so the counter stands at 1 here; enabling it again while its
  // destruction is pending makes it 2.
  sleeper->SetEnabled(false);
  // The object and two of its components are each marked, so they are pending both on their own
  // account and through their owner.
  engine::Object::Destroy(leaf);
  engine::Object::Destroy(marker);
  engine::Object::Destroy(sleeper);

  struct Case {
    const char* lookup;
    bool found;
  };
  // The lookups run while the table is being filled, which is before the step below, so every row
  // describes the pending state.
  const Case cases[] = {
      {"GetComponent", leaf->GetComponent<Marker>() == marker},
      {"GetComponents", leaf->GetComponents<Marker>().size() == 1},
      {"GetComponentInChildren", root->GetComponentInChildren<Marker>() == marker},
      {"GetComponentsInChildren", root->GetComponentsInChildren<Marker>().size() == 1},
      {"GetComponentInParent", leaf->GetComponentInParent<Marker>() == marker},
      {"Find", engine::GameObject::Find("leaf") == leaf},
      {"Find by path", engine::GameObject::Find("root/leaf") == leaf},
      {"FindWithTag", engine::GameObject::FindWithTag("Player") == leaf},
      {"FindObjectOfType", engine::FindObjectOfType<Marker>() == marker},
      {"FindObjectsOfType", engine::FindObjectsOfType<Marker>().size() == 1},
  };
  for (const auto& c : cases) EXPECT_TRUE(c.found) << c.lookup;

  sleeper->SetEnabled(true);
  EXPECT_EQ(sleeper->enables, 2) << "enabling a component of an object pending destruction runs OnEnable";

  harness.Step();
  EXPECT_EQ(engine::GameObject::Find("leaf"), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<Marker>(), nullptr);
}

// A marker that, while it is being destroyed, asks its object for a marker.
class Departing : public Marker {
 public:
  using Marker::Marker;
  // By now the component counts as leaving, so the lookup must pass over it and give the next
  // marker on the object, or null if there is none.
  void OnDestroy() override { seenWhileLeaving = GetComponent<Marker>(); }
  // Outside the object, which is gone once the hook has run.
  static inline Marker* seenWhileLeaving = nullptr;
};

// Lookups by type are remembered per object: whatever was asked before, each answer must be what
// a walk over the component list gives now.
TEST_F(ObjectModelTest, RememberedLookupsFollowTheComponentList) {
  auto* go = engine::GameObject::Create("car");
  // The yardstick for the remembered answers: the first component in list order that casts to T
  // and is not in the midst of being destroyed. One that is merely pending still counts. The
  // pointer argument serves to pick T, so null is passed.
  auto walk = [go]<class T>(T*) -> T* {
    for (const auto& c : go->components())
      if (auto* t = dynamic_cast<T*>(c.get()); t && !engine::detail::World::IsBeingDestroyed(c.get())) return t;
    return nullptr;
  };
  // More types than an object remembers, bases among them, asked twice each time.
  auto expectAllAgree = [&](const char* when) {
    // The second pass repeats every question, so an answer remembered in the first is compared
    // with the walk as well.
    for (int pass = 0; pass < 2; ++pass) {
      EXPECT_EQ(go->GetComponent<Marker>(), walk(static_cast<Marker*>(nullptr))) << when;
      EXPECT_EQ(go->GetComponent<Departing>(), walk(static_cast<Departing*>(nullptr))) << when;
      EXPECT_EQ(go->GetComponent<Other>(), walk(static_cast<Other*>(nullptr))) << when;
      EXPECT_EQ(go->GetComponent<Enabled>(), walk(static_cast<Enabled*>(nullptr))) << when;
      EXPECT_EQ(go->GetComponent<Listener>(), walk(static_cast<Listener*>(nullptr))) << when;
      EXPECT_EQ(go->GetComponent<engine::MonoBehaviour>(), walk(static_cast<engine::MonoBehaviour*>(nullptr))) << when;
      EXPECT_EQ(go->GetComponent<engine::Behaviour>(), walk(static_cast<engine::Behaviour*>(nullptr))) << when;
      EXPECT_EQ(go->GetComponent<engine::Transform>(), go->transform()) << when;
    }
  };
  // Asks while the object has no markers, so that "none" is an answer that can be remembered too
  // and must give way when a component is added.
  expectAllAgree("bare");
  // Departing is a Marker and is added first, so it answers for both types until it leaves; after
  // that staying is the Marker and no Departing is left.
  auto* leaving = go->AddComponent<Departing>(1);
  expectAllAgree("one marker");
  auto* staying = go->AddComponent<Marker>(2);
  go->AddComponent<Other>();
  expectAllAgree("two markers");
  ASSERT_EQ(go->GetComponent<Marker>(), leaving);

  engine::Object::Destroy(leaving);
  expectAllAgree("destroy pending");
  harness.Step();
  // The remembered answer was the marker on its way out: its own hook already sees the next one.
  EXPECT_EQ(Departing::seenWhileLeaving, staying);
  expectAllAgree("destroyed");
  EXPECT_EQ(go->GetComponent<Marker>(), staying);
  EXPECT_EQ(go->GetComponent<Departing>(), nullptr);

  // Both types were asked for and found absent several times before, so these additions must
  // replace a remembered null.
  go->AddComponent<Listener>();
  go->AddComponent<Enabled>();
  expectAllAgree("more added");
}

// A delayed destruction falls due at the time of the call plus the delay. Asked between frames at
// 0.25 with a delay of 0.5 it is due at 0.75; asked during the frame at 1.0 it is due at 1.5, so
// the frame at 1.25 must leave the object alone.
TEST_F(ObjectModelTest, DelayedDestroyIsDueThatMuchGameTimeAfterTheCall) {
  // Quarter-second frames keep the clock exact.
  harness.SetDelta(0.25f);
  harness.Step();
  engine::Ref<engine::GameObject> doomed(engine::GameObject::Create("doomed"));
  engine::Object::Destroy(doomed.get(), 0.5f);  // between frames, at game time 0.25
  harness.Step();                               // 0.5
  EXPECT_TRUE(doomed);
  harness.Step();  // 0.75: due
  EXPECT_FALSE(doomed);

  // Asked from inside a frame: the calling frame's own time does not count towards the delay.
  engine::Ref<engine::GameObject> later(engine::GameObject::Create("later"));
  // The callback runs in every frame, so it compares frame numbers to make its request in the next
  // one alone and not renew it later.
  int frame = engine::Time::frameCount();
  engine::PlayerLoop::AddCallback(engine::LoopStage::Update, [&] {
    if (engine::Time::frameCount() == frame + 1) engine::Object::Destroy(later.get(), 0.5f);
  });
  harness.Step();  // asked at 1.0
  harness.Step();  // 1.25
  EXPECT_TRUE(later) << "destroyed a frame early";
  harness.Step();  // 1.5
  EXPECT_FALSE(later);
}

// Keeping works on whole hierarchies by their root. A child, or a component on a child, is turned
// down with a warning and its root stays in its scene; a component on the root stands for the root
// object.
TEST_F(ObjectModelTest, DontDestroyOnLoadKeepsRootsOnly) {
  auto* root = engine::GameObject::Create("root");
  auto* child = Child(root, "child");
  auto* marker = child->AddComponent<Marker>();
  engine::Object::DontDestroyOnLoad(child);
  engine::Object::DontDestroyOnLoad(marker);
  EXPECT_NE(root->scene().name(), "DontDestroyOnLoad") << "a child does not take its root along";
  EXPECT_TRUE(log().Contains(engine::LogType::Warning, "DontDestroyOnLoad"));
  engine::Object::DontDestroyOnLoad(root->AddComponent<Other>());
  EXPECT_EQ(root->scene().name(), "DontDestroyOnLoad") << "a component on a root keeps its object";
}

// DestroyImmediate takes effect before it returns, so the Ref reads null without a step. The
// delayed case brackets its 0.5 seconds: still there after 0.4, gone after 0.6.
TEST_F(ObjectModelTest, DestroyingAComponentOrAfterADelay) {
  auto* go = engine::GameObject::Create("car");
  auto* marker = go->AddComponent<Marker>();
  engine::Ref<Marker> ref(marker);
  engine::Object::DestroyImmediate(marker);
  EXPECT_FALSE(ref);
  EXPECT_EQ(go->GetComponent<Marker>(), nullptr);

  engine::Ref<engine::GameObject> later(engine::GameObject::Create("later"));
  engine::Object::Destroy(later.get(), 0.5f);
  harness.StepSeconds(0.4f);
  EXPECT_TRUE(later);
  harness.StepSeconds(0.2f);
  EXPECT_FALSE(later);

  // A transform cannot be removed from its object; the attempt is answered with a logged error.
  engine::Object::DestroyImmediate(go->transform());
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "Transform"));
}

TEST_F(ObjectModelTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
  auto* parent = engine::GameObject::Create("parent");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  parent->transform()->SetLocalScale({2, 2, 2});
  auto* child = engine::GameObject::Create("child");
  child->transform()->SetPosition({10, 0, 4});

  // By default the world pose is kept and the local one worked out anew. The child lies 4 along
  // world z from the parent; turned into the parent's axes that is -4 along x, and divided by the
  // scale of 2 it gives -2.
  child->transform()->SetParent(parent->transform());
  engine::Vector3 p = child->transform()->position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.z, 4, 1e-4);
  engine::Vector3 local = child->transform()->localPosition();
  EXPECT_NEAR(local.x, -2, 1e-4) << "world +z is parent -x after a 90 degree yaw, halved by the scale";
  EXPECT_NEAR(local.z, 0, 1e-4);

  // With false the local pose is kept instead: the local x of -2 becomes the world x once there is
  // no parent, and the child jumps from 10 to -2.
  child->transform()->SetParent(nullptr, false);
  EXPECT_NEAR(child->transform()->position().x, -2, 1e-4);
  EXPECT_EQ(parent->transform()->childCount(), 0);
}

// SendMessage reaches the components of one object, while BroadcastMessage goes down to the
// children too. Other declares no handlers and is simply passed over.
TEST_F(ObjectModelTest, MessagesReachDeclaredHandlersOnly) {
  auto* root = engine::GameObject::Create("car");
  auto* child = Child(root, "body");
  auto* onRoot = root->AddComponent<Listener>();
  auto* onChild = child->AddComponent<Listener>();
  root->AddComponent<Other>();

  root->SendMessage("Respawned", {}, engine::SendMessageOptions::DontRequireReceiver);
  EXPECT_EQ(onRoot->respawned, 1);
  EXPECT_EQ(onChild->respawned, 0);
  root->BroadcastMessage("Hit", 7);
  EXPECT_EQ(onRoot->lastHit, 7);
  EXPECT_EQ(onChild->lastHit, 7);

  // With this option a message that nobody handles passes in silence. The error count is read
  // before the next call, because that one uses the default and does log an error.
  child->SendMessage("Nobody", {}, engine::SendMessageOptions::DontRequireReceiver);
  EXPECT_EQ(log().Count(engine::LogType::Error), 0);
  child->SendMessage("Nobody");
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "Nobody"));
}

}  // namespace

namespace {

// Claims the slot as soon as it wakes, so the first instance to wake holds it.
class Keeper : public engine::MonoBehaviour {
 public:
  void Awake() override { engine::KeptSlot<Keeper>::Claim(this); }
};

TEST_F(ObjectModelTest, PrefabBuildsBeforeHooksAndKeptInstancesStayUnique) {
  struct Configured : engine::MonoBehaviour {
    int speed = 0;
    // Stays at -1 until Awake runs, which lets the test tell "not woken" from "woken with speed
    // 0".
    int seenInAwake = -1;
    void Awake() override { seenInAwake = speed; }
  };
  // The builder sets the speed and attaches the wheel before any hook of the new object runs.
  // Because Awake comes after it, seenInAwake reads 120 and not the default 0.
  engine::Prefab car{"Car", [](engine::GameObject& root) {
                       root.AddComponent<Configured>()->speed = 120;
                       engine::GameObject::Create("Wheel")->transform()->SetParent(root.transform(), false);
                     }};
  auto* configured = engine::InstantiateAs<Configured>(car, {1, 2, 3});
  ASSERT_NE(configured, nullptr);
  EXPECT_EQ(configured->seenInAwake, 120) << "fields set by the builder are visible in Awake";
  EXPECT_EQ(configured->gameObject()->name(), "Car(Clone)");
  EXPECT_EQ(configured->transform()->position(), (engine::Vector3{1, 2, 3}));
  EXPECT_NE(configured->transform()->Find("Wheel"), nullptr);
  // A prefab without a builder gives null instead of an empty object.
  EXPECT_EQ(engine::Instantiate(engine::Prefab{}), nullptr);

  // A scene object made from a prefab copies as a fresh build with the original's own settings;
  // an object made otherwise cannot be copied.
  configured->speed = 7;
  // Layer, scale and active state belong to the object and must carry over to the copy. The speed
  // of 7 is a component field and must not: the copy runs the builder again and gets 120.
  configured->gameObject()->SetLayer(9);
  configured->transform()->SetLocalScale({2, 2, 2});
  configured->gameObject()->SetActive(false);
  engine::GameObject* copy = engine::Instantiate(*configured->gameObject(), {0, 0, 50}, engine::Quaternion::identity());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Car(Clone)(Clone)");
  EXPECT_EQ(copy->layer(), 9);
  EXPECT_EQ(copy->transform()->localScale(), (engine::Vector3{2, 2, 2}));
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->GetComponent<Configured>()->seenInAwake, -1) << "an inactive copy does not wake";
  EXPECT_EQ(copy->GetComponent<Configured>()->speed, 120) << "built anew, not field by field";
  EXPECT_NE(copy->transform()->Find("Wheel"), nullptr);
  // This object did not come from a prefab, so there is no builder to run for a copy and the
  // result is null.
  EXPECT_EQ(engine::Instantiate(*engine::GameObject::Create("Plain"), {}, engine::Quaternion::identity()), nullptr);

  auto* first = engine::GameObject::Create("k1")->AddComponent<Keeper>();
  // Held by a Ref because claiming a slot that is already taken destroys this object; the frame
  // stepped below lets that destruction take effect.
  engine::Ref<engine::GameObject> second(engine::GameObject::Create("k2"));
  second->AddComponent<Keeper>();
  harness.Step();
  EXPECT_EQ(engine::KeptSlot<Keeper>::Current(), first);
  EXPECT_FALSE(second) << "a later copy destroys its own object";

  struct Manager : engine::MonoBehaviour {
    void Awake() override { engine::KeptSlot<Manager>::Claim(this); }
  };
  // No Manager exists yet, so Instance creates an object of the given name, and its Awake claims
  // the slot. The second call finds the slot filled and returns the same component, whose object
  // now outlives scene loads.
  auto* made = engine::KeptSlot<Manager>::Instance("Manager");
  EXPECT_EQ(made->gameObject()->name(), "Manager");
  EXPECT_EQ(engine::KeptSlot<Manager>::Instance("Manager"), made);
  EXPECT_EQ(made->gameObject()->scene().name(), "DontDestroyOnLoad");
}

// The activity of every object is remembered between changes of the hierarchy; each kind of
// change must reach the objects below it, asked before and after.
TEST_F(ObjectModelTest, ActivityInTheHierarchyFollowsEveryChangeAboveIt) {
  auto* top = engine::GameObject::Create("top");
  auto* middle = Child(top, "middle");
  auto* leaf = Child(middle, "leaf");
  auto* elsewhere = engine::GameObject::Create("elsewhere");
  // One change and the activity expected of leaf after it. The changes add up from row to row, so
  // the order of the table matters and a new row must take the state left by those above it into
  // account.
  struct Step {
    const char* what;
    std::function<void()> change;
    bool leafActive;
  };
  // An object is active if it and everything above it are switched on. Moving middle under an
  // active root leaves leaf inactive, since middle itself is still off; taking leaf out from under
  // the inactive root makes it active with no SetActive call at all.
  const Step steps[] = {
      {"all active", [] {}, true},
      {"top off", [&] { top->SetActive(false); }, false},
      {"top on", [&] { top->SetActive(true); }, true},
      {"middle off", [&] { middle->SetActive(false); }, false},
      {"middle moved under an active root", [&] { middle->transform()->SetParent(elsewhere->transform()); }, false},
      {"middle on", [&] { middle->SetActive(true); }, true},
      {"the new root off", [&] { elsewhere->SetActive(false); }, false},
      {"leaf taken out to the top level", [&] { leaf->transform()->SetParent(nullptr); }, true},
      {"leaf put under the inactive root", [&] { leaf->transform()->SetParent(elsewhere->transform()); }, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    (void)leaf->activeInHierarchy();
    step.change();
    EXPECT_EQ(leaf->activeInHierarchy(), step.leafActive);
  }
}

}  // namespace
