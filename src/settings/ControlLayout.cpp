/*
 * Maps a control id to four float preferences and moves a layout between them and the caller's
 * variables, with the "_x" key deciding whether a layout exists.
 */
#include "settings/ControlLayout.h"

#include <string>

#include "engine/data/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {

std::string Key(std::string_view id, std::string_view suffix) {
  return std::string(ControlLayout::Prefix) + std::string(id) + std::string(suffix);
}

}  // namespace

bool ControlLayout::Has(std::string_view id) { return PlayerPrefs::HasKey(Key(id, "_x")); }

bool ControlLayout::Load(std::string_view id, engine::Vector2& position, float& scale, float& alpha) {
  if (!Has(id)) return false;
  // Each value falls back on its own, so a layout written by SavePosition alone restores the
  // position and leaves the caller's scale and opacity as they were.
  position.x = PlayerPrefs::GetFloat(Key(id, "_x"), position.x);
  position.y = PlayerPrefs::GetFloat(Key(id, "_y"), position.y);
  scale = PlayerPrefs::GetFloat(Key(id, "_Scale"), scale);
  alpha = PlayerPrefs::GetFloat(Key(id, "_Alpha"), alpha);
  return true;
}

void ControlLayout::Save(std::string_view id, float x, float y, float scale, float alpha) {
  SavePosition(id, x, y);
  PlayerPrefs::SetFloat(Key(id, "_Scale"), scale);
  PlayerPrefs::SetFloat(Key(id, "_Alpha"), alpha);
}

void ControlLayout::SavePosition(std::string_view id, float x, float y) {
  PlayerPrefs::SetFloat(Key(id, "_x"), x);
  PlayerPrefs::SetFloat(Key(id, "_y"), y);
}
