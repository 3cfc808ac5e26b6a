#pragma once

#include <string>
#include <vector>

#include "backend/TuningData.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedPhrase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "tuning/ITuner.h"
#include "tuning/PriceManager.h"
#include "tuning/TuningManager.h"

class LN_MainMenuHandler;

namespace TuningShop {

class TunerUIElement;

/// The garage screen: follows the showroom car, keeps a snapshot of its tuning, hosts the editing
/// panels, shows the total of the pending changes and buys or reverts them.
class UIController : public engine::MonoBehaviour {
 public:
  engine::Ref<LN_MainMenuHandler> menuHandler;
  PriceManager priceManager;
  engine::Ref<engine::Text> selectionText;
  engine::LocalizedPhrase notSelectedText;
  std::vector<engine::Ref<engine::Text>> _priceTexts;
  engine::Ref<engine::Button> _buyButton;
  std::vector<engine::Ref<engine::GameObject>> _tunerButtons;
  /// The panels (components implementing TunerUIElement); a button passes its position here.
  std::vector<engine::Ref<engine::Component>> _tunersUI;

  /// The stored controller, else the first one found in the scene (inactive ones too).
  static UIController* Instance();

  TuningManager* tuningController() const { return tuningController_.get(); }
  void SetTuningControllerField(TuningManager* controller) { tuningController_ = controller; }
  const TuningData& WasHolder() const { return wasHolder_; }
  void SetWasHolder(TuningData holder) { wasHolder_ = std::move(holder); }

  /// Follows the tuning of that scene object (none when it has no tuning manager).
  void SetTuningController(engine::GameObject* car);
  /// Buys the pending changes when the money covers the total.
  void Apply();
  /// Throws the pending changes away: the car goes back to the snapshot.
  void Cancel();
  void EnableTuner(int index);
  void EnableUITuner(ITuner* selectedTuner);
  void DisableAllTuners();
  void UpdatePrice();
  int Price() const { return priceManager.Price(); }
  bool HasTuner(TunerUIElement& tunerUI) const;
  /// Stores one tuner's current value into the car's record while every other tuner keeps its
  /// snapshot value in storage and its previewed value on the car.
  void ForceSaveTuner(const std::string& tunerKey, TuningManager* controller);
  /// The car's tuners of one kind, in the manager's order.
  template <class T>
  std::vector<T*> FindTunerInTuners() const {
    std::vector<T*> found;
    if (tuningController_)
      for (ITuner* tuner : tuningController_->GetTuners())
        if (auto* kind = dynamic_cast<T*>(tuner)) found.push_back(kind);
    return found;
  }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetTuningControllerTo(TuningManager* controller);
  void CheckCar();
  void UpdateButtons();
  std::vector<TunerUIElement*> Elements() const;
  ITuner* TunerFor(TunerUIElement& element, bool log) const;

  engine::Ref<TuningManager> tuningController_;
  TuningData wasHolder_;
  engine::Ref<engine::vehicle::VehicleController> wasCar;
  float _lastUpdatedTime = 0;
};

}  // namespace TuningShop
