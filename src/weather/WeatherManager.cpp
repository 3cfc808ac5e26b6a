#include "weather/WeatherManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Reset.h"

namespace {

engine::Ref<WeatherManager>& Cached() {
  static engine::Ref<WeatherManager> instance;
  return instance;
}

const bool registered = engine::OnReset([] { Cached() = nullptr; });

}  // namespace

WeatherManager* WeatherManager::Instance() {
  auto& cached = Cached();
  if (cached) return cached.get();
  cached = engine::FindObjectOfType<WeatherManager>();
  if (!cached) {
    cached = engine::GameObject::Create("WeatherManager")->AddComponent<WeatherManager>();
    cached->rainAllowed = false;
    cached->_rain = 0;
  }
  return cached.get();
}
