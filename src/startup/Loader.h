#pragma once

#include <string>

#include "engine/tasks/AsyncTask.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

class LoadingStack;

/// One step of the start scene's loading chain. The stack runs StartProgress, UpdateProgress
/// and EndProgress in turn; an override of Start/EndProgress awaits the base step first.
class Loader : public engine::MonoBehaviour {
 public:
  /// The stack running this loader; set just before it starts.
  LoadingStack* Stack() const;
  void SetStack(LoadingStack* stack);
  /// True from StartProgress until EndProgress.
  bool Active() const { return active_; }

  /// When true, a false result of UpdateProgress stops the chain.
  virtual bool RequireSuccess() const = 0;
  /// The loader's work; yields its success.
  virtual engine::AsyncTask<bool> UpdateProgress() = 0;
  virtual engine::AsyncTask<void> StartProgress();
  virtual engine::AsyncTask<void> EndProgress();

  /// The loader's class name, as the chain logs it.
  std::string TypeName() const;

 protected:
  /// The stack's next scene, so a loader can prepare it.
  const std::string& NextScene() const;
  /// Shows `text` and moves the bar towards progress (this loader's own 0..1) x 100.
  void UpdateUI(float progress, const std::string& text);

 private:
  engine::Ref<LoadingStack> stack_;
  bool active_ = false;
};
