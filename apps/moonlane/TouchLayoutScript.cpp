/*
 * Reads a layout edit from text and plays it on the touch layout editor. Parse takes the four
 * numbers from the end, so whatever is left in front is the control's name, spaces included. Run
 * opens the settings and then the editor, sends the handle a press and a drag, moves the sliders,
 * prints the result and closes both screens.
 */
#include "TouchLayoutScript.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "HeadlessPlayer.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Slider.h"
#include "settings/ControlElement.h"
#include "settings/ControlElementDragger.h"
#include "settings/ControlsEditorManager.h"

std::optional<TouchLayoutScript::Edit> TouchLayoutScript::Parse(std::string_view text) {
  std::array<float, 4> numbers{};
  // The test comes before the decrement, so i runs 3, 2, 1, 0. "Left Pedal 10 -5 1.2 0.8" yields
  // 0.8, 1.2, -5 and 10 in that order and leaves "Left Pedal".
  for (size_t i = numbers.size(); i-- > 0;) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    const size_t space = text.find_last_of(" \t");
    // A number needs a blank before it, so "10 -5 1 1" ends here at "10", with no name in front.
    if (space == std::string_view::npos) return std::nullopt;
    std::string_view number = text.substr(space + 1);
    auto [at, ec] = std::from_chars(number.data(), number.data() + number.size(), numbers[i]);
    // from_chars stops at the first character it cannot use, so "1.5x" is caught by the end check;
    // it also reads "inf" and "nan", which isfinite turns away.
    if (ec != std::errc() || at != number.data() + number.size() || !std::isfinite(numbers[i]) ||
        std::fabs(numbers[i]) > 1e5f)
      return std::nullopt;
    text = text.substr(0, space);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // Reached with nothing left when the text was only a blank and four numbers, as in " 1 2 3 4".
  if (text.empty()) return std::nullopt;
  return Edit{std::string(text), numbers[0], numbers[1], numbers[2], numbers[3]};
}

bool TouchLayoutScript::Run(const Edit& edit) {
  engine::GameObject* canvas = engine::GameObject::Find("Main Menu Canvas");
  if (!HeadlessPlayer::Press(canvas, "Settings")) return false;
  engine::Transform* at = canvas->transform()->Find("Settings Screen");
  engine::GameObject* settings = at ? at->gameObject() : nullptr;
  if (!HeadlessPlayer::Press(settings, "Edit Touch Layout")) return false;
  auto* editor = settings->transform()->Find("Touch Layout Editor")->gameObject()->GetComponent<ControlsEditorManager>();
  engine::Transform* handle = editor->transform()->Find("Controls Area/" + edit.control + "/Handle");
  auto* dragger = handle ? handle->gameObject()->GetComponent<ControlElementDragger>() : nullptr;
  // A handle that exists but is hidden counts as not shown. Both screens are still closed and Run
  // returns true.
  if (!dragger || !handle->gameObject()->activeInHierarchy()) {
    std::printf("Touch layout: no control \"%s\" is shown with these controls.\n", edit.control.c_str());
  } else {
    std::printf("%s\n", engine::Format("Player drags \"{0}\" by ({1}, {2}).", edit.control, edit.dx, edit.dy).c_str());
    engine::PointerEventData press(nullptr);
    engine::ExecuteEvents::Execute<engine::IPointerDownHandler>(
        handle->gameObject(), [&](engine::IPointerDownHandler& h) { h.OnPointerDown(press); });
    // The whole move goes out as one drag on the same event that carried the press.
    press.delta = {edit.dx, edit.dy};
    engine::ExecuteEvents::Execute<engine::IDragHandler>(handle->gameObject(),
                                                         [&](engine::IDragHandler& h) { h.OnDrag(press); });
    // The sliders show once a control is selected.
    if (editor->_scale) editor->_scale->SetValue(edit.scale);
    if (editor->_alpha) editor->_alpha->SetValue(edit.alpha);
    // Read after the drag and the sliders, so the line gives the control's resulting layout, not
    // the asked numbers.
    const ControlElement* element = dragger->Element();
    std::printf("%s\n", engine::Format("Touch layout: {0} at ({1:F0}, {2:F0}), scale {3:F2}, opacity {4:F2}.",
                                       edit.control, element->Position().x, element->Position().y, element->Scale(),
                                       element->Alpha())
                            .c_str());
  }
  HeadlessPlayer::Press(editor->gameObject(), "Close");
  HeadlessPlayer::Press(settings, "Close");
  return true;
}
