#include "AccountReport.h"

#include "account/CarManager.h"
#include "account/PlayerCars.h"
#include "account/PlayerManager.h"
#include "engine/core/Format.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/data/PlayerPrefs.h"
#include "account/DistanceProgress.h"
#include "race/LN_GamePlayHandler.h"

std::string AccountReport() {
  std::string owned;
  if (auto catalogue = PlayerCars::Instance())
    for (int i = 0; i < catalogue->Count(); ++i)
      if (CarManager::Instance()->IsOwned(i)) owned += (owned.empty() ? "" : ", ") + catalogue->Row(i)->playerCar;
  std::string text = engine::Format("Account: balance {0}; cars owned: {1}; selected car: {2}\n",
                                    PlayerManager::Instance()->Money(), owned.empty() ? "none" : owned,
                                    LN_GamePlayHandler::CatalogueCarName(
                                        engine::PlayerPrefs::GetInt(LN_GamePlayHandler::SelectedPlayerCarIndexKey, 0)));
  // The race keeps each mode's last score under these keys, higher or not: the account shows it as such.
  // The account keeps whole metres: print those, so that a later launch reads what this one showed
  // (a total a hair under half a metre would otherwise print rounded up and be kept rounded down).
  DistanceProgress::TotalKm();  // loads the total, and estimates an old account's, first
  const int keptMeters = engine::EncryptedPrefs::GetInt(DistanceProgress::Key, 0);
  text += engine::Format("  Distance driven: {0:F3} km; last run's score:", keptMeters / 1000.0);
  using Mode = LN_GamePlayHandler::Mode;
  for (Mode mode : {Mode::OneWay, Mode::TwoWay, Mode::TimeAttack, Mode::Bomb}) {
    std::string name(LN_GamePlayHandler::ModeName(mode));
    text += engine::Format(" {0} {1}", name,
                           engine::EncryptedPrefs::GetInt(std::string(LN_GamePlayHandler::BestScoreKey) + name, 0));
  }
  return text + "\n";
}
