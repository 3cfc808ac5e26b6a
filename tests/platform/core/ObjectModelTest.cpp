#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/KeptSlot.h"
#include "engine/core/Prefab.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "support/EngineTest.h"

namespace {

class Marker : public engine::MonoBehaviour {
 public:
  explicit Marker(int id = 0) : id(id) {}
  int id;
};
class Other : public engine::MonoBehaviour {};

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
  EXPECT_EQ(root->GetComponentInChildren<Marker>()->id, 11);
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Marker>()->id, 2) << "inactive branches are skipped";
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true)->id, 11);
  root->AddComponent<Marker>(1);
  std::vector<int> ids;
  for (auto* m : root->GetComponentsInChildren<Marker>(true)) ids.push_back(m->id);
  EXPECT_EQ(ids, (std::vector<int>{1, 11, 2}));
  EXPECT_EQ(a1->GetComponentInParent<Marker>(true)->id, 11);
  EXPECT_EQ(b->GetComponentInParent<Other>(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<Marker>()->id, 1);
  EXPECT_EQ(engine::FindObjectsOfType<Marker>(true).size(), 3u);
  EXPECT_EQ(engine::GameObject::Find("root/a/a1"), nullptr) << "Find skips inactive objects";
  EXPECT_EQ(engine::GameObject::Find("b"), b);
  EXPECT_EQ(root->transform()->Find("a/a1"), a1->transform());
}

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

  child->transform()->SetParent(parent->transform());
  engine::Vector3 p = child->transform()->position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.z, 4, 1e-4);
  engine::Vector3 local = child->transform()->localPosition();
  EXPECT_NEAR(local.x, -2, 1e-4) << "world +z is parent -x after a 90 degree yaw, halved by the scale";
  EXPECT_NEAR(local.z, 0, 1e-4);

  child->transform()->SetParent(nullptr, false);
  EXPECT_NEAR(child->transform()->position().x, -2, 1e-4);
  EXPECT_EQ(parent->transform()->childCount(), 0);
}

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

  child->SendMessage("Nobody", {}, engine::SendMessageOptions::DontRequireReceiver);
  EXPECT_EQ(log().Count(engine::LogType::Error), 0);
  child->SendMessage("Nobody");
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "Nobody"));
}

}  // namespace

namespace {

class Keeper : public engine::MonoBehaviour {
 public:
  void Awake() override { engine::KeptSlot<Keeper>::Claim(this); }
};

TEST_F(ObjectModelTest, PrefabBuildsBeforeHooksAndKeptInstancesStayUnique) {
  struct Configured : engine::MonoBehaviour {
    int speed = 0;
    int seenInAwake = -1;
    void Awake() override { seenInAwake = speed; }
  };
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
  EXPECT_EQ(engine::Instantiate(engine::Prefab{}), nullptr);

  // A scene object made from a prefab copies as a fresh build with the original's own settings;
  // an object made otherwise cannot be copied.
  configured->speed = 7;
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
  EXPECT_EQ(engine::Instantiate(*engine::GameObject::Create("Plain"), {}, engine::Quaternion::identity()), nullptr);

  auto* first = engine::GameObject::Create("k1")->AddComponent<Keeper>();
  engine::Ref<engine::GameObject> second(engine::GameObject::Create("k2"));
  second->AddComponent<Keeper>();
  harness.Step();
  EXPECT_EQ(engine::KeptSlot<Keeper>::Current(), first);
  EXPECT_FALSE(second) << "a later copy destroys its own object";

  struct Manager : engine::MonoBehaviour {
    void Awake() override { engine::KeptSlot<Manager>::Claim(this); }
  };
  auto* made = engine::KeptSlot<Manager>::Instance("Manager");
  EXPECT_EQ(made->gameObject()->name(), "Manager");
  EXPECT_EQ(engine::KeptSlot<Manager>::Instance("Manager"), made);
  EXPECT_EQ(made->gameObject()->scene().name(), "DontDestroyOnLoad");
}

}  // namespace
