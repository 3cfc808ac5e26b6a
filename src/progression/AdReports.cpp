/*
 * Silences the game while an ad is shown, restores the stored volume afterwards, and sends ad
 * events to Tally as JSON.
 */
#include "progression/AdReports.h"

#include "engine/audio/AudioListener.h"
#include "engine/data/JsonUtility.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/text/Utf16.h"
#include "progression/AdImpressionRevenue.h"
#include "progression/Tally.h"

namespace AdWrappers {

void AdReports::Shown(const std::string& placement) {
  AdImpressionRevenue::NotePresenter(placement);
  engine::audio::AudioListener::SetVolume(0);
}

void AdReports::Closed() {
  // A stored 80 gives 0.8; with nothing stored, the default of 100 gives full volume.
  engine::audio::AudioListener::SetVolume(
      static_cast<float>(engine::PlayerPrefs::GetInt(AdWrappers::AdReports::VolGenKey, 100)) / 100.0f);
}

void AdReports::ShownEvent(const std::string& placement, const std::string& type) {
  Tally::Send("Ad Shown", engine::JsonUtility::ToJson(AdInfo{placement, type}));
}

void AdReports::Failed(const std::string& placement, const std::string& type, const std::string& stage,
                       const std::string& error) {
  // Leaves early so that no text is converted when Tally is off.
  if (!Tally::Enabled()) return;
  std::u16string units = engine::text::ToUtf16(error);
  // The limit counts UTF-16 units, not bytes, hence the conversion there and back.
  if (units.size() > MaxErrorLength) units.resize(MaxErrorLength);
  Tally::Send("Ad Failed", engine::JsonUtility::ToJson(AdFailInfo{placement, type, stage, engine::text::ToUtf8(units)}));
}

}  // namespace AdWrappers
