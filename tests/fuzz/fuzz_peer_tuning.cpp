// Feeds arbitrary bytes to the receiver of another player's tuning record: whatever arrives, the
// tuners end within their bounds and nothing crashes. Raw bytes rarely pass the gzip check, so the
// first byte may instead ask for the rest to be zipped as a sender would, which takes it to the
// record and tuner readers.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "backend/Zipper.h"
#include "tuning/GlassTuner.h"
#include "tuning/PaintTuner.h"
#include "tuning/TuningManager.h"
#include "tuning/WheelbaseTuner.h"

namespace {

struct Car {
  TuningManager* manager;
  PaintTuner* paint;
  GlassTuner* glass;
  WheelbaseTuner* wheelbase;
};

Car MakeCar() {
  engine::Debug::SilenceSink();
  auto* root = engine::GameObject::Create("Peer Car");
  root->SetActive(false);
  Car car{root->AddComponent<TuningManager>(), root->AddComponent<PaintTuner>(), root->AddComponent<GlassTuner>(),
          root->AddComponent<WheelbaseTuner>()};
  car.manager->saveName = "Peer";
  car.manager->_tuners = {car.paint, car.glass, car.wheelbase};
  TuningManager::View view;
  view.isMine = false;
  view.controllerActor = 2;
  car.manager->view = view;
  root->SetActive(true);
  return car;
}

bool Within(float v, float lo, float hi) { return v >= lo && v <= hi; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Car car = MakeCar();
  if (size == 0) return 0;
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  if (data[0] & 1)
    car.manager->LoadTuners(rest, 2);
  else
    car.manager->LoadTuners(Zipper::Zip(std::string_view(reinterpret_cast<const char*>(rest.data()), rest.size())), 2);
  const PaintHolder& paint = car.paint->holder();
  for (int channel : {paint.r, paint.g, paint.b, paint.r2, paint.g2, paint.b2})
    if (channel < 0 || channel > 255) __builtin_trap();
  const WheelbaseHolder& held = car.wheelbase->holder();
  const WheelbaseHolder& lo = car.wheelbase->minValue;
  const WheelbaseHolder& hi = car.wheelbase->maxValue;
  if (!Within(car.glass->Value(), 0, 1) || !Within(held.fCamb, lo.fCamb, hi.fCamb) ||
      !Within(held.rRad, lo.rRad, hi.rRad) || !Within(held.fOfs, lo.fOfs, hi.fOfs))
    __builtin_trap();
  return 0;
}
