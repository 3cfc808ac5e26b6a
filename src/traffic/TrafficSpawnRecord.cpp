/*
 * Turns spawn records into network arguments and back, singly or as a batch of parallel arrays.
 * Writers and readers share one fixed field order: slot, car index, paint, start, start time,
 * direction, speed. Both readers check types first and plausibility second, and touch the caller's
 * output only once everything has passed.
 */
#include "traffic/TrafficSpawnRecord.h"

#include "sync/PeerValues.h"

namespace net = engine::net;

namespace {

// The master's records too: a start far off the road or a speed no car has is refused whole.
bool Plausible(const engine::Vector3& start, float speed) {
  return PeerValues::IsPlausiblePosition(start) && PeerValues::IsPlausibleSpeed(speed);
}

}  // namespace

net::NetworkArgs TrafficSpawnRecord::ToArgs() const {
  // The position of each value here is the index FromArgs reads it by, so a change to one must be
  // made in both.
  return {slot, carIndex, paint, start, startMs, opposite, carSpeed};
}

bool TrafficSpawnRecord::FromArgs(const net::NetworkArgs& args, TrafficSpawnRecord& record) {
  const auto* slot = net::ArgAs<int32_t>(args, 0);
  const auto* carIndex = net::ArgAs<uint8_t>(args, 1);
  const auto* paint = net::ArgAs<uint8_t>(args, 2);
  const auto* start = net::ArgAs<engine::Vector3>(args, 3);
  const auto* startMs = net::ArgAs<int32_t>(args, 4);
  const auto* opposite = net::ArgAs<bool>(args, 5);
  const auto* carSpeed = net::ArgAs<float>(args, 6);
  // Each pointer is tested before the first dereference below; one absent argument refuses the
  // record.
  if (!slot || !carIndex || !paint || !start || !startMs || !opposite || !carSpeed) return false;
  if (!Plausible(*start, *carSpeed)) return false;
  record = {*slot, *carIndex, *paint, *start, *startMs, *opposite, *carSpeed};
  return true;
}

net::NetworkArgs TrafficSpawnRecord::BatchArgs(const std::vector<TrafficSpawnRecord>& records) {
  std::vector<int32_t> slots, startTimes;
  std::vector<uint8_t> carIndices, paints, opposites;
  std::vector<float> starts, carSpeeds;
  for (const auto& r : records) {
    slots.push_back(r.slot);
    carIndices.push_back(r.carIndex);
    paints.push_back(r.paint);
    // Positions are flattened to x, y, z, so record i fills elements 3i to 3i+2; record 2 takes 6,
    // 7 and 8.
    starts.insert(starts.end(), {r.start.x, r.start.y, r.start.z});
    startTimes.push_back(r.startMs);
    // The service's values have no bool array; one byte each.
    opposites.push_back(r.opposite ? 1 : 0);
    carSpeeds.push_back(r.carSpeed);
  }
  return {slots, carIndices, paints, starts, startTimes, opposites, carSpeeds};
}

bool TrafficSpawnRecord::FromBatchArgs(const net::NetworkArgs& args, std::vector<TrafficSpawnRecord>& records) {
  const auto* slots = net::ArgAs<std::vector<int32_t>>(args, 0);
  const auto* carIndices = net::ArgAs<std::vector<uint8_t>>(args, 1);
  const auto* paints = net::ArgAs<std::vector<uint8_t>>(args, 2);
  const auto* starts = net::ArgAs<std::vector<float>>(args, 3);
  const auto* startTimes = net::ArgAs<std::vector<int32_t>>(args, 4);
  const auto* opposites = net::ArgAs<std::vector<uint8_t>>(args, 5);
  const auto* carSpeeds = net::ArgAs<std::vector<float>>(args, 6);
  if (!slots || !carIndices || !paints || !starts || !startTimes || !opposites || !carSpeeds) return false;
  size_t n = slots->size();
  // The slot count sets the length for the rest, so the loop can index without further checks: 2
  // slots need 6 start floats and 2 of each other value. An empty batch passes and yields an empty
  // list.
  if (carIndices->size() != n || paints->size() != n || starts->size() != 3 * n || startTimes->size() != n ||
      opposites->size() != n || carSpeeds->size() != n)
    return false;
  std::vector<TrafficSpawnRecord> read;
  read.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    TrafficSpawnRecord r{(*slots)[i], (*carIndices)[i], (*paints)[i],
                         {(*starts)[3 * i], (*starts)[3 * i + 1], (*starts)[3 * i + 2]},
                         (*startTimes)[i], (*opposites)[i] != 0, (*carSpeeds)[i]};
    // One implausible record refuses the whole batch, not just that car.
    if (!Plausible(r.start, r.carSpeed)) return false;
    read.push_back(r);
  }
  // Replaces the caller's list instead of appending, and only now, so a refused batch leaves the
  // old contents in place.
  records = std::move(read);
  return true;
}
