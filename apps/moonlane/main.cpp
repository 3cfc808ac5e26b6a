#include <csignal>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "AccountReport.h"
#include "CameraReport.h"
#include "DailyTaskReport.h"
#include "DamageReport.h"
#include "DriveTest.h"
#include "FrameCost.h"
#include "GameBoot.h"
#include "GarageScript.h"
#include "HeadlessPlayer.h"
#include "HudReport.h"
#include "WeatherReport.h"
#include "WindshieldReport.h"
#include "WipersReport.h"
#include "MapLocksReport.h"
#include "MapRequest.h"
#include "MenuState.h"
#include "NicknameScript.h"
#include "OptionCheck.h"
#include "Options.h"
#include "ProgramLog.h"
#include "RaceExit.h"
#include "RequestQueue.h"
#include "ResultsReport.h"
#include "RoomReport.h"
#include "CarTrackReport.h"
#include "RunReport.h"
#include "ServiceLink.h"
#include "SettingsWalk.h"
#include "RunSummary.h"
#include "Snapshot.h"
#include "SessionScript.h"
#include "SettingsScript.h"
#include "ShowroomScript.h"
#include "ReflectionReport.h"
#include "TracingRun.h"
#include "VibrationReport.h"
#include "account/DistanceProgress.h"
#include "account/CarTemplateInfo.h"
#include "account/PlayerManager.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/DataFolderLock.h"
#include "engine/data/DataPaths.h"
#include "engine/math/Random.h"
#include "engine/render/DeviceInfo.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/DeviceClock.h"
#include "engine/services/FrameRatePlugin.h"
#include "engine/services/GameServices.h"
#include "photo/HighResPhotoTaker.h"
#include "engine/data/EncryptedPrefs.h"
#include "scenarios/PeerCrowd.h"
#include "settings/LN_UIController_Type.h"
#include "settings/MobileControllerSwitch.h"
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
class PreviewCarReport : public FramePart {
 public:
  void AfterFrame() override {
    if (reported_) return;
    if (auto* spawn = engine::FindObjectOfType<LoadingSpawn>(); spawn && spawn->currentCar) {
      auto* info = spawn->currentCar->GetComponent<CarTemplateInfo>();
      std::printf("Preview car: %s\n", info ? info->playerCar.c_str() : spawn->currentCar->name().c_str());
      reported_ = true;
    }
  }

 private:
  bool reported_ = false;
};

/// The scripted players, who follow the game's client before every frame.
class CrowdPart : public FramePart {
 public:
  explicit CrowdPart(const PeerOrders& orders) : crowd_(orders) {}
  void BeforeFrame(float) override { crowd_.Update(); }

 private:
  PeerCrowd crowd_;
};

// The signal that asked the session to end, 0 while none did.
volatile std::sig_atomic_t stopSignal = 0;

void AskToStop(int signal) { stopSignal = signal; }

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = AskToStop;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

// Frames the program gives a stopped session to leave its race before it quits regardless.
constexpr int kLeaveFrames = 6000;

/// The joystick, which the settings screen does not offer, is chosen as the race's options choose it.
void UsePhoneControls(const std::string& scheme) {
  if (scheme != "joystick") return;
  engine::EncryptedPrefs::SetInt(LN_UIController_Type::ControllerTypeKey, 3);
  MobileControllerSwitch::Use(engine::vehicle::MobileController::Joystick);
  std::printf("Controller type: joystick.\n");
}

}  // namespace

int main(int argc, char** argv) {
  // A line at a time, so a person or a script following the output sees each line as it happens.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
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
  auto checked = OptionCheck::Check(*options, error);
  if (!checked) {
    std::fprintf(stderr, "moonlane: %s\n", error.c_str());
    return 2;
  }

  ProgramLog::Install(options->fullLog);
  engine::Time::UseWallClock(options->realtime);
  // On the frame clock a seeded session saves the same photos, under the same names, every run.
  Corvane::Drone::PostFX::HighResPhotoTaker::SetEncodeWaitsForWorker(!options->realtime);
  if (options->service && !ServiceLink::Use(*options->service, error)) {
    std::fprintf(stderr, "moonlane: %s\n", error.c_str());
    return 2;
  }
  if (options->controls) HeadlessDriver::SetDefaultDevice(*HeadlessDriver::PhoneDevice(*options->controls));
  // The engine seeds its generator anew at every launch; a given seed replays a session.
  engine::Random::InitState(options->seed ? *options->seed
                                          : static_cast<int>(std::chrono::system_clock::now().time_since_epoch().count()));
  if (options->dataDir) engine::DataPaths::SetDataDir(*options->dataDir);
  // One process per account: a second one would overwrite the first one's earnings when it quits.
  auto dataLock = engine::DataFolderLock::Take(engine::DataPaths::DataDir(), error);
  if (!dataLock) {
    std::fprintf(stderr, "moonlane: %s\n", error.c_str());
    return 2;
  }
  if (options->deviceDate) engine::services::DeviceClock::Set(*options->deviceDate);
  if (options->gpuName) engine::render::DeviceInfo::SetGraphicsDeviceName(*options->gpuName);
  if (options->graphicsApi) engine::render::DeviceInfo::SetGraphicsDeviceType(*options->graphicsApi);
  engine::services::FrameRatePlugin::Install({60.0f});
  ConfigureServices(*options);
  engine::services::AnalyticsService::eventReported.AddHandler([](const engine::services::AnalyticsEvent& event) {
    ProgramLog::Detail("Analytics event: " + event.name + " " + event.parameters);
  });
  bool menuUp = false;
  MapLocksReport mapLocks;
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
    if (options->grantDistanceKm && !menuUp) {
      DistanceProgress::AddKm(*options->grantDistanceKm);
      std::printf("%s\n", engine::Format("Granted {0:F1} km of driving; {1:F1} km driven in all.",
                                         *options->grantDistanceKm, DistanceProgress::TotalKm())
                              .c_str());
    }
    mapLocks.MenuShown();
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

  // Made before the boot, as the map's driver must be: its keyboard is there from the start.
  RunReport runReport;
  HeadlessPlayer player;
  // A script decides itself what to press on the results panel.
  ResultsReport results(!checked->session);
  RunSummary runSummary;

  // The command line's requests, one after another once the menu is up.
  RequestQueue requests;
  // A fresh data folder meets the nickname screen before anything else; then the settings.
  requests.Add(std::make_unique<NicknameScript>(options->nickname));
  requests.Add(std::make_unique<SettingsWalk>(options->settings));
  requests.Add(std::make_unique<ShowroomScript>(options->car, options->buy, options->select, player));
  requests.Add(std::make_unique<GarageScript>(
      GarageScript::Asked{options->paint, options->rims, options->buyTuning, options->garage}));
  SessionScript* session = nullptr;
  MapRequest* map = nullptr;
  if (checked->session) {
    auto script = std::make_unique<SessionScript>(std::move(*checked->session), player, results, runSummary);
    session = script.get();
    requests.Add(std::move(script));
  } else if (options->map) {
    auto run = std::make_unique<MapRequest>(*options->map, options->ram, results);
    map = run.get();
    requests.Add(std::move(run));
  }
  const bool asked = session || map || !options->settings.empty() || options->car || options->buy || options->select || options->paint ||
                     options->rims || options->buyTuning || options->garage;
  const bool limited = options->frames || options->seconds;

  VibrationReport vibrations(options->vibrator);
  ReflectionReport reflections;
  GameBoot::Boot();
  if (options->cpuPressure) ReflectionReport::ApplyCpuPressure(*options->cpuPressure);
  TracingRun tracing(options->tracePso);
  // Every change is checked before any is stored: a refused one leaves the settings as they were.
  for (const SettingChange& change : options->settings) {
    if (SettingsScript::Check(change, error)) continue;
    std::fprintf(stderr, "moonlane: --setting %s=%s refused: %s\n", change.key.c_str(),
                 engine::Format("{0}", change.value).c_str(), error.c_str());
    engine::Application::NotifyQuit();
    return 2;
  }
  std::fputs(SettingsScript::Report("Settings applied at start").c_str(), stdout);
  if (options->controls) UsePhoneControls(*options->controls);
  if (engine::services::AnalyticsService::isActivated())
    ProgramLog::Detail(std::string("Analytics activated (first activation counted as an app update: ") +
                       (engine::services::AnalyticsService::firstActivationCountedAsAppUpdate() ? "yes" : "no") + ").");

  PreviewCarReport preview;
  RoomReport roomReport;
  CarTrackReport carTrack(options->carLog);
  CameraReport cameraReport;
  HudReport hudReport;
  WeatherReport weatherReport;
  WindshieldReport windshieldReport;
  WipersReport wipersReport;
  DamageReport damageReport;
  std::optional<CrowdPart> peers;
  if (options->peers > 0 || options->hostilePeer) peers.emplace(PeerOrders{options->peers, options->peersVoteKick, options->hostilePeer});
  // Called in this order before and after every frame.
  std::vector<FramePart*> parts{&requests};
  if (peers) parts.push_back(&*peers);
  for (FramePart* report : std::initializer_list<FramePart*>{&preview, &roomReport, &carTrack, &player, &results, &cameraReport,
                                                             &hudReport, &weatherReport, &windshieldReport, &wipersReport,
                                                             &damageReport,
                                                             &runSummary})
    parts.push_back(report);

  CatchStopSignals();
  RaceExit exit;
  bool waitingSaid = false;
  int leaveFrames = 0;
  int frames = 0;
  double elapsed = 0;
  FrameCost frameCost;
  auto frameStart = std::chrono::steady_clock::now();
  while (!engine::Application::quitRequested()) {
    if (options->frames && frames >= *options->frames) break;
    if (options->seconds && elapsed + 1e-9 >= *options->seconds) break;
    if (asked && requests.Done()) break;
    if (!asked && !limited && !waitingSaid && MenuState::InMenu()) {
      std::printf("Nothing was asked: the game waits in the main menu. Ctrl-C leaves "
                  "(or give --frames, --seconds, --map or --session).\n");
      waitingSaid = true;
    }
    float delta = options->frameDelta;
    if (options->realtime) {
      std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(delta));
      auto now = std::chrono::steady_clock::now();
      delta = std::chrono::duration<float>(now - frameStart).count();
      frameStart = now;
    }
    if (stopSignal) {
      if (leaveFrames == 0) {
        std::printf("Stopped by %s: leaving the run, then quitting.\n", stopSignal == SIGTERM ? "SIGTERM" : "SIGINT");
        runSummary.Leaving("stopped: left for the main menu");
      }
      // The requests stop where they are; only the run is left, as the pause menu would.
      HeadlessDriver* driver = session ? session->driver() : map ? &map->driver() : nullptr;
      if (exit.Update(driver, results) || ++leaveFrames > kLeaveFrames) break;
      if (driver) driver->Update();
    } else {
      for (FramePart* part : parts) part->BeforeFrame(delta);
    }
    frameCost.Begin();
    engine::PlayerLoop::RunFrame(delta);
    frameCost.End(delta);
    for (FramePart* part : parts) part->AfterFrame();
    ++frames;
    elapsed += delta;
  }
  // The view as the last frame left it.
  const bool snapshotFailed = options->snapshot && !TakeSnapshot(*options->snapshot);
  runReport.PrintSummary();
  runSummary.Finish();
  engine::Application::NotifyQuit();
  // What the runs advanced since the menu listed the day's tasks.
  std::fputs(DailyTaskReport("Daily tasks at exit").c_str(), stdout);
  std::printf("Ran %d frames (%.2f s of game-loop time).\n", frames, elapsed);
  // For whoever tunes the game, not for the player: it differs from run to run.
  if (options->fullLog) std::printf("%s\n", frameCost.Summary().c_str());
  if (engine::Application::exitCode() != 0)
    std::printf("Exiting with status %d: the game quit with an error (see the log above).\n",
                engine::Application::exitCode());
  if (!requests.Failure().empty()) {
    std::fprintf(stderr, "moonlane: %s\n", requests.Failure().c_str());
    return 1;
  }
  if (snapshotFailed) return 1;
  return engine::Application::exitCode();
}
