#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

class ControlElement;
class ControlElementDragger;

/// The touch layout editor: shows the controls of the chosen scheme, selects one at a time and
/// binds the scale and opacity sliders to it.
class ControlsEditorManager : public engine::MonoBehaviour {
 public:
  /// Holds the two sliders; shown only while a control is selected.
  engine::Ref<engine::GameObject> _interface;
  engine::Ref<engine::Slider> _scale;
  engine::Ref<engine::Slider> _alpha;
  engine::Ref<engine::GameObject> _steeringWheel;
  std::vector<engine::Ref<engine::GameObject>> _steeringButtons;
  engine::Ref<engine::GameObject> _gearbox;

  /// Collects every control under the screen, inactive ones too.
  void Awake() override;
  /// Opens with nothing selected.
  void OnEnable() override;

  ControlElementDragger* SelectedControl() const { return _selectedControl.get(); }
  void SetSelectedControl(ControlElementDragger* control);
  void SyncSliders();
  /// Wheel for "Controls" 1, buttons for 0, neither for tilt; the gearbox with manual shifting.
  void ApplyControlScheme();
  void Close();
  void ResetControls();
  void SetScale(float value);
  void SetAlpha(float value);

 private:
  std::vector<engine::Ref<ControlElement>> _elements;
  engine::Ref<ControlElementDragger> _selectedControl;
};
