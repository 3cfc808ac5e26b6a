// Car-state packets of a recorded 200-car race: every car's packet written by its owner and
// read by a copy, tick after tick, beside the same trace written and read as a 28-byte raw
// state (position, Euler rotation and forward speed as seven floats) through the same
// bounds-checked writer and reader. Both start from the car's state and end in one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "scenarios/TestCar.h"
#include "scenarios/TrafficScene.h"
#include "sync/ByteReader.h"
#include "support/AllocationCounter.h"
#include "sync/ByteWriter.h"
#include "sync/PlayerCarPacket.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kCars = 200;
constexpr int kTicks = 300;
// Ten serialisation ticks a second.
constexpr int kFramesPerTick = 6;

// The trace: kTicks rows of kCars states.
struct Trace {
  std::vector<CarSyncState> states;
  const CarSyncState& At(int tick, int car) const { return states[static_cast<std::size_t>(tick * kCars + car)]; }
};

CarSyncState StateOf(const LN_TrafficCar& car, float previousSpeed) {
  CarSyncState s;
  const engine::Rigidbody* body = car.Rigid();
  s.body = {body->position(), body->rotation(), body->velocity(), body->angularVelocity()};
  float accel = (car.speed - previousSpeed) / (kFrame * kFramesPerTick);
  s.gas = std::clamp(accel / 4, 0.0f, 1.0f);
  s.brake = std::clamp(-accel / 4, 0.0f, 1.0f);
  s.steer = std::clamp(s.body.angularVelocity.y, -1.0f, 1.0f);
  s.gear = static_cast<uint8_t>(std::clamp(static_cast<int>(car.speed / 30), 0, 5) << 2 | 3);
  return s;
}

const Trace& RecordedTrace() {
  static const Trace trace = [] {
    engine::ResetAll();
    engine::Random::InitState(7);
    engine::Time::SetFixedDeltaTime(kFrame);
    test::SetRunTraffic(kCars, 100, 60);
    test::MakeRoad(400000, 80);
    test::TrafficScene scene(test::TwoWayLanes(), LN_GamePlayHandler::Mode::TwoWay);
    scene.race->gameStarted = true;
    for (int i = 0; i < 600; ++i) engine::PlayerLoop::RunFrame(kFrame);
    // The cars on the road; parked spares of the pool would only send nothing.
    std::vector<LN_TrafficCar*> cars = scene.DrivingCars();
    if (cars.size() > kCars) cars.resize(kCars);
    std::fprintf(stderr, "trace: %zu cars driving\n", cars.size());
    // Fewer cars on the road than asked: the trace repeats them, each copy still its own stream.
    for (std::size_t i = 0; !cars.empty() && cars.size() < kCars; ++i) cars.push_back(cars[i]);
    Trace t;
    std::vector<float> speeds(kCars, 0);
    for (int tick = 0; tick < kTicks; ++tick) {
      for (int f = 0; f < kFramesPerTick; ++f) engine::PlayerLoop::RunFrame(kFrame);
      for (int c = 0; c < kCars; ++c) {
        t.states.push_back(StateOf(*cars[static_cast<std::size_t>(c)], speeds[static_cast<std::size_t>(c)]));
        speeds[static_cast<std::size_t>(c)] = cars[static_cast<std::size_t>(c)]->speed;
      }
    }
    engine::ResetAll();
    return t;
  }();
  return trace;
}

void BM_CarPacketTrace(benchmark::State& state) {
  const Trace& trace = RecordedTrace();
  std::vector<std::unique_ptr<PlayerCarPacket>> owners, copies;
  for (int c = 0; c < kCars; ++c) {
    owners.push_back(std::make_unique<PlayerCarPacket>(true, true));
    copies.push_back(std::make_unique<PlayerCarPacket>(true, true));
  }
  std::vector<uint8_t> buffer;
  buffer.reserve(64);
  ByteWriter writer(buffer);
  ByteReader reader;
  long bytes = 0, packets = 0, carTicks = 0, dropped = 0;
  int tick = 0;
  long allocationsBefore = static_cast<long>(bench::AllocationCount());
  for (auto _ : state) {
    for (int c = 0; c < kCars; ++c) {
      PlayerCarPacket& owner = *owners[static_cast<std::size_t>(c)];
      owner.current = trace.At(tick, c);
      writer.Clear();
      if (owner.Send(writer)) {
        reader.Reset(buffer);
        if (!copies[static_cast<std::size_t>(c)]->Receive(reader)) ++dropped;
        bytes += static_cast<long>(buffer.size());
        ++packets;
      }
    }
    carTicks += kCars;
    tick = (tick + 1) % kTicks;
  }
  long allocations = static_cast<long>(bench::AllocationCount()) - allocationsBefore;
  if (dropped) state.SkipWithError("a packet was refused");
  state.counters["bytes_per_car_tick"] = carTicks ? static_cast<double>(bytes) / static_cast<double>(carTicks) : 0;
  state.counters["raw_bytes_per_car_tick"] = 28;
  state.counters["allocs_per_packet"] = packets ? static_cast<double>(allocations) / static_cast<double>(packets) : 0;
  state.counters["per_car"] = benchmark::Counter(kCars, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

struct RawState {
  float x, y, z, pitch, yaw, roll, speed;
};

// The raw codec starts from the same car state as the packet and gives back a whole body state,
// so the Euler conversion and the forward speed are part of its cost too.
void WriteRaw(ByteWriter& writer, const BodyState& body) {
  engine::Vector3 e = body.rotation.eulerAngles();
  float speed = engine::Vector3::Dot(body.velocity, body.rotation * engine::Vector3::forward());
  for (float v : {body.position.x, body.position.y, body.position.z, e.x, e.y, e.z, speed}) writer.WriteFloat(v);
}

void ReadRaw(ByteReader& reader, BodyState& body) {
  RawState r{reader.ReadFloat(), reader.ReadFloat(), reader.ReadFloat(), reader.ReadFloat(),
             reader.ReadFloat(), reader.ReadFloat(), reader.ReadFloat()};
  body.position = {r.x, r.y, r.z};
  body.rotation = engine::Quaternion::Euler(r.pitch, r.yaw, r.roll);
  body.velocity = body.rotation * engine::Vector3(0, 0, r.speed);
}

void BM_RawStateTrace(benchmark::State& state) {
  const Trace& trace = RecordedTrace();
  std::vector<BodyState> received(kCars);
  std::vector<uint8_t> buffer;
  buffer.reserve(64);
  ByteWriter writer(buffer);
  ByteReader reader;
  int tick = 0;
  for (auto _ : state) {
    for (int c = 0; c < kCars; ++c) {
      writer.Clear();
      WriteRaw(writer, trace.At(tick, c).body);
      reader.Reset(buffer);
      ReadRaw(reader, received[static_cast<std::size_t>(c)]);
      if (reader.Failed()) state.SkipWithError("raw read failed");
    }
    benchmark::DoNotOptimize(received.data());
    tick = (tick + 1) % kTicks;
  }
  state.counters["bytes_per_car_tick"] = 28;
  state.counters["per_car"] = benchmark::Counter(kCars, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The floor under both: the seven floats alone, with the angles worked out before timing.
void BM_RawFloatsOnly(benchmark::State& state) {
  const Trace& trace = RecordedTrace();
  std::vector<RawState> raw;
  for (const CarSyncState& s : trace.states) {
    engine::Vector3 e = s.body.rotation.eulerAngles();
    raw.push_back({s.body.position.x, s.body.position.y, s.body.position.z, e.x, e.y, e.z, s.body.velocity.magnitude()});
  }
  std::vector<RawState> received(kCars);
  std::vector<uint8_t> buffer;
  buffer.reserve(64);
  ByteWriter writer(buffer);
  ByteReader reader;
  int tick = 0;
  for (auto _ : state) {
    for (int c = 0; c < kCars; ++c) {
      const RawState& s = raw[static_cast<std::size_t>(tick * kCars + c)];
      writer.Clear();
      for (float v : {s.x, s.y, s.z, s.pitch, s.yaw, s.roll, s.speed}) writer.WriteFloat(v);
      reader.Reset(buffer);
      RawState& r = received[static_cast<std::size_t>(c)];
      r = {reader.ReadFloat(), reader.ReadFloat(), reader.ReadFloat(), reader.ReadFloat(),
           reader.ReadFloat(), reader.ReadFloat(), reader.ReadFloat()};
      if (reader.Failed()) state.SkipWithError("raw read failed");
    }
    benchmark::DoNotOptimize(received.data());
    tick = (tick + 1) % kTicks;
  }
  state.counters["per_car"] = benchmark::Counter(kCars, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_CarPacketTrace)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawStateTrace)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawFloatsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
