#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"

/// Loads a named scene on start or when asked (a button).
class LoadScene : public engine::MonoBehaviour {
 public:
  std::string _sceneName;
  bool _onStart = false;

  void Start() override;
  /// Single-scene load of `_sceneName`.
  void Load();
};
