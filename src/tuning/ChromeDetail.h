#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

class ChromeTuner;

/// A trim part that shows its chrome or its plain material, as the car's chrome tuner says.
class ChromeDetail : public engine::MonoBehaviour {
 public:
  std::string chromeName = "M";
  engine::Ref<engine::render::Renderer> renderer;
  int materialIndex = 0;
  engine::render::MaterialRef nonChrome;
  engine::render::MaterialRef chrome;

  const engine::render::MaterialRef& NonChromeMaterial() const { return nonChrome; }
  const engine::render::MaterialRef& ChromeMaterial() const { return chrome; }

  ChromeTuner* Tuner();
  /// Puts the plain (true) or the chrome material on the slot; both are shared, never copied.
  void Change(bool isNonChrome);
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<ChromeTuner> _tuner;
};
