// The race loop online, as the program plays it: the booted game sets the traffic on the menu's
// traffic panel, goes online from the main menu, picks the region, opens the room list and joins the room the scripted players race in; they
// fill it to the game's eight players, the game gets the master role and replicates the traffic
// to them, and the headless player drives through it. Beside it, in the same run, the same race
// alone: the baseline. Frames are timed only once every other player's car is on the road. It
// reports frames of game time per real second (the goal online: at least 40 times real time).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "moonlane/HeadlessPlayer.h"
#include "moonlane/OnlineSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkView.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "race/LN_GamePlayHandler.h"
#include "support/PlayerRacing.h"
#include "race/LN_PlayerHandler.h"
#include "scenarios/MapStart.h"
#include "scenarios/MenuBoot.h"
#include "scenarios/PeerCrowd.h"
#include "scenarios/TempDir.h"
#include "traffic/LN_TrafficPooling.h"
#include "traffic/LN_TrafficSettings.h"

namespace {

namespace net = engine::net;

constexpr float kFrame = 1.0f / 60;
// The traffic slider's most; online, the room's master decides how many of them run.
constexpr int kTraffic = 60;
// The room holds eight players, the game's one among them.
constexpr int kRemoteCars = 7;

struct OnlineRace {
  test::TempDir data{"race-loop-online"};
  std::unique_ptr<MapStart> start;
  std::optional<PeerCrowd> crowd;
  std::optional<OnlineSession> session;
  std::string failure;

  explicit OnlineRace(bool online) {
    if (!test::BootToMainMenu(data.path(), kFrame)) {
      failure = "the game did not reach its menu";
      return;
    }
    if (!SetTraffic()) return;
    if (online) {
      if (!JoinTheRoom()) return;
    } else {
      start = std::make_unique<MapStart>("Night Highway");
      start->Begin();
    }
    for (int i = 0; i < 6000 && !Racing(); ++i) Frame();
    // Half a minute of driving: pools and buffers reach their size, the other cars are out.
    for (int i = 0; i < 1800 && Racing(); ++i) Frame();
    if (!Racing()) failure = "the race did not start";
    else if (online && RemoteCarsOnTheRoad() != kRemoteCars) failure = "the other players' cars are not on the road";
    else if (TrafficCars() == 0) failure = "no traffic on the road";
  }

  // The program's traffic step: the menu's traffic panel, its amount slider, closed again.
  bool SetTraffic() {
    engine::GameObject* canvas = engine::GameObject::Find("Main Menu Canvas");
    auto* traffic = canvas && HeadlessPlayer::Press(canvas, "Traffic") ? engine::FindObjectOfType<LN_TrafficSettings>() : nullptr;
    if (!traffic || !traffic->amount) {
      failure = "the menu has no traffic panel";
      return false;
    }
    traffic->amount->SetValue(static_cast<float>(kTraffic));
    HeadlessPlayer::Press(traffic->gameObject(), "Close Traffic");
    return true;
  }

  // The program's session steps: online, region eu, rooms, join "Night Owls".
  bool JoinTheRoom() {
    crowd.emplace(PeerOrders{kRemoteCars, false, false});
    session.emplace();
    struct Step {
      OnlineSession::Step step;
      const char* text;
    };
    for (Step step : {Step{OnlineSession::Step::Online, ""}, Step{OnlineSession::Step::Region, "eu"},
                      Step{OnlineSession::Step::Rooms, ""}, Step{OnlineSession::Step::Join, PeerCrowd::RoomName}}) {
      // The room picks the map; the driver takes the car once the race spawns it.
      if (step.step == OnlineSession::Step::Join) start = std::make_unique<MapStart>("");
      std::string why;
      bool done = false;
      for (int i = 0; i < 6000 && !done; ++i) {
        done = session->Run(step.step, step.text, "", i * kFrame, i == 0, why);
        if (!done) Frame();
      }
      if (!why.empty() || !done) {
        failure = "the session step did not end: " + (why.empty() ? std::string("no answer") : why);
        return false;
      }
    }
    return true;
  }

  static bool Racing() { return bench::PlayerIsRacing(); }

  void Frame() {
    if (crowd) crowd->Update();
    if (start) start->Update();
    engine::PlayerLoop::RunFrame(kFrame);
  }

  static std::size_t TrafficCars() {
    LN_TrafficPooling* pool = LN_TrafficPooling::Instance();
    return pool ? pool->_trafficCars.size() : 0;
  }

  // The other players' cars in the race scene, out on the road beside the player's.
  static int RemoteCarsOnTheRoad() {
    LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
    engine::Transform* own = race && race->player ? race->player->transform() : nullptr;
    if (!own) return 0;
    int cars = 0;
    for (auto* view : engine::FindObjectsOfType<net::NetworkView>()) {
      if (view->viewId < net::NetworkView::ViewsPerActor || view->IsMine()) continue;
      if (!view->GetComponent<engine::Rigidbody>()) continue;
      // Within a kilometre of the player, on the road's height, not parked under the world.
      engine::Vector3 at = view->transform()->position(), player = own->position();
      cars += std::fabs(at.z - player.z) < 1000 && std::fabs(at.y - player.y) < 20;
    }
    return cars;
  }
};

void RaceFrames(benchmark::State& state, bool online) {
  OnlineRace race(online);
  if (!race.failure.empty()) {
    state.SkipWithError(race.failure.c_str());
    return;
  }
  long frames = 0;
  for (auto _ : state) {
    if (!OnlineRace::Racing()) {
      state.SkipWithError("the run ended");
      break;
    }
    race.Frame();
    ++frames;
  }
  state.counters["traffic_cars"] = static_cast<double>(OnlineRace::TrafficCars());
  state.counters["remote_cars"] = OnlineRace::RemoteCarsOnTheRoad();
  // Game seconds per real second: 1 would be real time.
  state.counters["realtime_x"] = benchmark::Counter(static_cast<double>(frames) * kFrame, benchmark::Counter::kIsRate);
}

void BM_RaceFrameAlone(benchmark::State& state) { RaceFrames(state, false); }
void BM_RaceFrameOnline(benchmark::State& state) { RaceFrames(state, true); }

BENCHMARK(BM_RaceFrameAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaceFrameOnline)->Unit(benchmark::kMicrosecond);

}  // namespace
