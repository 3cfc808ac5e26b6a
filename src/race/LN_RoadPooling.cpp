/*
 * Builds the road from copies of the scene's templates and keeps a cached pointer to the pool.
 * Awake settles a length for each template and then calls CreateRoads, which needs those lengths
 * to chain the copies along z. Start launches a routine that hands out the light maps a second
 * time at the end of the first frame. AnimateRoads acts only when Awake found the multiplayer flag
 * set. Copies are matched to templates by position in the list, so the order of `roads` must not
 * change.
 */
#include "race/LN_RoadPooling.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Reset.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_RoadCopyLightmap.h"
#include "race/LN_SetLightmapsManually.h"

namespace {

engine::Ref<LN_RoadPooling> instance;
// The cached reference is static and outlives a scene, so an engine reset has to empty it.
const bool registered = engine::OnReset([] { instance = {}; });

// Upper bound on the passes of one AnimateRoads call, which ends even if pieces are still moving.
constexpr int kMaxAnimatePasses = 50;

}  // namespace

LN_RoadPooling* LN_RoadPooling::Instance() {
  if (!instance) instance = engine::Ref<LN_RoadPooling>(engine::FindObjectOfType<LN_RoadPooling>());
  return instance.get();
}

void LN_RoadPooling::Awake() {
  isMultiplayer = engine::EncryptedPrefs::GetInt(LN_GamePlayHandler::MultiplayerKey, 0) == 1;
  // Every template starts with the manual length; measuring then overwrites it. Both must be done
  // before CreateRoads reads the lengths.
  roadLength.assign(roadObjects.size(), manualRoadLength);
  if (automaticRoadLength)
    for (int i = 0; i < TemplateCount(); ++i) roadLength[i] = GetRoadLength(roadObjects[i].roadObject.get());
  CreateRoads();
}

void LN_RoadPooling::Start() { StartCoroutine(RealignLightmapsAtEndOfFirstFrame()); }

void LN_RoadPooling::OnDestroy() {
  // Only the cached pool clears the cache, so destroying another one leaves the reference intact.
  if (instance.get() == this) instance = {};
}

// An index outside the list, as when there are no templates, gets the manual length.
float LN_RoadPooling::LengthOf(int templateIndex) const {
  return templateIndex >= 0 && templateIndex < static_cast<int>(roadLength.size()) ? roadLength[templateIndex]
                                                                                    : manualRoadLength;
}

float LN_RoadPooling::GetRoadLength(const engine::GameObject* road) const {
  if (!road) return 0;
  // Measured on a throwaway copy at the origin without rotation, so that the world-space box lies
  // along the road's own z axis whatever way the template is turned in the scene.
  engine::GameObject* copy = engine::Instantiate(*road, engine::Vector3::zero(), engine::Quaternion::identity());
  if (!copy) return 0;
  auto* first = copy->GetComponentInChildren<engine::render::Renderer>();
  if (!first) {
    engine::Debug::LogWarning("[RoadPooling] The road \"" + road->name() + "\" has no renderer; its length is 0.");
    engine::Object::Destroy(copy);
    return 0;
  }
  engine::Bounds bounds = first->bounds();
  auto* own = copy->GetComponent<engine::render::Renderer>();
  for (auto* renderer : copy->GetComponentsInChildren<engine::render::Renderer>()) {
    // The layer bit is compared with the whole mask, so asphaltLayer must hold exactly one layer;
    // with two set, no piece would match.
    if (renderer == own || (1 << renderer->gameObject()->layer()) != asphaltLayer.value) continue;
    engine::Bounds piece = renderer->bounds();
    engine::Vector3 lo = bounds.min(), hi = bounds.max();
    // Only z grows; x and y stay those of the first renderer. A first box from -30 to 30 and an
    // asphalt piece from 20 to 50 give a length of 80.
    lo.z = std::min(lo.z, piece.min().z);
    hi.z = std::max(hi.z, piece.max().z);
    bounds.SetMinMax(lo, hi);
  }
  engine::Object::Destroy(copy);
  return bounds.size().z;
}

void LN_RoadPooling::CreateRoads() {
  const int templates = TemplateCount();
  // Rounds outside, templates inside: two templates A and B give A B A B, the order the modulo
  // lookups count on.
  for (int n = 0; n < roadAmountInPool; ++n)
    for (int k = 0; k < templates; ++k) {
      engine::GameObject* road = roadObjects[k].roadObject.get();
      if (!road) continue;
      engine::Transform* t = road->transform();
      engine::GameObject* copy = engine::Instantiate(*road, t->position(), t->rotation());
      if (!copy) continue;
      // Starts one length behind the template. This z lasts for the first copy, while the chain
      // below sets it anew for those that follow: with 60 m pieces and a template at 0, the copies
      // stand at -60, 0, 60.
      copy->transform()->SetPosition(copy->transform()->position() - engine::Vector3(0, 0, LengthOf(k)));
      roads.emplace_back(copy);
      if (road->GetComponent<LN_RoadCopyLightmap>()) LN_SetLightmapsManually::AlignLightmaps(road, copy);
    }

  // Copy i follows copy i-1, whose template is (i-1) mod the template count.
  for (size_t i = 1; i < roads.size(); ++i) {
    if (!roads[i] || !roads[i - 1]) continue;
    float previousLength = LengthOf(static_cast<int>((i - 1) % static_cast<size_t>(templates)));
    engine::Transform* previous = roads[i - 1]->transform();
    engine::Transform* t = roads[i]->transform();
    // x is forced to 0 and the copy's own height is kept.
    t->SetPosition({0, t->position().y, previous->position().z + previousLength});
  }

  for (auto& entry : roadObjects)
    if (entry.roadObject && entry.roadObject->activeSelf()) entry.roadObject->SetActive(false);
  // The first copy belongs to template 0, so the walk in AnimateRoads has to start there.
  index = 0;
}

engine::Routine LN_RoadPooling::RealignLightmapsAtEndOfFirstFrame() {
  co_yield engine::WaitForEndOfFrame();
  const int templates = TemplateCount();
  // Without templates the modulo below would divide by zero.
  if (templates == 0) co_return;
  // Each copy from its own template: a copy of another template must not take the first one's maps.
  for (size_t i = 0; i < roads.size(); ++i) {
    engine::GameObject* road = roadObjects[i % static_cast<size_t>(templates)].roadObject.get();
    if (road && roads[i] && road->GetComponent<LN_RoadCopyLightmap>())
      LN_SetLightmapsManually::AlignLightmaps(road, roads[i].get());
  }
}

void LN_RoadPooling::AnimateRoads() {
  engine::render::Camera* camera = engine::render::Camera::main();
  if (!camera || !isMultiplayer || roads.empty()) return;
  const int templates = TemplateCount();
  const float span = static_cast<float>(roads.size());
  for (int pass = 0; pass < kMaxAnimatePasses; ++pass) {
    bool moved = false;
    for (auto& road : roads) {
      float len = LengthOf(index);
      // Advances before the null check, so a destroyed piece still uses up its turn and later
      // pieces keep their own template's length.
      index = templates > 0 ? (index + 1) % templates : 0;
      if (!road) continue;
      float camZ = camera->transform()->position().z;
      engine::Transform* t = road->transform();
      engine::Vector3 p = t->position();
      if (camZ > p.z + 2 * len) {
        p = {0, p.y, p.z + len * span};
        t->SetPosition(p);
        moved = true;
      }
      if (camZ < p.z - len) {
        t->SetPosition({0, p.y, p.z - len * span});
        moved = true;
      }
    }
    // A pass that moves nothing means the pieces have settled.
    if (!moved) break;
  }
}
