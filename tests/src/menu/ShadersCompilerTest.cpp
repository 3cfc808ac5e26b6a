/*
 * Runs the shader warm-up screen against recordings that the tests write into a temporary assets
 * folder, one JSON file per scene and quality. The compiler walks through a list of scenes over
 * many frames, passes progress to its UI and shows its canvas only while there is work. The tests
 * step the frames and watch the busy flag, the canvas and the caption. A last test covers the
 * memory budgets derived from the device's memory size.
 */
#include "menu/ShadersCompiler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/DataPaths.h"
#include "engine/render/DeviceInfo.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menu/ShadersCompilerUI.h"
#include "rendering/SceneGraphicsStateWarmup.h"
#include "settings/ShaderChunkMemory.h"
#include "settings/StreamingMemory.h"
#include "support/EngineTest.h"

namespace {

// Recording and compiling must use the same level, since it is part of the path a recording is
// found by.
constexpr int kQuality = 3;

class ShadersCompilerTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    assets_ = dataDir() / "assets";
    // Points asset lookups at the test's own folder, so a scene has a recording only if the test
    // called Record for it.
    engine::DataPaths::SetAssetsDir(assets_);
    GameObject* screen = engine::GameObject::Create("Warmup");
    // Kept inactive until the canvas, bar, caption and UI are wired, so the components do not
    // start with empty fields.
    screen->SetActive(false);
    compiler = screen->AddComponent<ShadersCompiler>();
    compiler->canvas = screen->AddComponent<engine::Canvas>();
    ui = screen->AddComponent<ShadersCompilerUI>();
    ui->progressBar = screen->AddComponent<engine::Slider>();
    ui->progressBar->SetMaxValue(100);
    ui->progressText = engine::GameObject::Create("Caption")->AddComponent<engine::Text>();
    compiler->ui = ui;
    screen->SetActive(true);
    caption = compiler->shadersCompilation.GetLocalizedString();
  }

  // Writes just the name and the state count. The count is the total shown in the caption, and a
  // scene never recorded is one the compiler skips.
  void Record(const std::string& scene, int states) {
    auto file = assets_ / (SceneGraphicsStateWarmup::GetResourcePath(kQuality, scene) + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << R"({"name": ")" << scene << R"(", "totalGraphicsStateCount": )" << states << "}";
  }

  bool Shown() const { return compiler->canvas->enabled(); }
  bool RunUntilIdle() {
    return harness.StepUntil([&] { return !compiler->IsCompiling; }, 2000);
  }

  using GameObject = engine::GameObject;
  std::filesystem::path assets_;
  ShadersCompiler* compiler = nullptr;
  ShadersCompilerUI* ui = nullptr;
  std::string caption;
};

// Three scenes take a third of the bar each. First fills it up to 33.3, Second has no recording
// and adds no progress of its own, and Third begins at 66.7 because the skipped share counts as
// done.
TEST_F(ShadersCompilerTest, SkippedScenesKeepTheScreenHiddenAndLaterOnesContinueTheBar) {
  Record("First", 200);
  Record("Third", 300);
  EXPECT_FALSE(Shown()) << "hidden from creation";

  compiler->StartCompiling({"First", "Second", "Third"}, kQuality);
  EXPECT_TRUE(compiler->IsCompiling);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(ui->targetProgress, 0);
  EXPECT_EQ(ui->progressText->text(), caption);

  compiler->StartCompiling({"Second"}, kQuality);  // ignored while busy
  bool sawThird = false;
  for (int frame = 0; compiler->IsCompiling && frame < 2000; ++frame) {
    harness.Step();
    const std::string& text = ui->progressText->text();
    // The total in the caption tells which scene is running, so the recorded counts, 200 and 300,
    // have to differ.
    if (text.ends_with("/300)")) {
      sawThird = true;
      EXPECT_GE(ui->targetProgress, 200.0f / 3.0f - 0.01f) << text;
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(text.rfind(caption + " (", 0), 0u) << text;
    } else {
      EXPECT_LT(ui->targetProgress, 100.0f / 3.0f + 0.01f) << "the second scene adds nothing: " << text;
    }
  }
  EXPECT_TRUE(sawThird);
  EXPECT_FALSE(Shown());
  EXPECT_GT(ui->progressBar->value(), 0) << "the bar glides after the target";
  EXPECT_TRUE(SceneGraphicsStateWarmup::IsWarmed(kQuality, "First"));
  EXPECT_TRUE(SceneGraphicsStateWarmup::IsWarmed(kQuality, "Third"));
  EXPECT_FALSE(SceneGraphicsStateWarmup::IsWarmed(kQuality, "Second")) << "a later start while busy was ignored";
}

TEST_F(ShadersCompilerTest, NothingToWarmNeverShowsTheScreen) {
  Record("Warm", 50);
  compiler->StartCompiling({"Warm"}, kQuality);
  ASSERT_TRUE(RunUntilIdle());

  // One scene is already warm and the other has no recording, so there is nothing to do and the
  // screen must not flash up even before the first frame.
  compiler->StartCompiling({"Warm", "Unrecorded"}, kQuality);
  EXPECT_FALSE(Shown());
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_FALSE(Shown());
}

TEST_F(ShadersCompilerTest, AStoppedRunFinishesUnseenAndCannotEndTheRunStartedAfterIt) {
  Record("Old", 400);
  Record("New", 400);
  compiler->StartCompiling({"Old"}, kQuality);
  harness.StepFrames(2);
  // Clears the busy flag and hides the screen at once, while the work on Old goes on in the
  // background. When that work ends it must not clear the flag now held by New.
  compiler->StopCompiling();
  EXPECT_FALSE(compiler->IsCompiling);
  EXPECT_FALSE(Shown());

  compiler->StartCompiling({"New"}, kQuality);
  harness.StepFrames(5);
  EXPECT_TRUE(compiler->IsCompiling) << "the stopped run ended without touching this one";
  EXPECT_TRUE(Shown());
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(SceneGraphicsStateWarmup::IsWarmed(kQuality, "Old")) << "stopping hides the screen, not the work";
  EXPECT_TRUE(SceneGraphicsStateWarmup::IsWarmed(kQuality, "New"));
}

TEST_F(ShadersCompilerTest, MemoryHooksApplyTheBudgetsAndFollowQualityChanges) {
  using engine::render::QualitySettings;
  engine::render::DeviceInfo::SetSystemMemorySize(6000);
  ShaderChunkMemory::Init();
  EXPECT_EQ(engine::render::Shader::maximumChunksOverride(), 6);
  StreamingMemory::Init();
  // Repeated on purpose: a second Init must leave the same budget.
  StreamingMemory::Init();
  EXPECT_EQ(QualitySettings::streamingMipmapsMemoryBudget(), 900);

  engine::render::DeviceInfo::SetSystemMemorySize(20000);
  // Picks a level other than the current one so that a change really happens. The new memory size
  // reaches the budget through that change, without another Init.
  QualitySettings::SetQualityLevel(QualitySettings::GetQualityLevel() == 0 ? 1 : 0);
  EXPECT_EQ(QualitySettings::streamingMipmapsMemoryBudget(), 2500);
}

}  // namespace
