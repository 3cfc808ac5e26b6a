// The windshield scheduler's frame with sixteen wet cars in view: which windshield ticks, in
// frames that must allocate nothing once the lists have grown.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Reset.h"
#include "engine/core/Transform.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "support/AllocationCounter.h"
#include "weather/RainObject.h"
#include "weather/WeatherManager.h"
#include "weather/WindshieldOptimiser.h"

namespace {

using namespace engine;

// Counts the ticks it is given instead of stepping a surface.
class CountingOptimiser : public WindshieldOptimiser {
 public:
  int ticks = 0;
  void PerformFixedRateLogic() override { ++ticks; }
};

// Builds the wet scene: a tagged main camera, one shared glass shader, and count cars that each
// carry a renderer, a RainObject and a counting scheduler. The raw pointers stay usable only while
// the engine keeps those objects, and building another WetCars calls ResetAll first.
struct WetCars {
  std::vector<CountingOptimiser*> schedulers;

  explicit WetCars(int count) {
    ResetAll();
    PlayerPrefs::SetInt("UseRainShaders", 1);
    PlayerPrefs::SetInt("UseRainWindshield", 1);
    Weather::WeatherManager::Instance()->rainAllowed = true;
    Weather::WeatherManager::Instance()->SetRain(1);
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<render::Camera>();
    auto shader = render::Shader::Add("Bench Glass", {RainObject::RainKeyword});
    for (int i = 0; i < count; ++i) {
      GameObject* car = GameObject::Create("Car");
      // Cars stand in rows of four, 2 units apart: i = 5 gives x = 1 * 2 - 3 = -1 and z = 4 + 1 *
      // 2 = 6. Sixteen cars span x from -3 to 3 and z from 4 to 10.
      car->transform()->SetPosition({static_cast<float>(i % 4) * 2 - 3, 0, 4 + static_cast<float>(i / 4) * 2});
      // The car stays inactive while it is wired up, so the renderer and rain references are in
      // place before activation.
      car->SetActive(false);
      auto* glass = car->AddComponent<render::Renderer>();
      glass->sharedMaterials = {std::make_shared<render::Material>(shader)};
      auto* rain = car->AddComponent<RainObject>();
      rain->windshieldRenderer = glass;
      auto* scheduler = car->AddComponent<CountingOptimiser>();
      scheduler->_rainObject = rain;
      car->SetActive(true);
      schedulers.push_back(scheduler);
    }
    for (int i = 0; i < 120; ++i) PlayerLoop::RunFrame(1.0f / 60);  // wet, and the lists at their size
  }
};

void BM_ScheduleFrame(benchmark::State& state) {
  WetCars cars(static_cast<int>(state.range(0)));
  CountingOptimiser* first = cars.schedulers.front();
  std::uint64_t allocations = 0;
  int frames = 0;
  for (auto _ : state) {
    // The count is read on both sides of Update alone. PlayerLoop is not run here, so the rest of
    // an engine frame stays out of the measurement.
    std::uint64_t before = bench::AllocationCount();
    first->Update();
    allocations += bench::AllocationCount() - before;
    ++frames;
  }
  int ticks = 0;
  for (const auto* s : cars.schedulers) ticks += s->ticks;
  if (ticks == 0) state.SkipWithError("no windshield ever ticked");
  if (allocations > 0) state.SkipWithError("a scheduler frame allocated");
  // The cast keeps the fraction: 8 allocations over 16 frames report 0.5, where integer division
  // would give 0.
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(BM_ScheduleFrame)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
