#pragma once

#include <array>
#include <string>

#include "account/Powertrain.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedPhrase.h"
#include "engine/tasks/AsyncTask.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "tuning/PlateTuner.h"
#include "tuning/ShopElement.h"

/// The plate editor: country style, region or province, Russian plate style, then paid spins for
/// random plate texts and the choice of the last one, which is stored at once.
class PlateUIElement : public TuningShop::ShopElement {
 public:
  static constexpr float SpinInterval = 15.0f;
  static constexpr int cost = 100;

  int adInterval = 5;
  engine::LocalizedPhrase text;
  engine::Ref<engine::GameObject> changeUi, stage1, stage2, stage22, stage3;
  engine::Ref<engine::GameObject> rus, rusj, eu, us, cn, cnGreen;
  std::array<engine::Ref<engine::Text>, 2> previewPlateRus;
  std::array<engine::Ref<engine::Text>, 4> previewPlateRusJ;
  engine::Ref<engine::Text> previewPlateEu, previewPlateUs, previewPlateCn, previewPlateCnGreen;
  engine::Ref<engine::GameObject> cnButton;
  engine::Ref<engine::Button> selectButton, spinButton;
  engine::Ref<engine::GameObject> waitButton;
  engine::Ref<engine::Text> waitTimer;
  engine::Ref<engine::Dropdown> dropdown;
  /// Raised every adInterval spins; the scene binds what it shows.
  engine::Event<> OnSpinAd;

  int clickCounter = 0;
  float clickTimer = 15;
  std::string selectedCountry, plateText, selectedPlate, selectedRegion;
  bool is3Digits = false;
  int selectedStyle = 0;
  Powertrain powertrain = Powertrain::Petrol;

  void Select(TuningShop::UIController& uiController, ITuner* tuner) override;
  void Deselect() override;
  std::string Type() const override { return "PlateTuner"; }
  /// Plates never enter the shop's total.
  int Price() override { return 0; }
  void OnChanged(const std::string& country, const std::string& text);
  void UpdateText();

  void BuyTheChange();
  void FinishedStage1(const std::string& country);
  void FinishedStage2();
  void FinishedStage22(int style);
  /// One paid spin; fire and forget from the spin button.
  engine::AsyncTask<void> SpinRandom();
  void FinishedStage3();
  void CancelChanges();
  void UpdatePreviewText();
  /// The province made smaller and raised, a two-group number joined by a centre dot.
  std::string ChinesePreview(const std::string& plate) const;

  void Update() override;

 private:
  void InitializeStage3();
  static engine::AsyncTask<void> Spin(engine::Ref<PlateUIElement> self);
  engine::Ref<PlateTuner> _currentTuner;
};
