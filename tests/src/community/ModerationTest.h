#pragma once

#include "engine/data/PlayerPrefs.h"
#include "support/EngineTest.h"

namespace test {

/// Fixture of the moderation store's tests: Fresh() starts a case of a table from a clean process
/// and empty preferences, in the test's own data folder.
class ModerationTest : public EngineTest {
 protected:
  void Fresh() {
    Restart();
    engine::PlayerPrefs::DeleteAll();
  }
};

}  // namespace test
