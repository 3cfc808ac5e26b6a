#pragma once

/// The player's rebinding of the driving actions, kept under "rebinds".
class Kinemo_RebindSaveLoad {
 public:
  static void Save();
  static void Load();
};
