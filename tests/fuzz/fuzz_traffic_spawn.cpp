// Feeds arbitrary bytes, read as another player's call arguments, to the traffic spawn record
// readers: a record or batch is taken whole with finite values and matching lengths, or not at all.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/net/WireReader.h"
#include "traffic/TrafficSpawnRecord.h"

namespace {

bool Finite(const TrafficSpawnRecord& r) {
  return std::isfinite(r.start.x) && std::isfinite(r.start.y) && std::isfinite(r.start.z) && std::isfinite(r.carSpeed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto args = engine::net::WireReader::Values(std::span<const std::uint8_t>(data, size));
  if (!args) return 0;
  TrafficSpawnRecord record;
  if (TrafficSpawnRecord::FromArgs(*args, record) && !Finite(record)) __builtin_trap();
  std::vector<TrafficSpawnRecord> records(1);
  if (TrafficSpawnRecord::FromBatchArgs(*args, records)) {
    const auto* slots = engine::net::ArgAs<std::vector<int32_t>>(*args, 0);
    if (!slots || records.size() != slots->size()) __builtin_trap();
    for (const auto& r : records)
      if (!Finite(r)) __builtin_trap();
  } else if (records.size() != 1) {
    __builtin_trap();  // a refused batch leaves what the caller had
  }
  return 0;
}
