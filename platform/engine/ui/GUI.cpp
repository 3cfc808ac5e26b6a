/*
 * Runs registered drawers twice a frame, first for layout and then for repaint, and records the
 * controls they issue. State lives in one GuiState behind S(): the drawing calls read its event
 * and scale, while DrawFrame sets both around each drawer. The first AddDrawer hooks DrawFrame
 * into the player loop, and drawn() exposes what the latest repaint recorded.
 */
#include "engine/ui/GUI.h"

#include <algorithm>

#include "engine/core/PlayerLoop.h"
#include "engine/core/Reset.h"

namespace engine {
namespace {

struct Drawer {
  int id;
  std::function<void()> draw;
};

struct GuiState {
  std::vector<Drawer> drawers;
  std::vector<GUIControl> drawn;
  GUIEventType event = GUIEventType::Repaint;
  float scale = 1;
  int nextId = 1;
  int loopCallback = 0;  // 0 until the first drawer hooks the frame
};

// A function-local static is built on first use, so static initialisers elsewhere can reach it in
// any order.
GuiState& S() {
  static GuiState state;
  return state;
}

// Replacing the whole state also zeroes loopCallback, so the next AddDrawer hooks the loop again.
const bool registered = OnReset([] { S() = GuiState(); });

void Record(GUIControl::Kind kind, const Rect& rect, std::string_view text, const GUIStyle& style) {
  // Drawers issue the same controls in both passes; dropping the layout ones keeps each control
  // from being recorded twice.
  if (S().event != GUIEventType::Repaint) return;
  S().drawn.push_back({kind, rect, std::string(text), style, S().scale});
}

}  // namespace

void GUI::Box(const Rect& rect, std::string_view text) { Record(GUIControl::Kind::Box, rect, text, {}); }

void GUI::Label(const Rect& rect, std::string_view text, const GUIStyle& style) {
  Record(GUIControl::Kind::Label, rect, text, style);
}

bool GUI::Button(const Rect& rect, std::string_view text) {
  Record(GUIControl::Kind::Button, rect, text, {});
  return false;
}

float GUI::scale() { return S().scale; }
void GUI::SetScale(float scale) { S().scale = scale; }
GUIEventType GUI::currentEvent() { return S().event; }

int GUI::AddDrawer(std::function<void()> draw) {
  auto& s = S();
  if (!s.loopCallback) s.loopCallback = PlayerLoop::AddCallback(LoopStage::Render, [] { DrawFrame(); });
  s.drawers.push_back({s.nextId, std::move(draw)});
  return s.nextId++;
}

// Matches by id, since std::function has no equality; an unknown id removes nothing.
void GUI::RemoveDrawer(int id) {
  std::erase_if(S().drawers, [id](const Drawer& d) { return d.id == id; });
}

const std::vector<GUIControl>& GUI::drawn() { return S().drawn; }

void GUI::DrawFrame() {
  auto& s = S();
  s.drawn.clear();
  for (GUIEventType event : {GUIEventType::Layout, GUIEventType::Repaint}) {
    s.event = event;
    // A copy: a drawer may remove itself or add another while it draws.
    const auto drawers = s.drawers;
    // The copy is taken per pass: a drawer removed during layout misses the repaint, but one
    // removed by an earlier drawer in the same pass still runs.
    for (const Drawer& drawer : drawers) {
      s.scale = 1;
      drawer.draw();
    }
  }
  s.scale = 1;
  s.event = GUIEventType::Repaint;
}

}  // namespace engine
