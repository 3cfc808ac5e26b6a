/*
 * Loads the catalogue cars one after another and hangs a stripped, drawing-only copy of each under
 * the player's car. Player spawns, scene changes and the enable switch lead to Refresh, which
 * keeps a showcase already on the current player or else clears it and starts SpawnAll. That
 * coroutine passes each loaded model to BuildCar, which adds wheels and chrome twins, prepares the
 * rain part, strips the visual and moves the result to the container. The state is shared through
 * S(), so Clear can cancel a run that is suspended between two cars.
 */
#include "tracing/TracingCarShowcase.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "account/PlayerCars.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Reset.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/LODGroup.h"
#include "engine/render/MeshFilter.h"
#include "engine/tasks/OperationCanceledException.h"
#include "engine/tasks/Task.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"
#include "tuning/ChromeDetail.h"
#include "tuning/WheelsTuner.h"
#include "tuning/WheelsTunings.h"
#include "rendering/DropletsAcceleration.h"
#include "rendering/WindshieldRain.h"
#include "rendering/Wipers.h"
#include "weather/RainObject.h"
#include "weather/RainOcclusion.h"
#include "weather/SimpleRainManager.h"

using engine::GameObject;
using engine::Transform;
using engine::render::Renderer;

namespace {

struct State {
  bool enabled = true;
  bool started = false;
  // Clear keeps the player, so enabling the showcase again can rebuild it without waiting for
  // another spawn.
  engine::Ref<LN_PlayerHandler> player;
  engine::Ref<Transform> container;
  // Set while a spawn run is going on; both Clear and the end of the run empty it.
  std::optional<engine::CancellationTokenSource> cts;
  std::optional<std::string> status;
  int sceneHandler = 0;
};

State& S() {
  static State s;
  return s;
}

// Registered during static initialisation, so an engine reset puts every field back to its
// default.
const bool registered = engine::OnReset([] { S() = State{}; });

std::string TypeName(const engine::Component& c) {
  int status = 0;
  // The demangler allocates the returned buffer with malloc, so it is copied into a string and
  // then freed; if demangling fails, the raw type name is used.
  char* name = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
  std::string text = status == 0 && name ? name : typeid(c).name();
  std::free(name);
  return text;
}

std::string StatusText(int built, int total) { return engine::Format("{0} / {1} cars", built, total); }

}  // namespace

bool TracingCarShowcase::Enabled() { return S().enabled; }

void TracingCarShowcase::SetEnabled(bool enabled) {
  if (S().enabled == enabled) return;
  S().enabled = enabled;
  Refresh();
}

const std::optional<std::string>& TracingCarShowcase::Status() { return S().status; }

bool TracingCarShowcase::IsStarted() { return S().started; }

Transform* TracingCarShowcase::Container() { return S().container.get(); }

void TracingCarShowcase::Start() {
  if (S().started) return;
  S().started = true;
  LN_GamePlayHandler::OnPlayerSpawned.Add(&TracingCarShowcase::OnPlayerSpawned);
  // The handler is a lambda, so the returned id is kept; Stop needs it to remove the handler
  // again.
  S().sceneHandler = engine::SceneManager::activeSceneChanged.AddHandler(
      [](engine::Scene previous, engine::Scene next) { OnActiveSceneChanged(previous, next); });
}

void TracingCarShowcase::Stop() {
  if (!S().started) return;
  S().started = false;
  LN_GamePlayHandler::OnPlayerSpawned.Remove(&TracingCarShowcase::OnPlayerSpawned);
  engine::SceneManager::activeSceneChanged.RemoveHandler(S().sceneHandler);
  Clear();
}

void TracingCarShowcase::OnPlayerSpawned(LN_PlayerHandler* player) {
  S().player = player;
  Refresh();
}

void TracingCarShowcase::OnActiveSceneChanged(engine::Scene, engine::Scene) { Refresh(); }

// Needs all three: started, enabled and a living player. If one is missing, whatever is showing
// gets cleared. A container under another player's car fails the parent test, so it is replaced.
void TracingCarShowcase::Refresh() {
  if (S().started && S().enabled && S().player) {
    // Already showing for this player: leave it.
    if (S().container && S().container->parent() == S().player->transform()) return;
    Clear();
    SpawnAll(S().player).Forget();
    return;
  }
  Clear();
}

// Cancels the running spawn as well as destroying the container; otherwise a suspended run would
// go on loading cars for a showcase that is gone. Calling it with nothing showing does nothing.
void TracingCarShowcase::Clear() {
  if (S().cts) {
    S().cts->Cancel();
    S().cts.reset();
  }
  if (S().container) engine::Object::Destroy(S().container->gameObject());
  S().container.reset();
  S().status.reset();
}

// Runs until its first wait inside Refresh, so the token source and the container are already in
// the shared state when Refresh returns. The player is held by Ref because the coroutine outlives
// the call.
engine::AsyncTask<void> TracingCarShowcase::SpawnAll(engine::Ref<LN_PlayerHandler> player) {
  engine::CancellationTokenSource cts;
  S().cts = cts;
  // Either event ends the run: Clear cancelling the stored source, or the player's object being
  // destroyed.
  auto linked = engine::CancellationTokenSource::CreateLinkedTokenSource(
      cts.Token(), engine::GetCancellationTokenOnDestroy(player->gameObject()));
  const engine::CancellationToken ct = linked.Token();
  GameObject* container = GameObject::Create("PSO Trace Cars");
  container->transform()->SetParent(player->transform(), false);
  S().container = container->transform();
  // New instances are parented to this inactive object, so a car stays inactive while it is taken
  // apart and is shown only once BuildCar moves it to the container.
  engine::Ref<GameObject> staging(GameObject::Create("Staging"));
  staging->SetActive(false);
  staging->transform()->SetParent(container->transform(), false);

  auto cars = PlayerCars::Instance();
  const int total = cars ? cars->Count() : 0;
  int built = 0;
  bool wheelsPlaced = false;
  // Looked up while the container is still empty; later the search through the player's children
  // could find a showcase car's rain instead.
  engine::Ref<RainObject> playerRain(player->gameObject()->GetComponentInChildren<RainObject>(true));
  try {
    for (int i = 0; i < total; ++i) {
      S().status = StatusText(built, total);
      engine::PrefabRef model = co_await cars->LoadCarAsync(i, false, ct);
      // The load may finish although the run was cancelled meanwhile, so the token is checked
      // before anything is built.
      ct.ThrowIfCancellationRequested();
      if (!model) {
        engine::Debug::LogWarning("[PSO Tracing] Car '" + cars->cars[static_cast<size_t>(i)].playerCar +
                                  "' could not be loaded, skipped.");
        continue;
      }
      // Both objects can be destroyed during the wait, and BuildCar takes them by reference.
      if (!staging || !S().container) break;
      // An error in one car is logged and the loop goes on with the next; that car is not counted,
      // so 10 cars with one failure end at "9 / 10 cars".
      try {
        if (BuildCar(*model, *staging->transform(), *S().container, playerRain.get(), wheelsPlaced)) ++built;
      } catch (const std::exception& e) {
        engine::Debug::LogException(e);
      }
      // Spreads the work over frames, with at most one car built in each.
      co_await engine::Task::NextFrame(engine::LoopStage::Update, ct);
    }
    S().status = StatusText(built, total);
  } catch (const engine::OperationCanceledException&) {
    // A refresh for another player or a stop ended the spawn.
  }
  if (staging) engine::Object::Destroy(staging.get());
  linked.Dispose();
  // A newer run may have stored its own source by now; only this run's source is cleared.
  if (S().cts && *S().cts == cts) S().cts.reset();
  cts.Dispose();
}

// Climbs from the descendant until the parent is root. For root/A/B/C and C it returns A; for root
// itself or a null descendant it ends at null.
Transform* TracingCarShowcase::TopLevelChild(Transform& root, Transform* descendant) {
  for (Transform* t = descendant; t; t = t->parent())
    if (t->parent() == &root) return t;
  return nullptr;
}

namespace {

template <class T>
void DisableAll(GameObject& root) {
  for (T* c : root.GetComponentsInChildren<T>(true)) c->SetEnabled(false);
}

}  // namespace

// Must run after the chrome twins exist and before the rain part leaves staging, so its effect
// scripts are disabled while it is still inactive.
void TracingCarShowcase::PrepareRain(GameObject& carRain, RainObject& rain, RainObject* playerRain, const Twins& twins) {
  DisableAll<WindshieldEffects::WindshieldRain>(carRain);
  DisableAll<WindshieldEffects::DropletsAcceleration>(carRain);
  DisableAll<WindshieldEffects::Wipers>(carRain);
  DisableAll<WindshieldEffects::SimpleRainManager>(carRain);
  // Under the player's cover probe the showcase cars dry and wet with the player's car.
  if (playerRain && playerRain->rainOcclusion) {
    // The rain is pointed at the player's probe before the car's own probes are destroyed, so it
    // does not keep a reference to one of them.
    rain.rainOcclusion = playerRain->rainOcclusion;
    for (auto* probe : carRain.GetComponentsInChildren<Weather::RainOcclusion>(true))
      engine::Object::DestroyImmediate(probe);
  }
  if (twins.empty()) return;
  // Built in a copy, because appending to rain.renderers while looping over it would invalidate
  // the loop. Each twin gets the same material index as its original, so it is wetted in the same
  // slot.
  std::vector<RainObject::MaterialRenderer> extended = rain.renderers;
  for (const RainObject::MaterialRenderer& record : rain.renderers) {
    auto found = twins.find(record.renderer.get());
    if (found == twins.end()) continue;
    for (Renderer* twin : found->second) extended.push_back({twin, record.index});
  }
  rain.renderers = std::move(extended);
}

// The order matters: chrome details and the wheel list are read from scripts that Strip removes,
// and the rain part needs the finished twins. Both parts move to the container last. The
// wheelsPlaced flag belongs to the caller and carries over from car to car.
bool TracingCarShowcase::BuildCar(const engine::Prefab& carModel, Transform& staging, Transform& container,
                                  RainObject* playerRain, bool& wheelsPlaced) {
  GameObject* instance = engine::Instantiate(carModel, &staging);
  if (!instance) return false;
  instance->transform()->SetLocalPosition({0, 0, 0});
  instance->transform()->SetLocalRotation(engine::Quaternion::identity());
  instance->transform()->SetLocalScale({1, 1, 1});
  WheelsTuner* tuner = instance->GetComponentInChildren<WheelsTuner>(true);
  if (!tuner) {
    engine::Debug::LogWarning("[PSO Tracing] '" + carModel.name + "' has no WheelsTuner, skipped.");
    engine::Object::DestroyImmediate(instance);
    return false;
  }
  GameObject* visual = tuner->gameObject();
  std::vector<ChromeDetail*> chromes = visual->GetComponentsInChildren<ChromeDetail>(true);
  RainObject* rain = nullptr;
  Transform* carRain = nullptr;
  // When the tuner sits on the instance itself, there is no separate rain part to take out and the
  // whole instance is the visual.
  if (visual != instance) {
    rain = instance->GetComponentInChildren<RainObject>(true);
    carRain = rain ? TopLevelChild(*instance->transform(), rain->transform()) : nullptr;
    // Rain lying inside the visual is not treated as a part of its own; it goes through Strip with
    // the rest.
    if (!carRain || carRain == visual->transform()) rain = nullptr, carRain = nullptr;
    // Keeping the world pose preserves the part's place within the car, since the instance was
    // zeroed under staging. The later move to the container keeps the local values instead. Both
    // parts must leave before the instance is destroyed with its remaining children.
    visual->transform()->SetParent(&staging, true);
    if (carRain) carRain->SetParent(&staging, true);
    engine::Object::DestroyImmediate(instance);
  }
  visual->SetName(carModel.name);
  // Only the first wheel with a visual, on the first car that has one, receives the full set of
  // tyres and rims.
  if (!wheelsPlaced)
    for (const WheelsTuner::Wheel& wheel : tuner->wheels)
      if (wheel.visual) {
        SpawnAllWheels(*wheel.visual);
        wheelsPlaced = true;
        break;
      }
  Twins twins;
  for (ChromeDetail* detail : chromes) AddChromeTwins(*detail, twins);
  if (carRain) {
    carRain->gameObject()->SetName(carModel.name + " Rain");
    PrepareRain(*carRain->gameObject(), *rain, playerRain, twins);
  }
  // Comes after everything that reads the visual's scripts. The rain part is a separate object by
  // now, so its RainObject survives.
  Strip(*visual);
  visual->transform()->SetParent(&container, false);
  if (carRain) carRain->SetParent(&container, false);
  return true;
}

void TracingCarShowcase::SpawnAllWheels(Transform& mount) {
  auto table = WheelsTunings::Instance();
  if (!table) return;
  GameObject* firstTyre = nullptr;
  for (const engine::PrefabRef& tyre : table->tires)
    if (tyre)
      if (GameObject* made = engine::Instantiate(*tyre, &mount)) {
        made->transform()->SetLocalScale({1, 1, 1});
        if (!firstTyre) firstTyre = made;
      }
  // The rims hang under the first tyre made, or directly on the mount when the table yields no
  // tyre.
  Transform* rimMount = firstTyre ? firstTyre->transform() : &mount;
  for (const engine::PrefabRef& disk : table->disks)
    if (disk)
      if (GameObject* made = engine::Instantiate(*disk, rimMount)) made->transform()->SetLocalScale({1, 1, 1});
}

// The original already draws its current material, so only a differing variant gets a twin: if
// current equals chrome, just nonChrome is added. A detail without a renderer or with an index
// outside the material list is skipped.
void TracingCarShowcase::AddChromeTwins(ChromeDetail& detail, Twins& twins) {
  Renderer* renderer = detail.renderer.get();
  if (!renderer || detail.materialIndex < 0 ||
      detail.materialIndex >= static_cast<int>(renderer->sharedMaterials.size()))
    return;
  const engine::render::MaterialRef current = renderer->sharedMaterials[static_cast<size_t>(detail.materialIndex)];
  AddTwin(*renderer, detail.materialIndex, current, detail.chrome, twins);
  AddTwin(*renderer, detail.materialIndex, current, detail.nonChrome, twins);
}

void TracingCarShowcase::AddTwin(Renderer& renderer, int index, const engine::render::MaterialRef& current,
                                 const engine::render::MaterialRef& alternative, Twins& twins) {
  if (!alternative || alternative == current) return;
  GameObject* original = renderer.gameObject();
  // A copy of the drawing parts only; the original's children stay with it.
  GameObject* copy = GameObject::Create(original->name() + " (" + alternative->name + ")");
  copy->SetLayer(original->layer());
  // The twin becomes a sibling with the same local pose, so it overlaps the original exactly.
  copy->transform()->SetParent(original->transform()->parent(), false);
  copy->transform()->SetLocalPosition(original->transform()->localPosition());
  copy->transform()->SetLocalRotation(original->transform()->localRotation());
  copy->transform()->SetLocalScale(original->transform()->localScale());
  if (auto* filter = original->GetComponent<engine::render::MeshFilter>()) {
    auto* twinFilter = copy->AddComponent<engine::render::MeshFilter>();
    twinFilter->mesh = filter->mesh;
    twinFilter->sharedMesh = filter->sharedMesh;
  }
  auto* twin = copy->AddComponent<Renderer>();
  twin->localBounds = renderer.localBounds;
  // The whole list is copied and one slot replaced: {body, chrome} with index 1 becomes {body,
  // nonChrome}.
  twin->sharedMaterials = renderer.sharedMaterials;
  twin->sharedMaterials[static_cast<size_t>(index)] = alternative;
  // Keyed by the original renderer, which is how PrepareRain finds the twins for each rain record.
  twins[&renderer].push_back(twin);
}

// Uses dynamic_cast, so classes derived from these four kinds are kept too.
bool TracingCarShowcase::IsVisual(const engine::Component& c) {
  return dynamic_cast<const Transform*>(&c) || dynamic_cast<const engine::render::MeshFilter*>(&c) ||
         dynamic_cast<const Renderer*>(&c) || dynamic_cast<const engine::render::LODGroup*>(&c);
}

void TracingCarShowcase::Strip(GameObject& root) {
  // Queries the hierarchy afresh at each call, so it reports what is really left after a sweep.
  const auto remaining = [&root] {
    std::vector<engine::Component*> left;
    for (auto* c : root.GetComponentsInChildren<engine::Component>(true))
      if (!IsVisual(*c)) left.push_back(c);
    return left;
  };
  // A component that outlasts one sweep is tried again in the next, when others around it may be
  // gone. Whatever is left after the last sweep is named in a warning.
  for (int sweep = 0; sweep < 4; ++sweep) {
    int destroyed = 0;
    for (auto* script : root.GetComponentsInChildren<engine::MonoBehaviour>(true)) {
      engine::Object::DestroyImmediate(script);
      ++destroyed;
    }
    for (auto* c : remaining()) {
      engine::Object::DestroyImmediate(c);
      ++destroyed;
    }
    if (remaining().empty() || destroyed == 0) break;
  }
  const auto left = remaining();
  if (left.empty()) return;
  std::string list;
  for (auto* c : left) list += (list.empty() ? "" : ", ") + c->gameObject()->name() + "/" + TypeName(*c);
  engine::Debug::LogWarning("[PSO Tracing] '" + root.name() + "': could not strip " + list);
}
