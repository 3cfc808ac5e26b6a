#include "startup/LoadingSpawn.h"

#include "core/CancellationTokenSource.h"
#include "core/OperationCanceledException.h"
#include "core/Prefab.h"
#include "core/Random.h"
#include "startup/PreviewCarCatalogue.h"

void LoadingSpawn::Start() { Spawn(engine::Ref<LoadingSpawn>(this)).Forget(); }

engine::AsyncTask<void> LoadingSpawn::Spawn(engine::Ref<LoadingSpawn> self) {
  engine::CancellationToken ct = engine::GetCancellationTokenOnDestroy(self.get());
  int count = PreviewCarCatalogue::Count();
  if (count < 1) co_return;
  int index = engine::Random::Range(0, count);
  engine::PrefabRef car;
  try {
    car = co_await PreviewCarCatalogue::LoadCarAsync(index, ct);
  } catch (const engine::OperationCanceledException&) {
    co_return;
  }
  if (!self || !car || !*car) co_return;
  engine::Vector3 position = self->carSpawnLocation ? self->carSpawnLocation->position() : self->transform()->position();
  engine::Quaternion rotation =
      self->carSpawnLocation ? self->carSpawnLocation->rotation() : self->transform()->rotation();
  self->currentCar = engine::Instantiate(*car, position, rotation);
}
