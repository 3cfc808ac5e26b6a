/*
 * Holds the preferences in a map in memory and writes the differences to a PrefsStore. The first
 * call of any kind goes through Loaded, which opens the store, fills the map and adds the pause
 * and quit listeners. Setters and deletes change the map and note the key as dirty; Save turns the
 * dirty keys into one commit and forgets them only once it succeeds. All of this sits in one
 * unlocked static state, which a reset empties.
 */
#include "engine/data/PlayerPrefs.h"

#include <set>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/LogCategory.h"
#include "engine/core/Reset.h"
#include "engine/data/DataPaths.h"
#include "engine/data/PrefsStore.h"

namespace engine {
namespace {

constexpr LogCategory kLog{"PlayerPrefs"};

constexpr const char* kStoreFileName = "prefs.sqlite3";

// Together, clearAll and dirty describe how entries differs from the file: wipe first if clearAll
// is set, then write or erase each dirty key.
struct PrefsState {
  bool loaded = false;
  std::filesystem::path file;
  std::unique_ptr<PrefsStore> store;
  PrefEntries entries;
  std::set<std::string, std::less<>> dirty;  // keys changed or deleted since the last save
  bool clearAll = false;                      // DeleteAll since the last save
  int pauseListener = 0;
  int quitListener = 0;
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

void RemoveListeners(PrefsState& state) {
  if (state.pauseListener) Application::RemoveListener(state.pauseListener);
  if (state.quitListener) Application::RemoveListener(state.quitListener);
  state.pauseListener = state.quitListener = 0;
}

// Drops the cache and closes the file without saving: the next use reads the file again.
const bool registered = OnReset([] {
  auto& state = State();
  // Without this the next load would add a second pair of listeners.
  RemoveListeners(state);
  state.store.reset();
  state.entries.clear();
  state.dirty.clear();
  state.clearAll = false;
  state.loaded = false;
});

PrefsState& Loaded() {
  auto& state = State();
  if (state.loaded) return state;
  // Set before opening, so a failed open is not tried again on each access. The store is then null
  // and the entries live in memory only.
  state.loaded = true;
  state.file = DataPaths::DataDir() / kStoreFileName;
  state.store = PrefsStore::Open(state.file, state.entries);
  // The engine flushes its preferences when the application pauses and when it quits.
  state.pauseListener = Application::AddPauseListener([](bool paused) {
    if (paused) PlayerPrefs::Save();
  });
  state.quitListener = Application::AddQuitListener([] { PlayerPrefs::Save(); });
  return state;
}

template <class T>
void Set(std::string_view key, T value) {
  auto& state = Loaded();
  auto it = state.entries.find(key);
  if (it == state.entries.end()) {
    state.entries.emplace(std::string(key), PrefValue(std::move(value)));
  } else {
    it->second = std::move(value);
  }
  if (state.dirty.find(key) == state.dirty.end()) state.dirty.emplace(key);
}

template <class T, class D>
T Get(std::string_view key, D def) {
  auto& entries = Loaded().entries;
  auto it = entries.find(key);
  if (it == entries.end()) return T(def);
  // The type must match exactly: an int entry read as a float gives the default, with no
  // conversion.
  if (const T* value = std::get_if<T>(&it->second)) return *value;
  return T(def);
}

// A dirty key missing from the entries gets a null value, meaning erase. The pointers lead into
// the entries, so the list must be used before they change.
std::vector<PrefsStore::Change> PendingChanges(const PrefsState& state) {
  std::vector<PrefsStore::Change> changes;
  changes.reserve(state.dirty.size());
  for (const auto& key : state.dirty) {
    auto it = state.entries.find(key);
    changes.push_back({key, it == state.entries.end() ? nullptr : &it->second});
  }
  return changes;
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) { Set(key, value); }
int PlayerPrefs::GetInt(std::string_view key, int def) { return Get<int>(key, def); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Set(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float def) { return Get<float>(key, def); }
// Copied into a std::string so that the entry owns its text.
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) { return Get<std::string>(key, def); }

bool PlayerPrefs::HasKey(std::string_view key) {
  auto& entries = Loaded().entries;
  return entries.find(key) != entries.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  auto& state = Loaded();
  auto it = state.entries.find(key);
  if (it == state.entries.end()) return;
  state.entries.erase(it);
  // The key stays dirty without an entry, which is what makes the next save delete its row.
  if (state.dirty.find(key) == state.dirty.end()) state.dirty.emplace(key);
}

void PlayerPrefs::DeleteAll() {
  auto& state = Loaded();
  state.entries.clear();
  // The wipe covers all earlier changes. DeleteAll followed by setting "a" saves as a clear and
  // then one write of "a".
  state.dirty.clear();
  state.clearAll = true;
}

void PlayerPrefs::Save() {
  auto& state = Loaded();
  if (!state.store || (state.dirty.empty() && !state.clearAll)) return;
  auto result = state.store->Commit(state.clearAll, PendingChanges(state));
  if (result == PrefsStore::CommitResult::Damaged) {
    // The file went bad under us: set it aside and write everything we hold into a new one.
    std::string reason = state.store->lastError();
    // Closes the connection before its file is renamed. If the move or the new open fails, the
    // store stays null and later saves return at once.
    state.store.reset();
    if (!PrefsStore::MoveAside(state.file, reason)) return;
    // What the new file holds does not matter: memory has the current values, and clearAll makes
    // the file match them.
    PrefEntries ignored;
    state.store = PrefsStore::Open(state.file, ignored);
    if (!state.store) return;
    for (const auto& [key, value] : state.entries) state.dirty.insert(key);
    state.clearAll = true;
    result = state.store->Commit(state.clearAll, PendingChanges(state));
  }
  if (result != PrefsStore::CommitResult::Ok) {
    kLog.Error("Could not save the preferences to " + state.file.string() + " (" +
               state.store->lastError() + "); the changes stay pending.");
    return;
  }
  state.dirty.clear();
  state.clearAll = false;
}

}  // namespace engine
