/*
 * Tests named start-up hooks, which run stage by stage in ascending order and, where orders tie,
 * as they were registered. A hook runs once and then waits for a reset to arm it again, while its
 * registration outlives the reset. The fixture's hooks append their names to ran_, and the tests
 * compare that list.
 */
#include "engine/data/LoadHooks.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Reset.h"

using engine::LoadHooks;
using engine::LoadStage;

namespace {

class LoadHooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetAll();
    engine::Debug::SilenceSink();
  }
  void TearDown() override {
    // Registrations survive ResetAll and the callbacks hold this, so a hook left behind could call
    // into a destroyed fixture. Any new hook name used in a test belongs in this list.
    for (const char* name : {"late", "early", "first-of-two", "second-of-two", "after", "throws", "adds"}) {
      LoadHooks::Unregister(LoadStage::BeforeFirstScene, name);
      LoadHooks::Unregister(LoadStage::AfterFirstScene, name);
    }
    engine::ResetAll();
  }
  void Add(LoadStage stage, const char* name, int order) {
    // The callback keeps the bare pointer, so name must outlive it, as a string literal does.
    LoadHooks::Register(stage, name, order, [this, name] { ran_.push_back(name); });
  }
  std::vector<std::string> ran_;
};

TEST_F(LoadHooksTest, HooksRunByOrderThenRegistrationOncePerReset) {
  Add(LoadStage::BeforeFirstScene, "late", 10);
  Add(LoadStage::BeforeFirstScene, "first-of-two", 0);
  Add(LoadStage::AfterFirstScene, "after", -5);
  Add(LoadStage::BeforeFirstScene, "second-of-two", 0);
  Add(LoadStage::BeforeFirstScene, "early", -1);

  LoadHooks::Run(LoadStage::BeforeFirstScene);
  // The orders -1, 0, 0, 10 give this sequence; "after" has -5 but belongs to the other stage.
  EXPECT_EQ(ran_, (std::vector<std::string>{"early", "first-of-two", "second-of-two", "late"}));
  LoadHooks::Run(LoadStage::BeforeFirstScene);
  EXPECT_EQ(ran_.size(), 4u);  // once only
  LoadHooks::Run(LoadStage::AfterFirstScene);
  EXPECT_EQ(ran_.back(), "after");

  ran_.clear();
  engine::ResetAll();
  LoadHooks::Run(LoadStage::BeforeFirstScene);
  EXPECT_EQ(ran_, (std::vector<std::string>{"early", "first-of-two", "second-of-two", "late"}));
}

TEST_F(LoadHooksTest, AFailingHookIsLoggedAndTheOthersStillRun) {
  LoadHooks::Register(LoadStage::BeforeFirstScene, "throws", 0, [] { throw std::runtime_error("hook broke"); });
  LoadHooks::Register(LoadStage::BeforeFirstScene, "adds", 1, [this] {
    ran_.push_back("adds");
    Add(LoadStage::BeforeFirstScene, "late", -100);  // registered while running: waits for the next Run
  });
  Add(LoadStage::BeforeFirstScene, "early", 2);
  engine::LogCapture log;
  LoadHooks::Run(LoadStage::BeforeFirstScene);
  EXPECT_TRUE(log.Contains(engine::LogType::Exception, "hook broke"));
  EXPECT_EQ(ran_, (std::vector<std::string>{"adds", "early"}));
  LoadHooks::Run(LoadStage::BeforeFirstScene);
  // Order -100 does not bring "late" into the running pass. The second Run adds only it, since the
  // others have had their turn.
  EXPECT_EQ(ran_, (std::vector<std::string>{"adds", "early", "late"}));
}

TEST_F(LoadHooksTest, RegisteringANameAgainReplacesIt) {
  Add(LoadStage::BeforeFirstScene, "early", 5);
  // Same stage and name, so the first callback must be gone and ran_ holds one entry.
  LoadHooks::Register(LoadStage::BeforeFirstScene, "early", 5, [this] { ran_.push_back("replaced"); });
  LoadHooks::Run(LoadStage::BeforeFirstScene);
  EXPECT_EQ(ran_, std::vector<std::string>{"replaced"});
}

}  // namespace
