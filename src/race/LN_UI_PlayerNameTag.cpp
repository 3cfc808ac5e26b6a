/*
 * Keeps a name label over a car on screen. Initialize sets the car and the name; LateUpdate then
 * projects the car's position, after the frame's Update calls have run, and derives the fade from
 * its depth.
 */
#include "race/LN_UI_PlayerNameTag.h"

#include <algorithm>

#include "community/UserText.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "race/LN_PlayerHandler.h"

using Censorship::UserText;

void LN_UI_PlayerNameTag::Initialize(LN_PlayerHandler* _player, std::string_view nickName) {
  player = _player;
  if (!playerName) return;
  // Turned off before the name is set, so markup typed into a nickname is shown as plain
  // characters.
  playerName->SetRichText(false);
  playerName->SetText(UserText::ForDisplay(nickName, UserText::MaxNicknameLength));
}

void LN_UI_PlayerNameTag::LateUpdate() {
  engine::render::Camera* camera = engine::render::Camera::main();
  if (!player || !camera) return;
  // The z part is the depth in front of the camera. At 45 the alpha below becomes 5 - 5 * 0.9 =
  // 0.5.
  const engine::Vector3 screen = camera->WorldToScreenPoint(player->transform()->position() + offset);
  transform()->SetPosition(screen.z > 0 ? screen : engine::Vector3(0, OffScreenY, 0));
  // The group clamps to 1, so the label is whole up to 40 m and gone from 50 m.
  if (cGroup) cGroup->SetAlpha(screen.z >= 0 ? 5 - 5 * std::min(screen.z / 50, 1.0f) : 5);
}
