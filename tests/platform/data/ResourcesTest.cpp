/*
 * Checks how named assets are found under an assets folder, turned into text, JSON, records or
 * game types, and kept in a cache. Each test writes real files, loads them by name without the
 * extension, and compares the returned pointers or contents to tell a cached asset from one read
 * again. What counts for the cache is who still holds an asset, so the order of writes, loads,
 * resets and unloads inside a test matters.
 */
#include "engine/data/Resources.h"

#include "DataTestFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/data/JsonAsset.h"
#include "engine/data/TextAsset.h"

using engine::JsonAsset;
using engine::Resources;
using engine::TextAsset;

namespace {

// A record filled from JSON through Fields. A member the JSON leaves out keeps its initial value,
// so the "Map List" file without a version yields 1, and its unknown "extra" entry does no harm.
struct MapList {
  std::vector<std::string> maps;
  int version = 1;
  template <class V>
  void Fields(V& v) {
    v("maps", maps);
    v("version", version);
  }
};

// A game type with its own text format.
struct GpuList {
  std::vector<std::string> names;
  // Returning nullopt rejects the text: Load then gives null and logs one error, which the
  // "badlist" case counts on.
  static std::optional<GpuList> FromResourceText(std::string_view text) {
    if (text.starts_with("#bad")) return std::nullopt;
    return GpuList{TextAsset(std::string(text)).lines()};
  }
};

class ResourcesTest : public DataTest {
 protected:
  // The base set-up runs first because assets_ is built from dir_. A test that calls Restart has
  // to set the assets folder again itself.
  void SetUp() override {
    DataTest::SetUp();
    assets_ = dir_ / "assets";
    engine::DataPaths::SetAssetsDir(assets_);
  }
  std::filesystem::path assets_;
};

TEST_F(ResourcesTest, TextResourcesLoadOnceUntilUnloaded) {
  // Mixed line endings on purpose: both \r\n and \n end a line, the blank line in the middle is
  // kept, and the final newline adds no empty fifth entry.
  WriteFile(assets_ / "Censorship" / "ban words en.txt", "first\r\n\r\nsecond\nthird\n");
  auto words = Resources::Load<TextAsset>("Censorship/ban words en");
  ASSERT_TRUE(words);
  EXPECT_EQ(words->lines(), (std::vector<std::string>{"first", "", "second", "third"}));
  EXPECT_EQ(TextAsset("no newline").lines(), std::vector<std::string>{"no newline"});
  EXPECT_TRUE(TextAsset("").lines().empty());

  WriteFile(assets_ / "Censorship" / "ban words en.txt", "changed");
  EXPECT_EQ(Resources::Load<TextAsset>("Censorship/ban words en"), words);  // cached: the file is not read again

  // The asset leaves the cache although words still points to it, so the next Load reads the file.
  Resources::UnloadAsset(words);
  auto reloaded = Resources::Load<TextAsset>("Censorship/ban words en");
  ASSERT_TRUE(reloaded);
  EXPECT_EQ(reloaded->text(), "changed");

  // Assets nobody holds any more are dropped by UnloadUnusedAssets; held ones stay.
  WriteFile(assets_ / "Censorship" / "ban words en.txt", "changed again");
  Resources::UnloadUnusedAssets();
  EXPECT_EQ(Resources::Load<TextAsset>("Censorship/ban words en"), reloaded);
  // After both resets no holder is left outside the cache, so this time the unload drops the entry
  // and the third text is read.
  reloaded.reset();
  words.reset();
  Resources::UnloadUnusedAssets();
  EXPECT_EQ(Resources::Load<TextAsset>("Censorship/ban words en")->text(), "changed again");
}

TEST_F(ResourcesTest, MissingOrEscapingNamesReadAsNoneAndLogNothing) {
  // A real file outside the folder: a null result for "../secret" then proves that the name was
  // refused, not that nothing was there.
  WriteFile(dir_ / "secret.txt", "outside the assets folder");
  WriteFile(assets_ / "inside.txt", "inside");
  engine::LogCapture log;
  for (const char* name : {"missing", "../secret", "sub/../../secret", "/etc/hostname", "", "./inside", "a//inside",
                           "inside.txt", "sub\\..\\inside"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Resources::Load<TextAsset>(name), nullptr);
  }
  EXPECT_TRUE(log.Entries().empty());
  // A missing resource is looked for again: it may have been added since.
  WriteFile(assets_ / "missing.txt", "now here");
  EXPECT_TRUE(Resources::Load<TextAsset>("missing"));
}

TEST_F(ResourcesTest, JsonResourcesLoadAsParsedJsonRecordsAndGameTypes) {
  WriteFile(assets_ / "Map List.json", R"({"maps":["Highway","City"],"extra":true})");
  WriteFile(assets_ / "Map List.txt", "the .json file wins");
  WriteFile(assets_ / "gpu_config_max.txt", "Adreno 740\nMali-G715\n");
  WriteFile(assets_ / "broken.json", R"({"maps":[)");
  WriteFile(assets_ / "badlist.txt", "#bad");

  // The same name is loaded as two types in turn, and each load returns its own kind of object.
  auto json = Resources::Load<JsonAsset>("Map List");
  ASSERT_TRUE(json);
  EXPECT_EQ(json->json()["maps"][1], "City");
  auto maps = Resources::Load<MapList>("Map List");
  ASSERT_TRUE(maps);
  EXPECT_EQ(maps->maps, (std::vector<std::string>{"Highway", "City"}));
  EXPECT_EQ(maps->version, 1);
  auto gpus = Resources::Load<GpuList>("gpu_config_max");
  ASSERT_TRUE(gpus);
  EXPECT_EQ(gpus->names, (std::vector<std::string>{"Adreno 740", "Mali-G715"}));

  engine::LogCapture log;
  EXPECT_EQ(Resources::Load<MapList>("broken"), nullptr);
  EXPECT_EQ(Resources::Load<JsonAsset>("broken"), nullptr);
  EXPECT_EQ(Resources::Load<GpuList>("badlist"), nullptr);
  // One error for each failed load, two for "broken" and one for "badlist". A name with no file,
  // by contrast, logs nothing.
  EXPECT_EQ(log.Count(engine::LogType::Error), 3);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "\"broken\" could not be read"));
}

TEST_F(ResourcesTest, AResetForgetsTheCache) {
  WriteFile(assets_ / "plates.txt", "one");
  auto first = Resources::Load<TextAsset>("plates");
  WriteFile(assets_ / "plates.txt", "two");
  Restart();
  engine::DataPaths::SetAssetsDir(assets_);
  EXPECT_EQ(Resources::Load<TextAsset>("plates")->text(), "two");
  EXPECT_EQ(first->text(), "one");  // a holder keeps its copy
}

}  // namespace
