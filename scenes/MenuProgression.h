#pragma once

/// The main menu's progression objects: the kept daily task manager with the shipped definitions
/// and the reminder scheduler.
void BuildMenuProgression();
