/*
 * Claims a shared KeptSlot on Awake and releases it on destruction; Instance reads that same slot.
 */
#include "ui/DebugSingletone.h"

#include "engine/core/KeptSlot.h"

DebugSingletone* DebugSingletone::Instance() { return engine::KeptSlot<DebugSingletone>::Current(); }

void DebugSingletone::Awake() { engine::KeptSlot<DebugSingletone>::Claim(this); }

void DebugSingletone::OnDestroy() { engine::KeptSlot<DebugSingletone>::Release(this); }
