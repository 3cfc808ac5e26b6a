/*
 * Checks where a photo's bytes end up. Without an Android activity they are written as a file into
 * the data folder; with one they go through the Java bridge to a plug-in, which the second fixture
 * replaces with a recording handler. On old devices a storage permission prompt comes in between,
 * so a save can return true before anything is stored. Errors are reported through the log and a
 * false result.
 */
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

// A file that cannot be opened gives an empty vector, so a comparison with real bytes fails
// instead of throwing.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(GallerySaverTest, APhotoLandsInTheDataFolderReplacingOneOfTheSameName) {
  engine::LogCapture log;
  const std::filesystem::path path = engine::DataPaths::DataDir() / "Moonlane_20250305_140709.jpg";
  const std::vector<uint8_t> first{1, 2, 3, 4, 5};
  // Shorter than the first photo on purpose: if the old file were not cut, its last three bytes
  // would remain and the comparison would fail.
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
  // This is where "../escaped.jpg" would land if the name were simply joined to the folder.
  const std::filesystem::path outside = engine::DataPaths::DataDir().parent_path() / "escaped.jpg";
  // The names cover a step to the parent, a subfolder, the dot names, an empty name, a drive
  // prefix, a backslash and an absolute path. The drive and backslash forms are refused even on
  // systems where those are ordinary characters.
  for (const char* name : {"../escaped.jpg", "sub/shot.jpg", "..", ".", "", "C:shot.jpg", "a\\b.jpg",
                           "/tmp/escaped.jpg"}) {
    // A new capture for each name, so the error of an earlier name cannot satisfy the check.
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

// Three states in turn: no field, a field of the wrong type and a real int. The string "29" is not
// parsed as a number, it counts as unreadable and gives 0.
TEST_F(GallerySaverTest, TheSdkLevelIsReadFromTheDeviceAndIsZeroWhenItCannotBe) {
  EXPECT_EQ(GallerySaver::GetSdkInt(), 0) << "nothing set: an old device";
  engine::AndroidJavaBridge::SetStaticField("android.os.Build$VERSION", "SDK_INT", std::string("29"));
  EXPECT_EQ(GallerySaver::GetSdkInt(), 0) << "not an int";
  engine::AndroidJavaBridge::SetStaticField("android.os.Build$VERSION", "SDK_INT", std::int32_t{28});
  EXPECT_EQ(GallerySaver::GetSdkInt(), 28);
}

}  // namespace

#include "engine/services/AndroidJavaException.h"
#include "engine/services/AndroidPermission.h"

namespace {

using engine::AndroidJavaBridge;
using engine::AndroidPermission;
using engine::JavaValue;

// A phone with the game's Android part: the plug-in answers as `answer` says and keeps what it got.
class AndroidGalleryTest : public test::EngineTest {
 protected:
  // The activity class and the registered saveImage handler are what set this fixture apart from
  // GallerySaverTest, where saves go to disk.
  void SetUp() override {
    EngineTest::SetUp();
    AndroidJavaBridge::SetCurrentActivityClass("com.unity3d.player.UnityPlayerActivity");
    AndroidJavaBridge::RegisterStatic(GallerySaver::PluginClass, "saveImage", [this](const std::vector<JavaValue>& args) {
      ++calls;
      // The expected arguments are activity, bytes, file name, mime type and album. With any other
      // count the recorded members stay as they were, and only the call is counted.
      if (args.size() == 5) {
        received = std::get<std::vector<uint8_t>>(args[1]);
        name = std::get<std::string>(args[2]);
        mime = std::get<std::string>(args[3]);
        album = std::get<std::string>(args[4]);
        // Has to be asked during the call, because the activity object is released once the call
        // is over.
        activityLive = AndroidJavaBridge::IsLive(std::get<engine::JavaObject>(args[0]));
      }
      // "throw" stands for a Java exception. Any other text is returned as the plug-in's result,
      // and an empty one means failure.
      if (answer == "throw") throw engine::AndroidJavaException("java.io.IOException: disk full");
      return JavaValue{answer};
    });
  }
  void SetSdk(int level) { AndroidJavaBridge::SetStaticField("android.os.Build$VERSION", "SDK_INT", std::int32_t{level}); }
  bool Save() { return GallerySaver::Save(photo, "Moonlane_20250305_140709.jpg", "image/jpeg", "Moon Lane"); }

  const std::vector<uint8_t> photo{7, 7, 9};
  std::string answer = "content://media/external/images/media/42";
  int calls = 0;
  std::vector<uint8_t> received;
  std::string name, mime, album;
  bool activityLive = false;
};

TEST_F(AndroidGalleryTest, NewDevicesAndGrantedOnesWriteAtOnceOldOnesAskFirst) {
  // From level 29 on no permission is needed. Level 28 asks unless the permission is already
  // granted, and the level 0 of an unreadable field is treated like an old device.
  const struct {
    int sdk;
    bool granted;
    bool asks;
  } devices[] = {{34, false, false}, {29, false, false}, {28, true, false}, {28, false, true}, {0, false, true}};
  for (const auto& d : devices) {
    SCOPED_TRACE(d.sdk);
    calls = 0;
    SetSdk(d.sdk);
    // Replaces the int 0 set just before with a string, so the level is 0 because it cannot be
    // read.
    if (d.sdk == 0) AndroidJavaBridge::SetStaticField("android.os.Build$VERSION", "SDK_INT", std::string("?"));
    AndroidPermission::SetAuthorized(GallerySaver::WritePermission, d.granted);
    // True here also covers a save that has so far only put up the prompt.
    EXPECT_TRUE(Save());
    EXPECT_EQ(calls, d.asks ? 0 : 1);
    EXPECT_EQ(AndroidPermission::PendingRequests(), d.asks ? 1 : 0);
    if (d.asks) AndroidPermission::AnswerOldest(AndroidPermission::Answer::Granted);
    // Holds for both kinds of device: the write either came at once or followed the granted
    // prompt.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(received, photo);
    EXPECT_EQ(name, "Moonlane_20250305_140709.jpg");
    EXPECT_EQ(mime, "image/jpeg");
    EXPECT_EQ(album, "Moon Lane");
    EXPECT_TRUE(activityLive) << "the activity is handed over live";
    EXPECT_EQ(AndroidJavaBridge::LiveObjects(), 0) << "and released after the call";
  }
  EXPECT_TRUE(log().Contains(engine::LogType::Log,
                             "[GallerySaver] Saved to the gallery: content://media/external/images/media/42"));
  EXPECT_FALSE(log().Contains(engine::LogType::Warning, "[GallerySaver] Storage permission"));
}

TEST_F(AndroidGalleryTest, ADeniedOrDismissedPromptDropsThatPhotoWithAWarning) {
  SetSdk(28);
  EXPECT_TRUE(Save());
  EXPECT_TRUE(Save());
  EXPECT_TRUE(Save());
  // Each save puts up its own prompt; they are not merged into one.
  ASSERT_EQ(AndroidPermission::PendingRequests(), 3);
  AndroidPermission::AnswerOldest(AndroidPermission::Answer::Denied);
  EXPECT_TRUE(log().Contains(engine::LogType::Warning,
                             "[GallerySaver] Storage permission denied, photo not saved to the gallery."));
  AndroidPermission::AnswerOldest(AndroidPermission::Answer::Dismissed);
  EXPECT_TRUE(log().Contains(engine::LogType::Warning,
                             "[GallerySaver] Storage permission request dismissed, photo not saved to the gallery."));
  EXPECT_EQ(calls, 0);
  AndroidPermission::AnswerOldest(AndroidPermission::Answer::Granted);
  EXPECT_EQ(calls, 1) << "each prompt keeps its own photo";
  // A refused photo does not fall back to the data folder either.
  EXPECT_FALSE(std::filesystem::exists(engine::DataPaths::DataDir() / "Moonlane_20250305_140709.jpg"));
}

TEST_F(AndroidGalleryTest, APluginThatFailsOrThrowsIsReportedAsFalse) {
  // Above 28 there is no prompt, so the plug-in's outcome is known when Save returns.
  SetSdk(33);
  const struct {
    const char* answer;
    const char* error;
  } failures[] = {{"", "[GallerySaver] The Android plugin reported a failure."},
                  {"throw", "[GallerySaver] Android save failed: java.io.IOException: disk full"}};
  for (const auto& f : failures) {
    answer = f.answer;
    log().Clear();
    EXPECT_FALSE(Save()) << f.answer;
    EXPECT_TRUE(log().Contains(engine::LogType::Error, f.error)) << f.answer;
    // The activity object is released even when the plug-in throws.
    EXPECT_EQ(AndroidJavaBridge::LiveObjects(), 0);
  }
  // Counts the calls on the whole bridge, not only saveImage, to show that an empty photo is
  // turned away before any of them.
  const int before = static_cast<int>(AndroidJavaBridge::Calls().size());
  EXPECT_FALSE(GallerySaver::Save({}, "a.jpg", "image/jpeg", "Moon Lane"));
  EXPECT_EQ(static_cast<int>(AndroidJavaBridge::Calls().size()), before) << "nothing to save reaches no bridge";
  EXPECT_FALSE(GallerySaver::Save(photo, "../a.jpg", "image/jpeg", "Moon Lane"));
  // The two calls are those of the failures above; the refused name added none.
  EXPECT_EQ(calls, 2) << "a name that leaves the album never reaches the plug-in";
}

}  // namespace
