/*
 * Covers how a car's tuning record is saved, restored and received from a room. A spawned car
 * loads its stored record at creation; tests then change tuners directly, save or feed in records,
 * and compare the tuners' values or the record's JSON text. Three sources are exercised: the
 * player preferences, records built in the test, and zipped records from another player, which
 * pass extra checks. A tuner that a record leaves out is reset, whereas a record that cannot be
 * read leaves the car as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "TuningCar.h"
#include "backend/TuningDataStore.h"
#include "backend/Zipper.h"
#include "engine/core/Transform.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/render/MeshFilter.h"
#include "support/EngineTest.h"
#include "tuning/DataHelper.h"
#include "tuning/GlassTuner.h"
#include "tuning/PaintTuner.h"
#include "tuning/PlateTuner.h"
#include "tuning/TireTuner.h"
#include "tuning/WheelbaseTuner.h"
#include "tuning/WheelsITuner.h"
#include "tuning/WheelsTuner.h"

namespace {

using test::TuningCar;

// An empty mount gives an empty name. A mounted object must have a mesh filter, as the result is
// used without a check.
std::string MeshOf(const engine::Ref<engine::Transform>& mounted) {
  return mounted ? mounted->gameObject()->GetComponent<engine::render::MeshFilter>()->mesh : "";
}

TuningData Entries(std::vector<TunerInfo> entries) { return TuningData(std::move(entries)); }

// Stands in for the network view: whether the car belongs to this player, and the number of the
// actor who controls it.
TuningManager::View RoomView(bool isMine, int controller) {
  TuningManager::View view;
  view.isMine = isMine;
  view.controllerActor = controller;
  return view;
}

class TuningManagerTest : public test::EngineTest {};

TEST_F(TuningManagerTest, NewCarShowsInitialValuesAndSaveStoresExactlyThose) {
  TuningCar car = TuningCar::Spawn();
  harness.Step();
  const auto& wheel = car.wheels->wheels.front();
  EXPECT_EQ(MeshOf(wheel.tyreInstance), "Tyre Street");
  EXPECT_EQ(MeshOf(wheel.diskInstance), "Rim Split Spoke");
  EXPECT_EQ(car.ColorOf(*car.body, "_Color"), engine::Color(1, 1, 1, 1));
  EXPECT_EQ(car.ColorOf(*car.window, "_Color").a, 0);
  // The initial chrome value is false, as the saved record below shows, so false is the state that
  // displays the "Chrome" material.
  EXPECT_EQ(car.trim->sharedMaterials[0]->name, "Chrome");
  EXPECT_EQ(car.MountedParts(), std::vector<std::string>{"Test Spoiler 0(Clone)"});
  EXPECT_FLOAT_EQ(wheel.visual->localScale().x, 0.25f / WheelsTuner::TYRE_WIDTH);
  // 0.75 is twice the initial front radius of 0.375.
  EXPECT_FLOAT_EQ(wheel.visual->localScale().y, 0.75f);
  // Showing the initial values must not write them; the key appears with the explicit Save.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("TestCar_tuning"));

  car.manager->Save();
  auto stored = DataHelper::Load("TestCar_tuning");
  ASSERT_TRUE(stored);
  // Compared as text, so the order of the entries counts too. Other tests read stored entries by
  // these positions, with the plate last at 8.
  EXPECT_EQ(stored->ToJson(), Entries({
                         {"MPaint", R"({"r":255,"g":255,"b":255,"r2":255,"g2":255,"b2":255,"t":0})"},
                         {"DiskPaint", R"({"r":255,"g":255,"b":255,"r2":255,"g2":255,"b2":255,"t":0})"},
                         {"MainGlass", R"({"v":0})"},
                         {"MChrome", R"({"t":false})"},
                         {"SpoilerPart", R"({"i":0})"},
                         {"TireT", R"({"t":4})"},
                         {"WheelT", R"({"d":2})"},
                         {"WBase", R"({"fCamb":0,"rCamb":0,"fDist":0.2,"rDist":0.2,"fOfs":0,"rOfs":0,)"
                                   R"("fWid":0.25,"rWid":0.25,"fRad":0.375,"rRad":0.375})"},
                         {"MPlate", R"({"c":"eu1","t":"oo000oo"})"},  // placeholder of an English locale
                     }).ToJson());
}

TEST_F(TuningManagerTest, StoredRecordComesBackAfterARestartInItsStoredForm) {
  TuningCar car = TuningCar::Spawn();
  car.paint->Apply(engine::Color(1, 0, 0, 1), 1);
  // The next float above 0.3. Written with too few digits it would come back as plain 0.3, so the
  // exact comparison after the restart catches any loss.
  car.glass->Apply(std::nextafter(0.3f, 1.0f));
  car.wheelbase->Apply(1.5f, 2, 0.123456789f, 0.3f, 0.01f, -0.05f, 0.3f, 0.31f, 0.38f, 0.39f);
  car.tires->Apply(1);
  car.manager->Save();
  std::string saved = car.manager->currentData.ToJson();

  // Decodes the stored text without a manager, which separates a fault in the storage form from
  // one in applying the record.
  TuningDataRead read = TuningDataStore::Read(engine::PlayerPrefs::GetString("TestCar_tuning"));
  ASSERT_EQ(read.status, TuningDataRead::Status::Record);
  EXPECT_EQ(read.data.ToJson(), saved);

  // Without this flush the restart would drop the record.
  engine::PlayerPrefs::Save();
  Restart();
  TuningCar again = TuningCar::Spawn();
  EXPECT_EQ(again.manager->GetTunersDataForce().ToJson(), saved);
  EXPECT_EQ(again.glass->Value(), std::nextafter(0.3f, 1.0f));
  EXPECT_EQ(again.wheelbase->holder().fDist, 0.123456789f);
  EXPECT_EQ(again.ColorOf(*again.body, "_Color"), engine::Color(1, 0, 0, 1));
  // The back wheel is checked here, while the new-car test looks at the front, so tyres must reach
  // the whole set.
  EXPECT_EQ(MeshOf(again.wheels->wheels.back().tyreInstance), "Tyre Sport");
}

// A record made with standard tools (gzip, openssl) in the stored form, as the backend tests keep it.
constexpr std::string_view kGoldenStored =
    "4nbZw3KebwaPpuIG2GNhAiutCCNW3n8hP0jihrSZbUYcF3HHAuGRg+sR4w+KD16Zp3KjlsGaiUjej5+tXanJHdpRbRgwCAiPd8LM4FCcPgxTKViIB81Mr4"
    "KU8c0Q4xcm2U+OHMOd57WcW+sb42aL9v93rP8EuImZ2iAUrHaI4UFqoiBPKnlS40izGEtf8g9P0XcRNBGEU1AZMydH+uYeCUsIUxZDcbGLOtxWQ8abTQ0=";

TEST_F(TuningManagerTest, GoldenStoredRecordAppliesItsPlateAndResetsTheRest) {
  // Has to be in place before the spawn, since the manager loads during creation. The key is the
  // save name followed by "_tuning".
  engine::PlayerPrefs::SetString("Golden_tuning", kGoldenStored);
  TuningCar car = TuningCar::Spawn("Golden");
  EXPECT_EQ(car.plate->holder(), PlateHolder("rus2", "A 042 BC 77"));
  // The record has no tyre entry, so the tyre is reset to 0 and does not stay at the initial 4.
  EXPECT_EQ(car.tires->holder().t, 0);
  EXPECT_EQ(car.paint->holder(), PaintHolder());
  // currentData keeps the record as it was read, with its three entries, and is not filled up to
  // the full set of tuners.
  EXPECT_EQ(car.manager->currentData.tuners.size(), 3u);
}

TEST_F(TuningManagerTest, RecordMissingAnEntryResetsThatTunerAndSkipsUnknownKeys) {
  TuningCar car = TuningCar::Spawn();
  car.tires->Apply(5);
  car.rims->Apply(4);
  // One known entry, one for a tuner that the car lacks, and none for the tyres, which were moved
  // to 5 so that a reset can be seen.
  car.manager->Load(Entries({{"WheelT", R"({"d":3})"}, {"GoneTuner", R"({"x":1})"}}));
  EXPECT_EQ(car.tires->holder().t, 0);  // the reset value, not the initial 4
  EXPECT_EQ(car.rims->holder().d, 3);
  EXPECT_EQ(MeshOf(car.wheels->wheels.front().tyreInstance), "Tyre Eco");
  EXPECT_FALSE(log().Contains(engine::LogType::Error, ""));
}

TEST_F(TuningManagerTest, RecordWithoutEntriesResetsEveryTuner) {
  TuningCar car = TuningCar::Spawn();
  car.glass->Apply(0.8f);
  car.paint->Apply(engine::Color(0, 0, 1, 1), 2);
  car.manager->Load(TuningData(""));
  EXPECT_EQ(car.glass->Value(), 0);
  EXPECT_EQ(car.paint->holder(), PaintHolder());
  // Reset gives tyre 0, which differs from the 4 a new car starts with.
  EXPECT_EQ(car.tires->holder().t, 0);
}

TEST_F(TuningManagerTest, UndecodableStoredTextAppliesNothing) {
  engine::PlayerPrefs::SetString("TestCar_tuning", "not base64!");
  TuningCar car = TuningCar::Spawn();
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "Stored tuning TestCar_tuning cannot be read"));
  // Moves the tint off its reset value. Had the unreadable text been taken for a record without
  // entries, loading again would put it back to 0.
  car.glass->Apply(0.5f);
  car.manager->LoadFromSaved();
  EXPECT_EQ(car.glass->Value(), 0.5f);
}

TEST_F(TuningManagerTest, TwoTunersWithOneNameLoadNothing) {
  TuningCar car = TuningCar::Spawn();
  auto* twin = car.paint->gameObject()->AddComponent<PaintTuner>();
  car.paint->Apply(engine::Color(0, 1, 0, 1), 0);
  auto* holder = engine::GameObject::Create("Twins");
  holder->transform()->SetParent(car.root->transform());
  // The manager is added while its object is inactive, so its name and tuner list are set before
  // it starts; switching the object on then starts it with both tuners.
  holder->SetActive(false);
  auto* manager = holder->AddComponent<TuningManager>();
  manager->saveName = "Twins";
  manager->_tuners = {car.paint, twin};
  holder->SetActive(true);
  manager->Load(TuningData());
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "Two tuners of Twins are named MPaint"));
  // The green applied earlier is still there, so neither of the two tuners was given a value or
  // reset.
  EXPECT_EQ(car.paint->holder().g, 255);
  EXPECT_EQ(car.paint->holder().r, 0);
}

// A record from another player's car: only the player who controls the view may send it, it must
// unzip to a small record, and what it holds is kept within the tuners' bounds.
TEST_F(TuningManagerTest, HostileRoomRecordsChangeNothing) {
  TuningCar car = TuningCar::Spawn("Peer", RoomView(false, 7));
  std::string before = car.manager->GetTunersDataForce().ToJson();
  // A well-formed record, sent below with a wrong sender and with none, so the sender is the sole
  // reason for refusing it.
  std::string painted = Entries({{"MPaint", R"({"r":1,"g":2,"b":3,"r2":4,"g2":5,"b2":6,"t":1})"}}).ToJson();
  // The value alone fills the size limit, and the rest of the JSON takes the record over it.
  // Repeated spaces zip to very little, so the limit has to be applied to the unzipped size.
  std::string huge = Entries({{"MPaint", std::string(TuningManager::kMaxPeerRecordSize, ' ')}}).ToJson();
  struct Case {
    const char* what;
    Zipper::Bytes bytes;
    int sender;
  } cases[] = {
      {"wrong sender", Zipper::Zip(painted), 8},
      {"no sender", Zipper::Zip(painted), engine::net::RoomPlayer::NoActor},
      {"oversize", Zipper::Zip(huge), 7},
      {"not gzip", Zipper::Bytes{1, 2, 3, 4}, 7},
      {"not a record", Zipper::Zip("[1,2"), 7},
  };
  for (const Case& c : cases) {
    car.manager->LoadTuners(c.bytes, c.sender);
    // Checked after each case, so a failure names the record that got through.
    EXPECT_EQ(car.manager->GetTunersDataForce().ToJson(), before) << c.what;
  }
  // The same bytes from actor 7, who controls the view, are accepted, which shows that the
  // refusals above were not caused by the content.
  car.manager->LoadTuners(Zipper::Zip(painted), 7);
  EXPECT_EQ(car.paint->holder(), PaintHolder(engine::Color(1 / 255.f, 2 / 255.f, 3 / 255.f, 1),
                                             engine::Color(4 / 255.f, 5 / 255.f, 6 / 255.f, 1), 1));
}

TEST_F(TuningManagerTest, RoomRecordValuesAreHeldWithinTheTunersBounds) {
  TuningCar car = TuningCar::Spawn("Peer", RoomView(false, 7));
  // Each value misses its range on one side: colour 999 becomes 255 and -5 becomes 0, paint type
  // 42 becomes 5, tint 7.5 becomes 1, tyre 1000 becomes 5 and rim -1 becomes 0.
  std::string record = Entries({
                                      {"MPaint", R"({"r":999,"g":-5,"b":3,"r2":0,"g2":0,"b2":0,"t":42})"},
                                      {"MainGlass", R"({"v":7.5})"},
                                      {"SpoilerPart", R"({"i":-9})"},
                                      {"TireT", R"({"t":1000})"},
                                      {"WheelT", R"({"d":-1})"},
                                      {"WBase", R"({"fCamb":1e39,"rCamb":-1e39,"fDist":null,"rDist":0.3,)"
                                                R"("fOfs":-5,"rOfs":5,"fWid":0.3,"rWid":0.3,"fRad":9,"rRad":0})"},
                                  })
                           .ToJson();
  car.manager->LoadTuners(Zipper::Zip(record), 7);
  EXPECT_EQ(car.paint->holder(), PaintHolder(engine::Color(1, 0, 3 / 255.f, 1), engine::Color(0, 0, 0, 1), 5));
  EXPECT_EQ(car.glass->Value(), 1);
  EXPECT_EQ(car.tires->holder().t, 5);
  EXPECT_EQ(car.rims->holder().d, 0);
  const WheelbaseHolder& geometry = car.wheelbase->holder();
  // Finite values are moved to the nearest bound, but one that is no finite number has no nearest
  // bound, so the tuner's present value stays. 1e39 is beyond the largest float, about 3.4e38.
  EXPECT_EQ(geometry.fCamb, 0);  // too large for a float, infinite: kept
  EXPECT_EQ(geometry.rCamb, 0);
  EXPECT_EQ(geometry.fDist, 0.2f);  // not a number: kept
  EXPECT_EQ(geometry.rDist, 0.3f);
  // -5 and 5 stop at different distances from 0, so the offset range is not symmetric.
  EXPECT_EQ(geometry.fOfs, -0.12f);
  EXPECT_EQ(geometry.rOfs, 0.1f);
  EXPECT_EQ(geometry.fRad, 0.4f);
  EXPECT_EQ(geometry.rRad, 0.25f);
  // The part index -9 and rim -1 must be brought into range before they are used to pick an item,
  // or this message would be logged.
  EXPECT_FALSE(log().Contains(engine::LogType::Error, "out of bounds"));
}

TEST_F(TuningManagerTest, OwnCarAppliesItsOwnRecordUnreadFromTheRoom) {
  TuningCar car = TuningCar::Spawn("Mine", RoomView(true, 3));
  // Set without loading it, so the tint can reach 0.25 only through the LoadTuners call below.
  car.manager->currentData = Entries({{"MainGlass", R"({"v":0.25})"}});
  // The sender is the rightful controller, actor 3, so the 0.9 is passed over because the car is
  // the player's own and not because of who sent it.
  car.manager->LoadTuners(Zipper::Zip(Entries({{"MainGlass", R"({"v":0.9})"}}).ToJson()), 3);
  EXPECT_EQ(car.glass->Value(), 0.25f);
}

}  // namespace
