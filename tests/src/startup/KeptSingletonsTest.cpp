/*
 * Puts several singleton types through one lifetime: the first instance takes the slot, a later
 * copy removes itself, and the slot can be filled again after destruction. kMadeOn sorts the types
 * into those created by their own Instance() and those placed in a scene. That choice decides how
 * First() gets an object and how an empty slot may be checked.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "account/CarManager.h"
#include "account/PlayerManager.h"
#include "backend/ActionQueueManager.h"
#include "backend/MigrationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeptSlot.h"
#include "engine/core/Ref.h"
#include "input/VehicleInputManager.h"
#include "menu/LN_LoadingScreen.h"
#include "startup/Authentication.h"
#include "support/EngineTest.h"
#include "ui/Popup.h"

namespace {

// The kept object a manager is made on when first asked for; empty for the scene components,
// which only ever sit where the scene put them.
template <class T>
constexpr std::string_view kMadeOn = "";
// A further type made on demand needs its own specialization; without one First() would place it
// by hand and the test would expect Instance() to return null after destruction.
template <>
constexpr std::string_view kMadeOn<CarManager> = "CarManager";
template <>
constexpr std::string_view kMadeOn<PlayerManager> = "PlayerManager";
template <>
constexpr std::string_view kMadeOn<ActionQueueManager> = "ActionQueueManager";
template <>
constexpr std::string_view kMadeOn<MigrationManager> = "MigrationManager";
template <>
constexpr std::string_view kMadeOn<VehicleInputManager> = "VehicleInputManager";
// CarManager has a name and gives true; Popup falls back to the primary template and gives false.
template <class T>
constexpr bool kMadeOnDemand = !kMadeOn<T>.empty();

template <class T>
class KeptSingletonTest : public test::EngineTest {
 protected:
  T* Place(const char* name) { return engine::GameObject::Create(name)->AddComponent<T>(); }
  T* First() {
    if constexpr (kMadeOnDemand<T>) return T::Instance();
    else return Place("Placed");
  }
};

using KeptSingletons = ::testing::Types<CarManager, PlayerManager, ActionQueueManager, MigrationManager,
                                        PopupSystem::Popup, Authentication, VehicleInputManager, LN_LoadingScreen>;
TYPED_TEST_SUITE(KeptSingletonTest, KeptSingletons);

TYPED_TEST(KeptSingletonTest, FirstWinsACopyDestroysItselfAndOneIsMadeAgainAfterDestruction) {
  TypeParam* first = this->First();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(TypeParam::Instance(), first);
  EXPECT_EQ(first->gameObject()->scene().name(), "DontDestroyOnLoad");
  if constexpr (kMadeOnDemand<TypeParam>) {
    EXPECT_EQ(first->gameObject()->name(), kMadeOn<TypeParam>);
  }

  // The Ref follows the game object, not the component, so the check below proves that the whole
  // object went.
  engine::Ref<engine::GameObject> copy(this->Place("Copy")->gameObject());
  this->harness.Step();
  EXPECT_FALSE(copy) << "a later copy destroys its own object";
  EXPECT_EQ(TypeParam::Instance(), first);

  engine::Object::Destroy(first->gameObject());
  this->harness.Step();
  if constexpr (kMadeOnDemand<TypeParam>) {
    // Instance() would create a new manager here and hide whether the slot was emptied, so the
    // slot is read directly.
    EXPECT_EQ(engine::KeptSlot<TypeParam>::Current(), nullptr);
  } else {
    EXPECT_EQ(TypeParam::Instance(), nullptr);
  }
  TypeParam* next = this->First();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(TypeParam::Instance(), next) << "the slot is free again once the first is gone";
  // The step gives a wrongly treated newcomer time to destroy itself. Current() is used again
  // because Instance() could cover the loss by making another.
  this->harness.Step();
  EXPECT_NE(engine::KeptSlot<TypeParam>::Current(), nullptr) << "the new one is not taken for a copy";
}

}  // namespace
