/*
 * Checks a group of four toggles that acts as one choice with an index. SetUp builds the group and
 * logs each index it raises; the tests then change the choice from the group or from a toggle and
 * compare the index, the toggles, their check marks and the log. A probe on each toggle counts the
 * message sent when a choice changes silently.
 */
#include "ui/ToggleGroupIndexer.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"

using engine::GameObject;

namespace {

// Counts the "ChangedNoNotify" messages an object hears.
class NoNotifyProbe : public engine::MonoBehaviour {
 public:
  int heard = 0;
  void Awake() override {
    OnMessage("ChangedNoNotify", [this] { ++heard; });
  }
};

class ToggleGroupIndexerTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    group = engine::InstantiateAs<ToggleGroupIndexer>(engine::Prefab{"Choice", [](GameObject& root) {
      auto* indexer = root.AddComponent<ToggleGroupIndexer>();
      for (int i = 0; i < 4; ++i) {
        GameObject* item = GameObject::Create("Toggle" + std::to_string(i));
        item->transform()->SetParent(root.transform());
        auto* toggle = item->AddComponent<engine::Toggle>();
        item->AddComponent<NoNotifyProbe>();
        GameObject* check = GameObject::Create("Check");
        check->transform()->SetParent(item->transform());
        toggle->SetGraphic(check->AddComponent<engine::Image>());
        // Added in creation order, so an index in toggles matches the number in the object's name.
        indexer->toggles.emplace_back(toggle);
      }
    }});
    // Attached once the group is built, so nothing raised during construction enters the log.
    group->OnValueChanged.AddHandler([this](int index) { raised.push_back(index); });
  }

  int Heard(int i) const { return group->toggles[static_cast<size_t>(i)]->GetComponent<NoNotifyProbe>()->heard; }
  bool CheckShown(int i) const { return group->toggles[static_cast<size_t>(i)]->graphic()->gameObject()->activeSelf(); }

  ToggleGroupIndexer* group = nullptr;
  std::vector<int> raised;
};

TEST_F(ToggleGroupIndexerTest, SetValueRaisesOnceAndWithoutNotifyOnlyTellsTheToggles) {
  // Starting from 3 gives SetValue(2) a toggle to turn off, and the silent change must leave no 3
  // in the log.
  group->SetValueWithoutNotify(3);
  group->SetValue(2);
  EXPECT_EQ(raised, std::vector<int>{2});
  EXPECT_EQ(group->ActiveIndex, 2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(group->toggles[static_cast<size_t>(i)]->isOn(), i == 2) << i;
  EXPECT_TRUE(CheckShown(2));
  EXPECT_FALSE(CheckShown(3));

  // Earlier calls may have sent messages too, so only the difference is checked.
  const int before = Heard(1);
  group->SetValueWithoutNotify(1);
  EXPECT_EQ(raised, std::vector<int>{2});
  EXPECT_EQ(group->ActiveIndex, 1);
  EXPECT_TRUE(group->toggles[1]->isOn());
  // Once from the broadcast, once from the redraw.
  EXPECT_EQ(Heard(1), before + 2);
}

TEST_F(ToggleGroupIndexerTest, PickingAToggleChoosesIt) {
  group->toggles[3]->SetIsOn(true);
  EXPECT_EQ(raised, std::vector<int>{3});
  EXPECT_EQ(group->ActiveIndex, 3);
  // Switching the chosen toggle off is not a new choice, so the log stays as it was.
  group->toggles[3]->SetIsOn(false);
  EXPECT_EQ(raised, std::vector<int>{3});
}

TEST_F(ToggleGroupIndexerTest, MaxAllowedOverridesInteractable) {
  group->SetInteractable(false);
  group->SetMaxAllowed(2);
  const bool usable[] = {true, true, false, false};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(group->toggles[static_cast<size_t>(i)]->interactable(), usable[i]) << i;
  // -1 lifts the limit and leaves all four usable, although SetInteractable(false) was not undone.
  group->SetMaxAllowed(-1);
  for (auto& toggle : group->toggles) EXPECT_TRUE(toggle->interactable());
}

}  // namespace
