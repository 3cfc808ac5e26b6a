#pragma once

#include <optional>
#include <string>

#include "FramePart.h"

class HeadlessPlayer;
class LN_MainMenuHandler;

/// Plays the showroom part of the command line once the main menu is up, one step at a time
/// as a player would: steps to the car, buys it, selects it. Prints the car, the balance and
/// what became of the purchase.
class ShowroomScript : public FramePart {
 public:
  ShowroomScript(std::optional<std::string> car, bool buy, bool select, HeadlessPlayer& player)
      : car_(std::move(car)), buy_(buy), select_(select), player_(player) {}

  /// False (and a message in `error`) for a car the catalogue does not hold.
  static bool Exists(const std::string& car, std::string& error);
  /// The catalogue name of a car index, "?" for none.
  static std::string CarName(int index);
  /// Call before every frame.
  void Update();
  /// Every asked step was taken (true at once when none was asked).
  bool Done() const override { return step_ == Step::Done; }
  void BeforeFrame(float) override { Update(); }
  std::string Failure() const override { return failure_; }

 private:
  enum class Step { Car, Buy, AwaitPurchase, Select, Done };

  void StepToCar(LN_MainMenuHandler& menu);
  void PrintShown(const LN_MainMenuHandler& menu) const;
  void PrintBalance(const LN_MainMenuHandler& menu) const;

  std::optional<std::string> car_;
  bool buy_;
  bool select_;
  HeadlessPlayer& player_;
  Step step_ = Step::Car;
  int settledFrames_ = 0;
  int shownFrames_ = 0;
  std::string failure_;
};
