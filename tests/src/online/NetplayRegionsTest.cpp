/*
 * Checks how the player's region pick is stored and how it cuts down the list of regions a server
 * offers. The pick and the cached best region both live in PlayerPrefs and affect each other, so
 * the order in which a test writes them matters. Offered() reflects the latest list that was
 * filtered.
 */
#include "online/NetplayRegions.h"

#include <gtest/gtest.h>

#include "engine/data/PlayerPrefs.h"
#include "support/EngineTest.h"

namespace {

using engine::PlayerPrefs;
using engine::net::ServerRegion;
using List = std::vector<std::string>;

class NetplayRegionsTest : public test::EngineTest {
 protected:
  // Gives each code an address made from it, "us" becoming "us:5055", which the check on Offered()
  // relies on.
  static std::vector<ServerRegion> Regions(const List& codes) {
    std::vector<ServerRegion> regions;
    for (const auto& code : codes) regions.push_back({code, code + ":5055", 50});
    return regions;
  }
  // Keeps the order, so a comparison also notices regions that were moved.
  static List Codes(const std::vector<ServerRegion>& regions) {
    List codes;
    for (const auto& r : regions) codes.push_back(r.code);
    return codes;
  }
};

TEST_F(NetplayRegionsTest, PickIsStoredOnlyWhenItChangesAndDropsTheCachedBestRegion) {
  PlayerPrefs::SetString(NetplayRegions::PrefsKey, "mars");
  EXPECT_EQ(NetplayRegions::Picked(), "") << "a stored pick that is not allowed reads as automatic";

  PlayerPrefs::SetString(NetplayRegions::BestRegionCacheKey, "eu;40");
  NetplayRegions::SetPicked("");
  EXPECT_TRUE(PlayerPrefs::HasKey(NetplayRegions::BestRegionCacheKey)) << "the same pick again writes nothing";
  NetplayRegions::SetPicked("eu");
  EXPECT_EQ(PlayerPrefs::GetString(NetplayRegions::PrefsKey), "eu");
  EXPECT_FALSE(PlayerPrefs::HasKey(NetplayRegions::BestRegionCacheKey));
  NetplayRegions::SetPicked("EU");
  EXPECT_EQ(NetplayRegions::Picked(), "") << "codes are case-sensitive: EU is automatic choice";

  Restart();
  EXPECT_EQ(NetplayRegions::Picked(), "") << "the automatic pick was saved at once";
}

TEST_F(NetplayRegionsTest, FilterCutsTheListToThePickOrTheAllowedRegions) {
  struct Case {
    const char* name;
    std::string picked;
    List listed;
    List kept;
    std::string cache;
    // The cache goes when its region is not in the kept list: "us;30" is dropped if only eu is
    // kept, but stays if the list falls back to us and asia. An entry without a semicolon is left
    // alone.
    bool cacheKept;
  } cases[] = {
      {"picked and offered", "eu", {"us", "eu", "jp"}, {"eu"}, "us;30", false},
      {"picked, not offered", "eu", {"us", "jp", "asia"}, {"us", "asia"}, "us;30", true},
      {"automatic", "", {"jp", "ru", "sa", "tr"}, {"ru", "tr"}, "jp;10", false},
      {"cache without separator", "eu", {"eu", "us"}, {"eu"}, "us", true},
      {"none allowed", "", {"jp", "sa"}, {"jp", "sa"}, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // The pick comes before the cache is written, because a changed pick deletes the cache.
    NetplayRegions::SetPicked(c.picked);
    if (!c.cache.empty()) PlayerPrefs::SetString(NetplayRegions::BestRegionCacheKey, c.cache);
    auto regions = Regions(c.listed);
    log().Clear();
    NetplayRegions::Filter(&regions);
    EXPECT_EQ(Codes(regions), c.kept);
    if (!c.cache.empty()) {
      EXPECT_EQ(PlayerPrefs::HasKey(NetplayRegions::BestRegionCacheKey), c.cacheKept);
    }
    // Only the last row satisfies both conditions, so the other rows also check that the warning
    // is absent.
    EXPECT_EQ(log().Contains(engine::LogType::Warning, "offers none of the allowed regions; using its whole list."),
              c.kept == c.listed && NetplayRegions::Offered().empty());
  }
  EXPECT_TRUE(NetplayRegions::Offered().empty());
  // "us" is listed twice but fills one entry, so three listed regions give two offered ones.
  auto listed = Regions({"us", "eu", "us"});
  NetplayRegions::Filter(&listed);
  EXPECT_EQ(NetplayRegions::Offered().size(), 2u);
  EXPECT_EQ(NetplayRegions::Offered().at("us"), "us:5055");
  NetplayRegions::Filter(nullptr);
  EXPECT_EQ(NetplayRegions::Offered().size(), 2u) << "a missing list changes nothing";
}

}  // namespace
