#include "drone/RecordMode.h"

#include "support/EngineTest.h"

namespace {

class RecordModeTest : public test::EngineTest {};

TEST_F(RecordModeTest, OnChangeIsRaisedOnlyWhenTheRecordFlagChanges) {
  int changes = 0;
  RecordMode::OnChange.AddHandler([&] { ++changes; });
  RecordMode::SetMode(true);
  RecordMode::SetMode(true);
  EXPECT_TRUE(RecordMode::IsRecording());
  EXPECT_EQ(changes, 1);
  RecordMode::IsDroneEnabled = true;
  EXPECT_EQ(changes, 1) << "the drone flag raises nothing";
  RecordMode::SetMode(false);
  EXPECT_EQ(changes, 2);
}

TEST_F(RecordModeTest, ARestartBeginsWithBothFlagsOff) {
  RecordMode::SetMode(true);
  RecordMode::IsDroneEnabled = true;
  Restart();
  EXPECT_FALSE(RecordMode::IsRecording());
  EXPECT_FALSE(RecordMode::IsDroneEnabled);
}

}  // namespace
