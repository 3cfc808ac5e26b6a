/*
 * Moves a remote car by the difference between its owner's count of origin shifts and the local
 * one, once per received state. The update mode picks whether rendering frames or physics steps do
 * it.
 */
#include "race/LN_ApplyFloatingPointNet.h"

#include "engine/core/Transform.h"
#include "engine/net/RoomPlayer.h"
#include "race/LN_FixFloatingOrigin.h"

void LN_ApplyFloatingPointNet::Update() {
  if (updateTime == UpdateTime::EveryFrame) Apply();
}

void LN_ApplyFloatingPointNet::FixedUpdate() {
  if (updateTime == UpdateTime::EveryPhysicsStep) Apply();
}

void LN_ApplyFloatingPointNet::Apply() {
  LN_FixFloatingOrigin* origin = LN_FixFloatingOrigin::Instance();
  // Without an origin the state stays pending and is corrected once one exists.
  if (!origin || !statePending_) return;
  statePending_ = false;
  // An owner who has published no count is taken as unshifted.
  int32_t theirs = owner ? owner->CustomProperties().GetInt("cTP").value_or(0) : 0;
  int32_t mine = origin->ChunksTeleported();
  double chunks = static_cast<double>(theirs) - static_cast<double>(mine);
  if (chunks == 0) return;
  engine::Vector3 p = transform()->position();
  // Each shift took the owner's z back by zLimit: with 3 shifts there, 1 here and 2200 m, the car
  // moves 4400 m forward.
  p.z += origin->zLimit * static_cast<float>(chunks);
  transform()->SetPosition(p);
}
