/*
 * Registers immediate-mode drawers, steps a frame and reads back what GUI recorded: a drawer runs
 * once for layout and once for repaint, and the repaint alone leaves entries.
 */
#include "engine/ui/GUI.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/EngineTest.h"

namespace {

using engine::GUI;
using engine::GUIEventType;

class GUITest : public test::EngineTest {};

TEST_F(GUITest, DrawersLayOutThenPaintEachFrameAndOnlyThePaintIsRecorded) {
  std::vector<GUIEventType> passes;
  const int first = GUI::AddDrawer([&] {
    passes.push_back(GUI::currentEvent());
    GUI::SetScale(2);
    // Nothing is pressed during the test, so the button returns false in both passes.
    EXPECT_FALSE(GUI::Button({1, 2, 3, 4}, "Go"));
  });
  GUI::AddDrawer([&] {
    EXPECT_FLOAT_EQ(GUI::scale(), 1) << "each drawer starts unscaled";
    GUI::Label({0, 0, 10, 10}, "Hello", {12, true, false});
  });
  harness.Step();
  EXPECT_EQ(passes, (std::vector<GUIEventType>{GUIEventType::Layout, GUIEventType::Repaint}));
  ASSERT_EQ(GUI::drawn().size(), 2u);
  EXPECT_EQ(GUI::drawn()[0].text, "Go");
  EXPECT_FLOAT_EQ(GUI::drawn()[0].scale, 2);
  EXPECT_EQ(GUI::drawn()[1].style.fontSize, 12);

  GUI::RemoveDrawer(first);
  harness.Step();
  EXPECT_EQ(passes.size(), 2u);
  // The list is rebuilt per frame, so the removed drawer's button is gone from it.
  ASSERT_EQ(GUI::drawn().size(), 1u);
  EXPECT_EQ(GUI::drawn()[0].text, "Hello");
}

}  // namespace
