/*
 * Checks the conversion between C++ structs and JSON text. A struct lists its members in a Fields
 * template that takes a visitor, and the same list serves writing and reading: the names given
 * there are the JSON names, and the order of the calls is the order in the text. The tests pin the
 * exact text written, the exact return of floats, the defaults kept for absent or unfit members,
 * and the rejection of malformed text without touching the target.
 */
#include "engine/data/JsonUtility.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>

using engine::JsonError;
using engine::JsonUtility;

namespace {

struct TunerInfo {
  std::string key;
  std::string value;
  template <class V>
  void Fields(V& v) {
    v("key", key);
    v("value", value);
  }
};

struct TuningData {
  std::vector<TunerInfo> tuners;
  template <class V>
  void Fields(V& v) {
    v("tuners", tuners);
  }
};

// The gap between the values shows that the number itself is written: NearMiss must appear as 3,
// not as its position 1.
enum class TaskType { Distance = 0, NearMiss = 3 };

struct TaskBase {
  std::string taskId = "none";
  template <class V>
  void Fields(V& v) {
    v("taskId", taskId);
  }
};

struct Task : TaskBase {
  TaskType type = TaskType::Distance;
  // This and the other non-zero initialisers let a test tell a kept default from a member that was
  // filled with zero.
  int progress = 5;
  long long started = 0;
  float reward = 1.5f;
  double ratio = 0.0;
  bool isHard = false;
  std::vector<int> steps;
  std::vector<std::string> labels;
  std::vector<float> prices;
  TunerInfo nested;
  template <class V>
  void Fields(V& v) {
    // Visiting the base first puts taskId at the front of the object; without this call it would
    // be neither written nor read.
    TaskBase::Fields(v);
    v("type", type);
    v("progress", progress);
    v("started", started);
    v("reward", reward);
    v("ratio", ratio);
    v("isHard", isHard);
    v("steps", steps);
    v("labels", labels);
    v("prices", prices);
    v("nested", nested);
  }
};

struct Prices {
  std::vector<float> values;
  template <class V>
  void Fields(V& v) {
    v("values", values);
  }
};

TEST(JsonUtilityTest, WritesFieldsByNameInDeclarationOrderAndCarriesNestedJsonAsStrings) {
  TuningData data{{{"Plate", R"({"c":1,"t":"A 123 \\ B"})"}, {"Paint", "{}"}}};
  std::string text = JsonUtility::ToJson(data);
  // Each quote in the value gains a backslash and each backslash is doubled, so the two before B
  // become four.
  EXPECT_EQ(text, R"({"tuners":[{"key":"Plate","value":"{\"c\":1,\"t\":\"A 123 \\\\ B\"}"},{"key":"Paint","value":"{}"}]})");
  auto back = JsonUtility::FromJson<TuningData>(text);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->tuners.size(), 2u);
  EXPECT_EQ(back->tuners[0].value, data.tuners[0].value);
  EXPECT_EQ(JsonUtility::ToJson(TuningData{}), R"({"tuners":[]})");

  Task task;
  task.taskId = "daily-1";
  task.type = TaskType::NearMiss;
  // Above 2^53 and odd, so a detour through a double would change the last digits.
  task.started = 20240611123456789LL;
  // Must be written as 0.1, not with the extra digits the float shows when widened to a double.
  task.reward = 0.1f;
  task.ratio = 0.1;
  task.isHard = true;
  task.steps = {1, -2};
  task.labels = {"a\"b", "line\nbreak\ttab\x01"};
  task.prices = {19.99f, -0.0f};
  task.nested = {"k", "v"};
  text = JsonUtility::ToJson(task);
  EXPECT_EQ(text,
            R"({"taskId":"daily-1","type":3,"progress":5,"started":20240611123456789,"reward":0.1,"ratio":0.1,)"
            R"("isHard":true,"steps":[1,-2],"labels":["a\"b","line\nbreak\ttab\u0001"],"prices":[19.99,-0.0],)"
            R"("nested":{"key":"k","value":"v"}})");
  auto parsed = JsonUtility::FromJson<Task>(text);
  ASSERT_TRUE(parsed);
  // Task has no equality operator, so writing the parsed copy again compares all its fields at
  // once.
  EXPECT_EQ(JsonUtility::ToJson(*parsed), text);
  EXPECT_EQ(parsed->type, TaskType::NearMiss);
  EXPECT_EQ(parsed->labels, task.labels);
}

TEST(JsonUtilityTest, FloatsReadBackBitExactly) {
  Prices prices;
  // The fixed seed gives the same values on each run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int i = 0; i < 200000; ++i) {
    // Random bit patterns reach both signs, all sizes of exponent and subnormals; infinities and
    // NaN are dropped here and handled further down.
    float value = std::bit_cast<float>(static_cast<uint32_t>(random()));
    if (std::isfinite(value)) prices.values.push_back(value);
  }
  // Some literals round as they become floats: 16777217 is 2^24 + 1 and turns into 16777216, and
  // 1e-45 turns into the smallest subnormal.
  for (float edge : {std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                     std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(), -0.0f, 16777217.0f,
                     0.1f, 1e-45f, 3.4028235e38f}) {
    prices.values.push_back(edge);
  }
  auto back = JsonUtility::FromJson<Prices>(JsonUtility::ToJson(prices));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->values.size(), prices.values.size());
  for (size_t i = 0; i < prices.values.size(); ++i) {
    // Comparing bits tells -0.0 from 0.0, which == does not.
    ASSERT_EQ(std::bit_cast<uint32_t>(back->values[i]), std::bit_cast<uint32_t>(prices.values[i])) << prices.values[i];
  }
  // Non-finite values cannot be JSON numbers: they are written as null and read as the default.
  Task task;
  task.reward = std::numeric_limits<float>::infinity();
  std::string text = JsonUtility::ToJson(task);
  EXPECT_NE(text.find("\"reward\":null"), std::string::npos);
  EXPECT_EQ(JsonUtility::FromJson<Task>(text)->reward, 1.5f);
}

TEST(JsonUtilityTest, ReadsMembersByNameAndKeepsDefaultsForTheRest) {
  // Each row gives a text and the members expected from it; 5, 1.5, "none" and 0 steps are Task's
  // own defaults. A member that does not fit is passed over alone: 3000000000 exceeds an int, so
  // progress stays 5, yet the reward beside it is read as 2.
  struct Case {
    const char* text;
    int progress;
    float reward;
    std::string taskId;
    size_t steps;
  };
  const Case cases[] = {
      {"{}", 5, 1.5f, "none", 0},
      {R"({"progress":9})", 9, 1.5f, "none", 0},
      {R"({"unknown":{"deep":[1,2]},"progress":9,"Progress":4})", 9, 1.5f, "none", 0},  // exact names only
      {R"({"progress":"9","reward":"2","taskId":7,"steps":{}})", 5, 1.5f, "none", 0},  // wrong kinds
      {R"({"progress":3000000000,"reward":2})", 5, 2.0f, "none", 0},                   // out of range
      {R"({"progress":7.0,"reward":1e2})", 7, 100.0f, "none", 0},                      // whole float into an int
      {R"({"progress":7.5,"taskId":null})", 5, 1.5f, "none", 0},
      {R"({"steps":[1,"x",3],"taskId":"t"})", 5, 1.5f, "t", 3},                         // a bad element reads as 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto task = JsonUtility::FromJson<Task>(c.text);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->progress, c.progress);
    EXPECT_EQ(task->reward, c.reward);
    EXPECT_EQ(task->taskId, c.taskId);
    EXPECT_EQ(task->steps.size(), c.steps);
  }
  // The bad element keeps its place as 0, so the 3 stays at index 2.
  EXPECT_EQ(JsonUtility::FromJson<Task>("{\"steps\":[1,\"x\",3]}")->steps, (std::vector<int>{1, 0, 3}));
  // Empty or blank text gives an empty result, unlike malformed text, which throws.
  EXPECT_FALSE(JsonUtility::FromJson<Task>(""));
  EXPECT_FALSE(JsonUtility::FromJson<Task>(" \n"));

  Task existing;
  existing.progress = 42;
  existing.taskId = "kept";
  // Members the text does not name keep what the object held, so taskId stays "kept".
  JsonUtility::FromJsonOverwrite(R"({"progress":1,"nested":{"value":"x"}})", existing);
  EXPECT_EQ(existing.progress, 1);
  EXPECT_EQ(existing.taskId, "kept");
  EXPECT_EQ(existing.nested.value, "x");
}

TEST(JsonUtilityTest, MalformedTextIsAnErrorAndChangesNothing) {
  // Besides broken syntax, this lists valid JSON that is no object, a byte that cannot occur in
  // UTF-8, and 1e400, which is beyond a double.
  for (const char* text : {"{", R"({"progress":})", R"({"progress":1}x)", "[1,2]", "5", "null", "{'a':1}",
                           "{\"taskId\":\"\xff\"}", "55e2252", R"({"progress":1e400})"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(JsonUtility::FromJson<Task>(text), JsonError);
    Task existing;
    existing.progress = 42;
    EXPECT_THROW(JsonUtility::FromJsonOverwrite(text, existing), JsonError);
    // In the text with a stray x the value 1 comes before the error, so filling the target while
    // parsing would leave 1 here.
    EXPECT_EQ(existing.progress, 42);
  }
}

TEST(JsonUtilityTest, InvalidUtf8IsWrittenAsReplacementCharacters) {
  // The byte FF never occurs in UTF-8, and the first C3 lacks its second byte, so each becomes one
  // U+FFFD (EF BF BD). The complete pair C3 A9 passes unchanged.
  TunerInfo info{"bad\xff\xc3", "ok \xc3\xa9"};
  std::string text = JsonUtility::ToJson(info);
  EXPECT_EQ(text, "{\"key\":\"bad\xEF\xBF\xBD\xEF\xBF\xBD\",\"value\":\"ok \xc3\xa9\"}");
  EXPECT_EQ(JsonUtility::FromJson<TunerInfo>(text)->value, "ok \xc3\xa9");
}

}  // namespace
