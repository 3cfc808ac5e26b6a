#pragma once

#include <memory>
#include <string_view>

#include "engine/core/PlayerLoop.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "scenarios/MapStart.h"
#include "scenarios/MenuBoot.h"
#include "scenarios/TempDir.h"
#include "PlayerRacing.h"

namespace bench {

// The first race scene as the program runs it: booted to the menu in a data folder of its own,
// 200 traffic cars, and ten seconds into the run. Started once per benchmark program.
class RunningRace {
 public:
  static constexpr float kFrame = 1.0f / 60;

  explicit RunningRace(std::string_view purpose) : data_(purpose) {
    if (!test::BootToMainMenu(data_.path(), kFrame)) return;
    engine::PlayerPrefs::SetInt("TrafAmountRun", 200);
    start_ = std::make_unique<MapStart>("Night Highway");
    start_->Begin();
    for (int i = 0; i < 6000 && !PlayerIsRacing(); ++i) Frame();
    for (int i = 0; i < 600 && PlayerIsRacing(); ++i) Frame();
    ready_ = PlayerIsRacing() && engine::render::Camera::main();
  }

  // The player drives and the scene has a main camera to render.
  bool ready() const { return ready_; }
  void Frame() {
    start_->Update();
    engine::PlayerLoop::RunFrame(kFrame);
  }

 private:
  test::TempDir data_;
  std::unique_ptr<MapStart> start_;
  bool ready_ = false;
};

}  // namespace bench
