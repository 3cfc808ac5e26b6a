// JSON utility: writing and reading one tuning record of 50 entries, each carrying a tuner's JSON.
#include <benchmark/benchmark.h>

#include <string>

#include "backend/TuningData.h"
#include "engine/data/JsonUtility.h"

namespace {

TuningData FiftyEntries() {
  TuningData data;
  for (int i = 0; i < 50; ++i) {
    // The inner quotes arrive already escaped, so writing the record must escape them again. Entry
    // 1 holds {"v":0.370000,"t":"Paint \"1\""}.
    data.tuners.push_back({"Tuner" + std::to_string(i),
                           "{\"v\":" + std::to_string(0.37f * static_cast<float>(i)) + ",\"t\":\"Paint \\\"" +
                               std::to_string(i) + "\\\"\"}"});
  }
  return data;
}

void BM_JsonWrite50Entries(benchmark::State& state) {
  TuningData data = FiftyEntries();
  for (auto _ : state) benchmark::DoNotOptimize(engine::JsonUtility::ToJson(data));
}
BENCHMARK(BM_JsonWrite50Entries);

void BM_JsonRead50Entries(benchmark::State& state) {
  // The text is made once, outside the loop, so only parsing is timed; its input is the writer's
  // own output, which ties this benchmark to ToJson's format.
  std::string text = engine::JsonUtility::ToJson(FiftyEntries());
  for (auto _ : state) benchmark::DoNotOptimize(engine::JsonUtility::FromJson<TuningData>(text));
}
BENCHMARK(BM_JsonRead50Entries);

}  // namespace
