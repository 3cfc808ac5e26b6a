/*
 * Shows a picture of the wreck with a caption after a crash. The death event starts a coroutine
 * that waits, places the camera rig behind the car, redirects the second camera into a new render
 * texture, fills the caption and finally pulls the camera clear of obstacles. OnDestroy undoes the
 * switch of cameras and releases the texture. Separate helpers project world bounds onto the
 * canvas to frame something with a rectangle.
 */
#include "race/LN_FinishCamera.h"

#include <cmath>

#include "account/PlayerManager.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderPipeline.h"
#include "engine/services/DeviceClock.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "account/DistanceProgress.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"

using engine::Vector3;
using engine::render::RenderTexture;

void LN_FinishCamera::Start() {
  // The camera's rest place is kept here because the obstacle check later moves the camera itself.
  if (camera) targetPosition = camera->transform()->localPosition();
  LN_GamePlayHandler::OnPlayerDied.Add(this, &LN_FinishCamera::PlayerDied);
}

void LN_FinishCamera::OnDestroy() {
  // An inactive camera is not found through Camera::main, so the kept reference is what brings it
  // back.
  if (mainCamera_) mainCamera_->gameObject()->SetActive(true);
  LN_GamePlayHandler::OnPlayerDied.Remove(this, &LN_FinishCamera::PlayerDied);
  isActive = false;
  if (rt) rt->Release();
  if (cam) cam->SetTargetTexture(nullptr);
  rt.reset();
}

void LN_FinishCamera::PlayerDied(LN_PlayerHandler* player, const std::array<int, 4>&) {
  StartCoroutine(CrashRoutine(player));
}

engine::Routine LN_FinishCamera::CrashRoutine(engine::Ref<LN_PlayerHandler> player) {
  co_yield engine::WaitForSeconds(1.5f);
  isActive = true;
  if (camera) camera->SetActive(true);
  currentPlayer = player;
  if (player && origin) {
    Vector3 at = origin->position();
    engine::Rigidbody* body = player->Rigid();
    // A car rolling backwards is framed from further back.
    float back = body && body->velocity().z < 0 ? 40.0f : 25.0f;
    // Only z changes: a car at z 500 puts the rig at 475, or at 460 when it rolls backwards.
    origin->SetPosition({at.x, at.y, player->transform()->position().z - back});
  }
  rt = std::make_shared<RenderTexture>(resolution[0], resolution[1], RenderTexture::DefaultLDRColorFormat(),
                                       RenderTexture::DefaultDepthStencilFormat());
  rt->antiAliasing = engine::render::RenderPipeline::msaaSampleCount();
  rt->useMipMap = false;
  // The card's own camera, switched on above, may be the main one by now and must not be turned
  // off.
  if (auto* main = engine::render::Camera::main(); main && main != cam.get()) {
    mainCamera_ = main;
    main->gameObject()->SetActive(false);
  }
  if (cam) {
    // Read before the target texture is set, as the camera's pixel size then becomes the
    // texture's. A 2048 x 1024 screen over 1024 x 512 gives 2 and 2.
    uiMultiplier = {static_cast<float>(cam->pixelWidth()) / static_cast<float>(resolution[0]),
                    static_cast<float>(cam->pixelHeight()) / static_cast<float>(resolution[1])};
    cam->SetTargetTexture(rt);
  }
  if (aspectFitter) aspectFitter->aspectRatio = static_cast<float>(resolution[0]) / static_cast<float>(resolution[1]);
  if (image) image->SetTexture(rt);
  ShowUI();
  KeepOutOfObstacles();
}

void LN_FinishCamera::KeepOutOfObstacles() {
  if (!origin || !camera) return;
  // The inverted mask lets the ray pass through vehicles, their parts and props, so the wreck does
  // not block its own picture.
  int mask = ~engine::LayerMask::GetMask({"Vexa_Trailer", "Vexa", "Kinemo_Vehicle", "Vexa_DetachablePart", "Vexa_Crasher",
                                          "Vexa_WheelCollider", "Kinemo_Prop", "TrafficCar"});
  // Starts from the rest place, not from where the camera is now, so the result does not depend on
  // earlier corrections.
  Vector3 target = transform()->TransformPoint(targetPosition);
  Vector3 pivot = origin->position();
  float length = (target - pivot).magnitude();
  // A camera right at the pivot has no direction; zero avoids a division by zero.
  Vector3 direction = length > 1e-5f ? (target - pivot) / length : Vector3::zero();
  Vector3 start = pivot + direction * 0.1f;
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(start, direction, hit, length, mask, engine::QueryTriggerInteraction::Ignore))
    camera->transform()->SetPosition(start + direction * (hit.distance - colliderOffset));
}

// Takes metric input in both cases. Crash 42 becomes "00000042"; 1.5 km reads "1500" in metres,
// while imperial gives miles with two decimals.
std::map<std::string, std::string> LN_FinishCamera::CaptionArguments(int crashNumber, const std::string& time,
                                                                     float speedKmh, float distanceKm, bool imperial) {
  float factor = imperial ? DistanceProgress::KmToMiles : 1.0f;
  return {{"Crash", engine::Format("{0:D8}", crashNumber)},
          {"Time", time},
          {"Speed", engine::Format("{0:F0}", speedKmh * factor)},
          {"Distance", imperial ? engine::Format("{0:F2}", distanceKm * DistanceProgress::KmToMiles)
                                : engine::Format("{0:F0}", distanceKm * 1000.0f)}};
}

// One pass from left to right, so braces inside an inserted value are not expanded. With Speed =
// 120, "{Speed} {X}" becomes "120 {X}".
std::string LN_FinishCamera::FillNamed(const std::string& text, const std::map<std::string, std::string>& values) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    size_t close = text[i] == '{' ? text.find('}', i) : std::string::npos;
    if (close != std::string::npos) {
      auto it = values.find(text.substr(i + 1, close - i - 1));
      if (it != values.end()) {
        out += it->second;
        // Lands on the closing brace; the loop's own step then moves past it.
        i = close;
        continue;
      }
    }
    // For an unknown name or an unclosed brace just this character is copied, so a valid
    // placeholder further on is still found.
    out += text[i];
  }
  return out;
}

void LN_FinishCamera::ShowUI() {
  if (ui) ui->gameObject()->SetActive(true);
  bool imperial = DistanceProgress::IsImperial();
  PlayerManager* account = PlayerManager::Instance();
  // This crash is not in the account yet, hence the 1 added; AddCrashCount below must come after
  // this read.
  int crash = account->CrashCount() + 1;
  // The device clock, not the wall clock: a replayed session shows the same card.
  std::tm now = engine::services::DeviceClock::Now();
  std::string time = engine::FormatDateTime(now, "g", engine::Culture::Current());
  for (char& c : time)
    if (c == '/') c = '.';
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  // The race's own player goes before the one passed in by the event.
  LN_PlayerHandler* run = race && race->player ? race->player.get() : currentPlayer.get();
  if (run && text) {
    const engine::LocalizedPhrase& phrase = imperial ? stringAmerican : stringNormal;
    std::string caption = engine::LocalizationSettings::GetLocalizedString(phrase.TableReference, phrase.TableEntryReference);
    text->SetText(FillNamed(caption, CaptionArguments(crash, time, run->speed, run->distance, imperial)));
  }
  // Not waited for, and reached even when there is no run or text to show.
  account->AddCrashCount().Forget();
}

// Gives the zero vector without a main camera or canvas, which a caller cannot tell from a real
// point at the origin.
engine::Vector3 LN_FinishCamera::WorldToUISpace(engine::Canvas* canvas, const Vector3& world) {
  auto* main = engine::render::Camera::main();
  if (!main || !canvas) return Vector3::zero();
  Vector3 screen = main->WorldToScreenPoint(world);
  engine::Vector2 local{screen.x, screen.y};
  if (auto* rect = canvas->GetComponent<engine::RectTransform>()) local = rect->WorldToLocal(local);
  return {local.x * uiMultiplier.x, local.y * uiMultiplier.y, 0};
}

void LN_FinishCamera::FocusOnBounds(const engine::Bounds& bounds) {
  if (!rectangle || !ui) return;
  Vector3 min = bounds.min(), max = bounds.max();
  // Inverted infinities let the first corner set all four limits.
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i pick max or min per axis: i = 5 gives max x, min y, max z. All eight
    // are needed, since perspective can make any of them the outermost.
    Vector3 corner{i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z};
    Vector3 p = WorldToUISpace(ui.get(), corner);
    x0 = std::fmin(x0, p.x), y0 = std::fmin(y0, p.y), x1 = std::fmax(x1, p.x), y1 = std::fmax(y1, p.y);
  }
  // Corners spanning x 100 to 300 and y 50 to 150 give position (100, 50) and size 200 x 100.
  rectangle->SetAnchoredPosition({x0, y0});
  rectangle->SetSizeDelta({x1 - x0, y1 - y0});
}
