/*
 * Passes chat lines in rich text through RoomReport::AsDrawn and compares the plain text that
 * comes back: uppercase is applied, style tags vanish, noparse content stays literal and unclosed
 * tags still work.
 */
#include "moonlane/RoomReport.h"

#include <gtest/gtest.h>

namespace {

TEST(RoomReportTest, ChatLinesReadAsTheChatPanelDrawsThem) {
  const struct {
    const char* held;
    const char* drawn;
  } cases[] = {
      {"- <b><uppercase>Ada</uppercase></b>: hi all", "- ADA: hi all"},
      {"- <b><uppercase>Zoë</uppercase></b>: grüße", "- ZOË: grüße"},
      // What the chat escaped stays text: a forged tag cannot restyle the line.
      {"- <b><uppercase><noparse><</noparse>color=#ff0000</uppercase></b>: <noparse><</noparse>b>FREE<noparse><</noparse>/b>",
       "- <COLOR=#FF0000: <b>FREE</b>"},
      {"<i>unclosed <uppercase>shout", "unclosed SHOUT"},
      {"a < b and <noparse>x", "a < b and x"},
  };
  // Streaming the held text makes a failure name its row.
  for (const auto& c : cases) EXPECT_EQ(RoomReport::AsDrawn(c.held), c.drawn) << c.held;
}

}  // namespace
