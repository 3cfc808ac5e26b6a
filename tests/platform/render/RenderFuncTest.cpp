#include "engine/render/RenderFunc.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "engine/render/RasterCommands.h"

namespace {

using namespace engine::render;

// Counts the copies of itself alive and the calls made through them.
struct Tally {
  int live = 0;
  int calls = 0;
};

struct Counted {
  explicit Counted(Tally& t) : tally(&t) { ++tally->live; }
  Counted(const Counted& other) : tally(other.tally) { ++tally->live; }
  Counted(Counted&& other) noexcept : tally(other.tally) { ++tally->live; }
  ~Counted() { --tally->live; }
  Tally* tally;
};

// Held in place or on the heap by its size, a function runs, moves and ends its captures once:
// none leaks and none is ended twice.
TEST(RenderFuncTest, CapturesLiveAsLongAsTheFunctionWhereverTheyAreHeld) {
  struct Case {
    const char* what;
    RenderFunc (*make)(Tally&);
  };
  const Case cases[] = {
      {"small", [](Tally& t) { return RenderFunc([c = Counted(t)](RasterCommands&) { ++c.tally->calls; }); }},
      {"larger than the inline room",
       [](Tally& t) {
         std::array<char, RenderFunc::InlineSize + 8> padding{};
         padding[0] = 1;
         return RenderFunc([c = Counted(t), padding](RasterCommands&) { c.tally->calls += padding[0]; });
       }},
  };
  std::vector<DrawCall> draws;
  RasterCommands commands(draws);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tally tally;
    {
      RenderFunc first = c.make(tally);
      EXPECT_EQ(tally.live, 1);
      RenderFunc moved(std::move(first));
      EXPECT_FALSE(first);
      RenderFunc assigned;
      assigned = std::move(moved);
      assigned(commands);
      EXPECT_EQ(tally.calls, 1);
      EXPECT_EQ(tally.live, 1);
      assigned = c.make(tally);
      EXPECT_EQ(tally.live, 1) << "the replaced function ended its captures";
      assigned(commands);
      EXPECT_EQ(tally.calls, 2);
    }
    EXPECT_EQ(tally.live, 0);
  }
}

}  // namespace
