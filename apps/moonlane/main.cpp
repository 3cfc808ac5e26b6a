#include <chrono>
#include <cstdio>
#include <thread>

#include "GameScenes.h"
#include "Options.h"
#include "core/Application.h"
#include "core/Debug.h"
#include "core/PlayerLoop.h"
#include "core/SceneManager.h"
#include "core/Time.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "moonlane: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(HelpText().c_str(), stdout);
    return 0;
  }

  engine::Time::UseWallClock(options->realtime);
  RegisterGameScenes();
  engine::SceneManager::LoadSceneNow(0);
  engine::Debug::Log("Scene loaded: " + engine::SceneManager::GetActiveScene().name());

  int frames = 0;
  double elapsed = 0;
  auto frameStart = std::chrono::steady_clock::now();
  while (!engine::Application::quitRequested()) {
    if (options->frames && frames >= *options->frames) break;
    if (options->seconds && elapsed + 1e-9 >= *options->seconds) break;
    float delta = options->frameDelta;
    if (options->realtime) {
      std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(delta));
      auto now = std::chrono::steady_clock::now();
      delta = std::chrono::duration<float>(now - frameStart).count();
      frameStart = now;
    }
    engine::PlayerLoop::RunFrame(delta);
    ++frames;
    elapsed += delta;
  }
  engine::Application::NotifyQuit();
  std::printf("Ran %d frames (%.2f s of game-loop time).\n", frames, elapsed);
  return engine::Application::exitCode();
}
