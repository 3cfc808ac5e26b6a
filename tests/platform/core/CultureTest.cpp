/*
 * Checks how culture names are matched to the shipped data, and that the current culture is shared
 * state which a restart puts back to the invariant one.
 */
#include "engine/core/Culture.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace {

using engine::Culture;

class CultureTest : public test::EngineTest {};

TEST_F(CultureTest, FindsTheShippedCulturesByNameOrLanguage) {
  struct Case {
    const char* name;
    const char* found;  // nullptr: no data
  };
  // Case and the kind of separator do not matter, and a bare language finds its shipped region. A
  // full name with another region, such as en-GB, gets no data rather than falling back to en-US.
  const Case cases[] = {
      {"en", "en-US"}, {"EN-us", "en-US"}, {"en_US", "en-US"}, {"ru", "ru-RU"}, {"ru-RU", "ru-RU"},
      {"en-GB", nullptr}, {"de", nullptr}, {"", nullptr}, {"english", nullptr},
  };
  for (const auto& c : cases) {
    const Culture* culture = Culture::Find(c.name);
    if (c.found) {
      ASSERT_NE(culture, nullptr) << c.name;
      EXPECT_EQ(culture->name, c.found) << c.name;
    } else {
      EXPECT_EQ(culture, nullptr) << c.name;
    }
  }
}

TEST_F(CultureTest, CurrentCultureIsInvariantUntilSetAndAfterAReset) {
  EXPECT_EQ(Culture::Current().shortDatePattern, Culture::Invariant().shortDatePattern);
  Culture::SetCurrent(*Culture::Find("ru"));
  EXPECT_EQ(Culture::Current().name, "ru-RU");
  Restart();
  EXPECT_EQ(Culture::Current().name, Culture::Invariant().name);
}

}  // namespace
