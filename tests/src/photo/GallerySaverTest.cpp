#include "photo/GallerySaver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/data/DataPaths.h"
#include "support/EngineTest.h"

using namespace Corvane::Drone::PostFX;

namespace {

class GallerySaverTest : public test::EngineTest {};

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(GallerySaverTest, APhotoLandsInTheDataFolderReplacingOneOfTheSameName) {
  engine::LogCapture log;
  const std::filesystem::path path = engine::DataPaths::DataDir() / "Moonlane_20250305_140709.jpg";
  const std::vector<uint8_t> first{1, 2, 3, 4, 5};
  const std::vector<uint8_t> second{9, 8};
  EXPECT_TRUE(GallerySaver::Save(first, "Moonlane_20250305_140709.jpg", "image/jpeg", "Moon Lane"));
  EXPECT_TRUE(GallerySaver::SaveToDisk(second, "Moonlane_20250305_140709.jpg"));
  EXPECT_EQ(ReadFile(path), second);
  EXPECT_TRUE(log.Contains(engine::LogType::Log,
                           "[GallerySaver] No system gallery on this platform, saved to " + path.string()));
}

TEST_F(GallerySaverTest, NothingToSaveWritesNoFile) {
  engine::LogCapture log;
  EXPECT_FALSE(GallerySaver::Save({}, "empty.png", "image/png", "Moon Lane"));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "[GallerySaver] Nothing to save."));
  EXPECT_FALSE(std::filesystem::exists(engine::DataPaths::DataDir() / "empty.png"));
}

TEST_F(GallerySaverTest, NamesThatLeaveTheDataFolderAreRefused) {
  const std::vector<uint8_t> bytes{1, 2, 3};
  const std::filesystem::path outside = engine::DataPaths::DataDir().parent_path() / "escaped.jpg";
  for (const char* name : {"../escaped.jpg", "sub/shot.jpg", "..", ".", "", "C:shot.jpg", "a\\b.jpg",
                           "/tmp/escaped.jpg"}) {
    engine::LogCapture log;
    EXPECT_FALSE(GallerySaver::SaveToDisk(bytes, name)) << name;
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[GallerySaver] Failed to write the photo: ")) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(outside));
}

TEST_F(GallerySaverTest, AWriteErrorIsLoggedAndReportedAsFalse) {
  engine::LogCapture log;
  const std::filesystem::path dir = engine::DataPaths::DataDir() / "taken.jpg";
  std::filesystem::create_directories(dir / "inside");  // a folder where the file should go
  EXPECT_FALSE(GallerySaver::SaveToDisk(std::vector<uint8_t>{1}, "taken.jpg"));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "[GallerySaver] Failed to write the photo: "));
  EXPECT_FALSE(log.Contains(engine::LogType::Log, "saved to"));
}

}  // namespace

#include "engine/services/AndroidJavaBridge.h"

namespace {

TEST_F(GallerySaverTest, TheSdkLevelIsReadFromTheDeviceAndIsZeroWhenItCannotBe) {
  EXPECT_EQ(GallerySaver::GetSdkInt(), 0) << "nothing set: an old device";
  engine::AndroidJavaBridge::SetStaticField("android.os.Build$VERSION", "SDK_INT", std::string("29"));
  EXPECT_EQ(GallerySaver::GetSdkInt(), 0) << "not an int";
  engine::AndroidJavaBridge::SetStaticField("android.os.Build$VERSION", "SDK_INT", std::int32_t{28});
  EXPECT_EQ(GallerySaver::GetSdkInt(), 28);
}

}  // namespace
