#pragma once

#include "TuningCar.h"
#include "engine/core/GameObject.h"
#include "menu/LN_MainMenuHandler.h"
#include "tuning/AntichromeUIElement.h"
#include "tuning/ColorUIElement.h"
#include "tuning/DiskColorUIElement.h"
#include "tuning/GlassUIElement.h"
#include "tuning/PartUIElement.h"
#include "tuning/PlateUIElement.h"
#include "tuning/TiresUIElement.h"
#include "tuning/UIController.h"
#include "tuning/WheelbaseUIElement.h"
#include "tuning/WheelsUIElement.h"

namespace test {

/// The garage screen over a menu whose shown car the test chooses.
struct Garage {
  LN_MainMenuHandler* menu = nullptr;
  TuningShop::UIController* shop = nullptr;

  /// Builds the screen; the menu controller stays inactive, so only its shown car matters.
  static Garage Build();
  /// Shows the car in the showroom; the shop follows at the next frame.
  void Show(const TuningCar& car);

  template <class Element>
  Element* Panel(int index) const {
    return dynamic_cast<Element*>(shop->_tunersUI[static_cast<std::size_t>(index)].get());
  }
  TuningShop::ColorUIElement* paint() const { return Panel<TuningShop::ColorUIElement>(0); }
  TuningShop::DiskColorUIElement* disks() const { return Panel<TuningShop::DiskColorUIElement>(1); }
  TuningShop::GlassUIElement* glass() const { return Panel<TuningShop::GlassUIElement>(2); }
  AntichromeUIElement* chrome() const { return Panel<AntichromeUIElement>(3); }
  PartUIElement* part() const { return Panel<PartUIElement>(4); }
  TiresUIElement* tires() const { return Panel<TiresUIElement>(5); }
  WheelsUIElement* rims() const { return Panel<WheelsUIElement>(6); }
  WheelbaseUIElement* wheelbase() const { return Panel<WheelbaseUIElement>(7); }
  PlateUIElement* plate() const { return Panel<PlateUIElement>(8); }
  std::string PriceLabel() const { return shop->_priceTexts[0]->text(); }
};

}  // namespace test
