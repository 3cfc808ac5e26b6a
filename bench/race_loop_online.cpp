// The race loop online: the booted game in a room it is master of, eight scripted players
// driving their cars beside it, the traffic replicated to all of them, and the headless player
// driving through it. Beside it, in the same run, the same race alone: the baseline. It reports
// frames of game time per real second (the goal online: at least 20 times real time).
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "account/CarTemplates.h"
#include "account/PlayerCars.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkPrefabPool.h"
#include "engine/net/NetworkRoom.h"
#include "engine/net/NetworkView.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "menu/LN_MainMenuHandler.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"
#include "scenarios/MapStart.h"
#include "scenarios/MenuBoot.h"
#include "scenarios/PeerCrowd.h"
#include "scenarios/TempDir.h"
#include "sync/CarNetplaySync.h"
#include "traffic/LN_TrafficPooling.h"

namespace {

namespace net = engine::net;

constexpr float kFrame = 1.0f / 60;
constexpr int kTraffic = 100;
constexpr int kRemoteCars = 8;

struct OnlineRace {
  test::TempDir data{"race-loop-online"};
  std::unique_ptr<MapStart> start;
  std::optional<PeerCrowd> crowd;
  bool ready = false;

  explicit OnlineRace(bool online) {
    if (!test::BootToMainMenu(data.path(), kFrame)) return;
    engine::PlayerPrefs::SetInt("TrafAmountRun", kTraffic);
    if (online && !EnterRoom()) return;
    start = std::make_unique<MapStart>("Night Highway");
    start->Begin();
    for (int i = 0; i < 6000 && !Racing(); ++i) Frame();
    // Half a minute of driving: pools and buffers reach their size, the remote cars are out.
    for (int i = 0; i < 1800 && Racing(); ++i) Frame();
    ready = Racing() && (!online || RemoteCars() == kRemoteCars);
  }

  // The game makes a room and the scripted players fill it.
  bool EnterRoom() {
    AddRemoteCarTemplates();
    crowd.emplace(PeerOrders{kRemoteCars, false, false});
    if (!net::NetworkClient::Peer().ConnectToRegion("eu")) return false;
    for (int i = 0; i < 600 && !net::NetworkClient::IsConnectedAndReady(); ++i) Frame();
    if (!net::NetworkClient::CreateRoom("Bench", {})) return false;
    for (int i = 0; i < 1200; ++i) {
      auto room = net::NetworkClient::CurrentRoom();
      if (room && room->PlayerCount() == kRemoteCars + 1) return true;
      Frame();
    }
    return false;
  }

  // The networked car templates, as the room builds the other players' cars.
  static void AddRemoteCarTemplates() {
    auto cars = PlayerCars::Instance();
    if (!cars) return;
    for (int i = 0; i < static_cast<int>(cars->cars.size()); ++i) {
      auto path = cars->GetCarPathNetplay(i);
      engine::PrefabRef prefab = path ? CarTemplates::Load(*path) : nullptr;
      if (!prefab || net::NetworkPrefabPool::Find(*path)) continue;
      net::NetworkPrefabPool::Add({*path, [prefab](engine::GameObject& root) {
                                     prefab->build(root);
                                     if (root.GetComponent<net::NetworkView>()) return;
                                     // A template without its own sync follows the stream as the race's cars do.
                                     root.AddComponent<net::NetworkView>();
                                     auto* sync = root.AddComponent<CarNetplaySync>();
                                     sync->rb = engine::Ref<engine::Rigidbody>(root.GetComponent<engine::Rigidbody>());
                                     sync->carController = engine::Ref<engine::vehicle::VehicleController>(
                                         root.GetComponent<engine::vehicle::VehicleController>());
                                   }});
    }
  }

  static bool Racing() {
    LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
    return race && race->player && race->gameStarted && !race->player->crashed;
  }

  void Frame() {
    if (crowd) crowd->Update();
    if (start) start->Update();
    engine::PlayerLoop::RunFrame(kFrame);
  }

  static int RemoteCars() {
    int cars = 0;
    for (auto* view : engine::FindObjectsOfType<net::NetworkView>())
      cars += view->viewId >= net::NetworkView::ViewsPerActor && !view->IsMine();
    return cars;
  }
};

void RaceFrames(benchmark::State& state, bool online) {
  OnlineRace race(online);
  if (!race.ready) {
    state.SkipWithError("the race did not start with its cars");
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
  LN_TrafficPooling* pool = LN_TrafficPooling::Instance();
  state.counters["traffic_cars"] = pool ? static_cast<double>(pool->_trafficCars.size()) : 0.0;
  state.counters["remote_cars"] = OnlineRace::RemoteCars();
  // Game seconds per real second: 1 would be real time.
  state.counters["realtime_x"] = benchmark::Counter(static_cast<double>(frames) * kFrame, benchmark::Counter::kIsRate);
}

void BM_RaceFrameAlone(benchmark::State& state) { RaceFrames(state, false); }
void BM_RaceFrameOnline(benchmark::State& state) { RaceFrames(state, true); }

BENCHMARK(BM_RaceFrameAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaceFrameOnline)->Unit(benchmark::kMicrosecond);

}  // namespace
