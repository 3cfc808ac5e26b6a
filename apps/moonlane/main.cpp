#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "AccountReport.h"
#include "CameraReport.h"
#include "DamageReport.h"
#include "DailyTaskReport.h"
#include "DriveTest.h"
#include "HeadlessPlayer.h"
#include "MapStart.h"
#include "Options.h"
#include "PeerCrowd.h"
#include "RoomReport.h"
#include "ResultsReport.h"
#include "RunReport.h"
#include "GarageScript.h"
#include "SettingsScript.h"
#include "RunSummary.h"
#include "SessionScript.h"
#include "ShowroomScript.h"
#include "VibrationReport.h"
#include "account/PlayerManager.h"
#include "account/CarTemplateInfo.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/math/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/DataPaths.h"
#include "engine/render/DeviceInfo.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/DeviceClock.h"
#include "engine/services/FrameRatePlugin.h"
#include "engine/services/GameServices.h"
#include "GameBoot.h"
#include "startup/LoadingSpawn.h"

namespace {

void ConfigureServices(const Options& options) {
  using namespace engine::services;
  GameServicesSetup setup = GameServices::LoadSetup();
  if (options.allowedVersions) {
    nlohmann::ordered_json list = nlohmann::ordered_json::object();
    list["versions"] = *options.allowedVersions;
    setup.values["Allowed versions"] = list;
  }
  if (options.remoteConfigDelay) setup.delaySeconds = *options.remoteConfigDelay;
  if (options.remoteConfigFail) setup.failAt = ServicesFailure::Fetch;
  GameServices::Configure(std::move(setup));
}

/// Prints the preview car once it stands in the start scene.
void ReportPreviewCar(bool& reported) {
  if (reported) return;
  if (auto* spawn = engine::FindObjectOfType<LoadingSpawn>(); spawn && spawn->currentCar) {
    auto* info = spawn->currentCar->GetComponent<CarTemplateInfo>();
    std::printf("Preview car: %s\n", info ? info->playerCar.c_str() : spawn->currentCar->name().c_str());
    reported = true;
  }
}

}  // namespace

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
  // The engine seeds its generator anew at every launch; a given seed replays a session.
  engine::Random::InitState(options->seed ? *options->seed
                                          : static_cast<int>(std::chrono::system_clock::now().time_since_epoch().count()));
  if (options->dataDir) engine::DataPaths::SetDataDir(*options->dataDir);
  if (options->deviceDate) engine::services::DeviceClock::Set(*options->deviceDate);
  if (options->gpuName) engine::render::DeviceInfo::SetGraphicsDeviceName(*options->gpuName);
  engine::services::FrameRatePlugin::Install({60.0f});
  ConfigureServices(*options);
  engine::services::AnalyticsService::eventReported.AddHandler([](const engine::services::AnalyticsEvent& event) {
    std::printf("Analytics event: %s %s\n", event.name.c_str(), event.parameters.c_str());
  });
  if (options->map && !MapStart::Exists(*options->map, error)) {
    std::fprintf(stderr, "moonlane: %s\n", error.c_str());
    return 2;
  }
  if (options->car && !ShowroomScript::Exists(*options->car, error)) {
    std::fprintf(stderr, "moonlane: %s\n", error.c_str());
    return 2;
  }
  std::optional<std::vector<SessionScript::Step>> sessionSteps;
  if (options->session) {
    if (options->map) {
      std::fprintf(stderr, "moonlane: --map and --session both start races; the script's map step replaces --map\n");
      return 2;
    }
    sessionSteps = SessionScript::Load(*options->session, error);
    if (!sessionSteps) {
      std::fprintf(stderr, "moonlane: %s\n", error.c_str());
      return 2;
    }
  }
  std::optional<MapStart> mapStart;
  if (options->map) mapStart.emplace(*options->map, options->ram);
  HeadlessPlayer player;
  ShowroomScript showroom(options->car, options->buy, options->select, player);
  GarageScript garage({options->paint, options->rims, options->buyTuning, options->garage});
  bool menuUp = false;
  engine::SceneManager::sceneLoaded.AddHandler([&](engine::Scene scene, engine::LoadSceneMode) {
    std::printf("Scene loaded: %s (build index %d)\n", scene.name().c_str(), scene.buildIndex());
    if (scene.buildIndex() != 1) return;
    std::printf("Main menu scene loaded.\n");
    std::printf("%s\n", engine::Format("Balance: {0}", PlayerManager::Instance()->Money()).c_str());
    std::fputs(AccountReport().c_str(), stdout);
    std::fputs(DailyTaskReport("Daily tasks").c_str(), stdout);
    if (options->grantMoney && !menuUp) {
      PlayerManager::Instance()->AddMoney(*options->grantMoney);
      std::printf("%s\n", engine::Format("Granted $ {0:F0}; balance $ {1:F0}.", *options->grantMoney,
                                         PlayerManager::Instance()->Money())
                              .c_str());
    }
    menuUp = true;
  });

  if (options->driveTest) {
    auto device = options->drivePad ? HeadlessDriver::Device::Gamepad : HeadlessDriver::Device::Keyboard;
    DriveTestResult drive = RunDriveTest(*options->driveTest, device, options->frameDelta, true);
    std::printf("%s\n", engine::Format("Drive test done: top speed {0:F1} km/h, final speed {1:F1} km/h, {2:F0} m driven.",
                                       drive.topSpeedKmh, drive.finalSpeedKmh, drive.distanceMetres)
                             .c_str());
    engine::Application::NotifyQuit();
    return drive.topSpeedKmh > 0 ? 0 : 1;
  }

  VibrationReport vibrations(options->vibrator);
  GameBoot::Boot();
  std::fputs(SettingsScript::Report("Settings applied at start").c_str(), stdout);
  for (const SettingChange& change : options->settings) {
    if (!SettingsScript::Apply(change)) continue;
    std::printf("%s\n", engine::Format("Setting changed: {0} = {1}.", change.key, change.value).c_str());
  }
  if (!options->settings.empty()) std::fputs(SettingsScript::Report("Settings now").c_str(), stdout);
  if (engine::services::AnalyticsService::isActivated())
    std::printf("Analytics activated (first activation counted as an app update: %s).\n",
                engine::services::AnalyticsService::firstActivationCountedAsAppUpdate() ? "yes" : "no");

  int frames = 0;
  double elapsed = 0;
  bool previewReported = false;
  RunReport runReport;
  RunSummary runSummary;
  CameraReport cameraReport;
  DamageReport damageReport;
  // A script decides itself what to press on the results panel.
  ResultsReport results(!sessionSteps);
  RoomReport roomReport;
  std::optional<PeerCrowd> peers;
  if (options->peers > 0 || options->hostilePeer) peers.emplace(PeerOrders{options->peers, options->peersVoteKick, options->hostilePeer});
  std::optional<SessionScript> session;
  if (sessionSteps) session.emplace(std::move(*sessionSteps), player, results, runSummary);
  auto frameStart = std::chrono::steady_clock::now();
  while (!engine::Application::quitRequested()) {
    if (options->frames && frames >= *options->frames) break;
    if (options->seconds && elapsed + 1e-9 >= *options->seconds) break;
    if (session && session->Done()) break;
    float delta = options->frameDelta;
    if (options->realtime) {
      std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(delta));
      auto now = std::chrono::steady_clock::now();
      delta = std::chrono::duration<float>(now - frameStart).count();
      frameStart = now;
    }
    if (menuUp) showroom.Update();
    if (menuUp && showroom.Done()) garage.Update();
    if (session && menuUp && showroom.Done() && garage.Done()) session->Update(delta);
    if (mapStart) {
      // A player picks the map after the menu is up and the showroom and garage steps are done.
      if (menuUp && showroom.Done() && garage.Done()) mapStart->Begin();
      mapStart->Update();
    }
    if (peers) peers->Update();
    engine::PlayerLoop::RunFrame(delta);
    ReportPreviewCar(previewReported);
    roomReport.Update();
    player.Update();
    results.Update();
    cameraReport.Update();
    damageReport.Update();
    runSummary.Update();
    ++frames;
    elapsed += delta;
  }
  runReport.PrintSummary();
  runSummary.Finish();
  engine::Application::NotifyQuit();
  // What the runs advanced since the menu listed the day's tasks.
  std::fputs(DailyTaskReport("Daily tasks at exit").c_str(), stdout);
  std::printf("Ran %d frames (%.2f s of game-loop time).\n", frames, elapsed);
  if (engine::Application::exitCode() != 0)
    std::printf("Exiting with status %d: the game quit with an error (see the log above).\n",
                engine::Application::exitCode());
  if (session && session->failed()) return 1;
  return engine::Application::exitCode();
}
