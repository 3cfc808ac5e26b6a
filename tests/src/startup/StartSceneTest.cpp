/*
 * Boots the whole game and follows the start scene through an allowed and a refused version.
 * Serve() decides which versions the simulated backend permits and has to come before Boot(),
 * which starts the loading chain. The tests then step frames and observe the stack, the popup, the
 * log and the quit request, all of which the booted game changes by itself.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "GameScenes.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/services/GameServices.h"
#include "GameBoot.h"
#include "startup/LoadingSpawn.h"
#include "startup/LoadingStack.h"
#include "startup/VersionCheckLoader.h"
#include "support/EngineTest.h"
#include "engine/ui/ExecuteEvents.h"
#include "ui/Popup.h"

using namespace engine::services;
using PopupSystem::Popup;

namespace {

class StartSceneTest : public test::EngineTest {
 protected:
  // The half-second delay keeps the version check waiting long enough for a test to see its status
  // line.
  void Serve(const char* allowed) {
    GameServicesSetup setup;
    setup.values["Allowed versions"] = nlohmann::ordered_json::parse(allowed);
    setup.delaySeconds = 0.5f;
    GameServices::Configure(setup);
  }
  static std::string Scene() { return engine::SceneManager::GetActiveScene().name(); }
  // Buttons already marked for destruction can still be children of the popup, so they are left
  // out of the count and never clicked.
  static std::vector<engine::GameObject*> PopupButtons() {
    std::vector<engine::GameObject*> live;
    for (engine::Transform* child : Popup::Instance()->_buttonsContent->children())
      if (!child->gameObject()->IsDestroyPending()) live.push_back(child->gameObject());
    return live;
  }
  // Sends the click straight to the button's handlers, with no event system or pointer position
  // involved.
  static void Click(engine::GameObject* button) {
    engine::PointerEventData click(nullptr);
    engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(
        button, [&](engine::IPointerClickHandler& handler) { handler.OnPointerClick(click); });
  }
};

TEST_F(StartSceneTest, AllowedVersionShowsAPreviewCarAndOpensTheMainMenu) {
  Serve(R"({"versions":["1.0.0"]})");
  GameBoot::Boot();
  EXPECT_EQ(Scene(), kStartSceneName);
  ASSERT_NE(Popup::Instance(), nullptr);
  // The popup object exists from the start, but its canvas stays hidden until there is something
  // to show.
  EXPECT_FALSE(Popup::Instance()->_canvas->activeSelf());
  bool previewShown = false;
  ASSERT_TRUE(harness.StepUntil([&] {
    // Recorded inside the predicate, because the preview car is gone once the main menu has
    // replaced the start scene.
    if (auto* spawn = engine::FindObjectOfType<LoadingSpawn>(); spawn && spawn->currentCar) previewShown = true;
    return Scene() == kMainMenuSceneName;
  }, 600));
  EXPECT_TRUE(previewShown);
  EXPECT_NE(Popup::Instance(), nullptr) << "the popup is kept across scene loads";
  EXPECT_EQ(Popup::Instance()->currentPopup(), nullptr);
  EXPECT_FALSE(engine::Application::quitRequested());
  for (const char* loader : {"VersionCheckLoader", "ShadersLoader", "ServerLoginLoader", "AppUpdaterLoader"})
    EXPECT_TRUE(log().Contains(std::string("[LoadingStack] Running ") + loader + ".")) << loader;
}

TEST_F(StartSceneTest, StatusLineAndBarShowTheVersionCheckWhileItWaits) {
  Serve(R"({"versions":["1.0.0"]})");
  GameBoot::Boot();
  auto* stack = engine::FindObjectOfType<LoadingStack>();
  ASSERT_NE(stack, nullptr);
  ASSERT_NE(stack->progressText, nullptr);
  EXPECT_EQ(stack->progressText->text(), "Checking game version...");
  // The version check reports 0.2 on starting, which the stack scales to 20.
  EXPECT_EQ(stack->targetProgress(), 20.0f);
  // A tenth of a second is well within the service delay, so the bar moves while the check is
  // still waiting.
  harness.StepSeconds(0.1f);
  EXPECT_GT(stack->progressBar->value(), 0.0f);
}

// Lets a test watch for an answer without blocking: the optional stays empty until the awaited
// task completes. It must outlive the wait, because the coroutine writes through the pointer.
engine::AsyncTask<int> AwaitAnswer(engine::AsyncTask<int> answer, std::optional<int>* got) {
  int index = co_await answer;
  *got = index;
  co_return index;
}

TEST_F(StartSceneTest, RefusedVersionWaitsOnThePopupAndItsOkQuits) {
  // The running version is 1.0.0, as the log check at the end shows, so this list refuses it.
  Serve(R"({"versions":["0.9"]})");
  GameBoot::Boot();
  ASSERT_TRUE(harness.StepUntil([] { return Popup::Instance()->currentPopup() != nullptr; }, 120));
  const auto* popup = Popup::Instance()->currentPopup();
  EXPECT_EQ(popup->title, "Update required");
  EXPECT_EQ(popup->description,
            "This version of the game is no longer supported. Please install the latest version to keep playing.");
  ASSERT_EQ(popup->buttons.size(), 1u);
  EXPECT_EQ(popup->buttons[0].title, "OK");
  EXPECT_TRUE(Popup::Instance()->_canvas->activeSelf());
  ASSERT_TRUE(popup->CompletionSource);
  std::optional<int> answer;
  // Attached before the click, because answering clears currentPopup and with it the way to the
  // completion source. The variable holds the waiting coroutine until the answer arrives.
  auto waiting = AwaitAnswer(popup->CompletionSource->Task(), &answer);

  auto* stack = engine::FindObjectOfType<LoadingStack>();
  ASSERT_NE(stack, nullptr);
  EXPECT_TRUE(stack->failed());
  EXPECT_EQ(stack->progressText->text(), "This version of the game is no longer supported");
  EXPECT_EQ(stack->targetProgress(), 80.0f);
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "VersionCheckLoader failed"));
  // A refusal stops the chain at the version check, so the loader after it must not start.
  EXPECT_FALSE(log().Contains("[LoadingStack] Running ShadersLoader."));

  // Nothing moves on until the player answers.
  harness.StepSeconds(10.0f);
  EXPECT_EQ(Scene(), kStartSceneName);
  EXPECT_FALSE(engine::Application::quitRequested());
  EXPECT_FALSE(answer);

  auto buttons = PopupButtons();
  ASSERT_EQ(buttons.size(), 1u);
  Click(buttons[0]);
  // Index 0 is the single OK button. No frame is stepped after the click, so the answer, the
  // hidden canvas and the quit request must all follow within the click itself.
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(Popup::Instance()->currentPopup(), nullptr);
  EXPECT_FALSE(Popup::Instance()->_canvas->activeSelf());
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_EQ(engine::Application::exitCode(), VersionCheckLoader::kRefusedExitCode);
  // Checked apart from the constant, so that setting kRefusedExitCode to 0 would be noticed: a
  // refusal must not look like a normal exit.
  EXPECT_NE(engine::Application::exitCode(), 0);
  EXPECT_TRUE(log().Contains("App version 1.0.0 is not allowed by the remote configuration; quitting."));
}

}  // namespace
