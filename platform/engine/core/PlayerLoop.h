#pragma once

#include <functional>

namespace engine {

/// The points of a frame, in order. Fixed steps (FixedUpdate, Physics, AfterPhysics) repeat
/// as many times as the accumulated game time asks.
enum class LoopStage {
  EarlyUpdate,   // input polling, before anything of the frame
  FixedUpdate,   // after the behaviours' FixedUpdate of each step
  Physics,       // the physics step and its contact hooks
  AfterPhysics,  // after each physics step (waits for the physics step resume here)
  Update,        // after the behaviours' Update: plain waits, timers and task continuations
  LateUpdate,    // after the behaviours' LateUpdate
  Render,        // camera rendering callbacks
  EndOfFrame,    // end-of-frame waits; then deferred destruction and scene loads
};

/// Runs frames. Platform services hook in with callbacks per stage; one-shot work is queued.
class PlayerLoop {
 public:
  /// Runs one frame of `unscaledDelta` seconds.
  static void RunFrame(float unscaledDelta);

  /// A callback that runs every time the stage is reached, ordered by `order` then addition.
  static int AddCallback(LoopStage stage, std::function<void()> callback, int order = 0);
  static void RemoveCallback(int id);

  /// Runs `action` once, the next time the stage is reached. Work queued for a stage while that
  /// stage is draining runs at its next occurrence, so a wait of "one frame" is one frame.
  static void Enqueue(LoopStage stage, std::function<void()> action);

  /// The stage being run, or EarlyUpdate between frames.
  static LoopStage currentStage();
  static bool inFrame();
};

}  // namespace engine
